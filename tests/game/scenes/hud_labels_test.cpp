// The level banner: the played level's number and title at its start, held, faded, then gone.

#include "game/scenes/hud_labels.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/level_data.h"

namespace game {
namespace {

TEST(LevelBanner, ShowsTheLevelStartingThenFadesAndGoes) {
    engine::Engine engine;
    LevelData* level = nullptr;
    engine::GameObject* banner = nullptr;
    engine::ui::Text* title = nullptr;
    engine.AddSceneToBuild("Main", [&](engine::Scene& s) {
        engine::GameObject& root = s.CreateObject("Level");
        level = &root.AddComponent<LevelData>();
        level->Label = "medium 4";
        level->Title = "Round the back";
        root.SetActive(false);  // not started yet
        banner = &s.CreateObject("Banner");
        banner->AddComponent<engine::ui::Image>();
        title = &banner->CreateChild("Title").AddComponent<engine::ui::Text>();
        banner->AddComponent<LevelBanner>();
    });
    engine.LoadSceneNow("Main");
    engine.Frame(0.5);
    EXPECT_EQ(title->text, "") << "nothing before a level starts";

    level->gameObject().SetActive(true);
    engine.Frame(0.05);
    EXPECT_EQ(title->text, "MEDIUM 4 \u00B7 Round the back");
    EXPECT_FLOAT_EQ(title->color.a, 1.0f);
    for (int i = 0; i < 69; ++i) engine.Frame(0.05);  // 3.5 s: half way through the fade
    EXPECT_NEAR(title->color.a, 0.5f, 1e-3f);
    for (int i = 0; i < 11; ++i) engine.Frame(0.05);
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
}  // namespace game
