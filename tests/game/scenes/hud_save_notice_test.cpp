/*
 * Runs the gameplay HUD twice on one preferences file and compares its save notice. The first
 * engine gets a store opened for writing and must keep the notice hidden. The second gets the same
 * file through Inspect, whose saveProblem() must appear in the notice.
 */
#include "game/scenes/hud_save_notice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "engine/core/engine.h"
#include "game/scenes/hud_builder.h"

namespace game {
namespace {

// The HUD of an engine running on `prefs`.
struct HudOn {
    explicit HudOn(std::unique_ptr<engine::PrefsStore> prefs) : engine({}, std::move(prefs)) {
        engine.AddSceneToBuild("Hud", [this](engine::Scene& s) { hud = BuildGameplayHud(s, {}); });
        engine.LoadSceneNow("Hud");
        engine.Frame(1.0 / 60);
    }
    engine::Engine engine;
    HudRefs hud;
};

TEST(HudSaveNotice, ShowsWhySavesCantBeWrittenAndOnlyThen) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hud_save_notice_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.sqlite";
    {
        // The inner scope ends this engine before the same file is opened again by Inspect.
        HudOn writable(engine::PrefsStore::Open(file));
        ASSERT_TRUE(writable.hud.saveNotice);
        EXPECT_FALSE(writable.hud.saveNotice->gameObject().activeInHierarchy());
    }
    std::string problem;
    auto readOnly = engine::PrefsStore::Inspect(file, problem);
    ASSERT_NE(readOnly, nullptr) << problem;
    // Copied out first, because the store moves into the engine below and readOnly is null
    // afterwards.
    const std::string reason = readOnly->saveProblem();
    ASSERT_FALSE(reason.empty());
    HudOn shown(std::move(readOnly));
    EXPECT_TRUE(shown.hud.saveNotice->gameObject().activeInHierarchy());
    std::string text = shown.hud.saveNotice->text;
    for (char& c : text) c = c == '\n' ? ' ' : c;  // wrapped to the panel
    EXPECT_EQ(text, SaveNoticeText(reason));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
