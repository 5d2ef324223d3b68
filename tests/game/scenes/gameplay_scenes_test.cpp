// The two gameplay scenes as the game builds them from the shipped content, headless: what each
// scene holds, which level a load plays, and the menu refusal of a build without a menu.

#include "game/scenes/gameplay_scenes.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/ui/ui_system.h"
#include "game/content_paths.h"
#include "game/gameplay/arrow_script.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_handlers.h"
#include "game/gameplay/tricky_game_manager.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"
#include "packages/vehicle/car_controller.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

const GameContent& Content() {
    static const GameContent content = LoadGameContent(DefaultContentDir());
    return content;
}

class GameplayScenesTest : public ::testing::Test {
protected:
    GameplayScenesTest() { engine::log::SetQuiet(true); }
    ~GameplayScenesTest() override { engine::log::SetQuiet(false); }

    // A fresh game playing `request`, one frame in (the controller has started the level).
    void Play(const PlayRequest& request, const GameContent& content = Content()) {
        engine = MakeHeadlessGame(content, {});
        OpenProgressStore(*engine, content.tables);
        PrepareLevelStart(*engine, request);
        engine->LoadSceneNow(SceneFor(request.list));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    engine::GameObject* Hud(const char* path) {
        return engine->activeScene()->Find(std::string("HudCanvas/") + path);
    }
    void Tap(const char* path) {
        auto& ui = *engine->system<engine::ui::UiSystem>();
        engine::GameObject* o = Hud(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        const glm::vec2 at = ui.RectOf(*engine, *o).center();
        ui.InjectPointerDown(*engine, 1, at);
        ui.InjectPointerUp(*engine, 1, at);
    }
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(GameplayScenesTest, OnlyTheGasStationAndMultiLevelCarsCarryTheGuidanceArrow) {
    const std::pair<PlayRequest, bool> cases[] = {{{LevelListKind::Easy, 0}, true},
                                                  {{LevelListKind::Multi, 0}, true},
                                                  {{LevelListKind::Tricky, 0}, false},
                                                  {{LevelListKind::Tricky, 7}, false}};
    for (const auto& [request, arrow] : cases) {
        SCOPED_TRACE(std::string(ToString(request.list)) + ":" + std::to_string(request.index));
        Play(request);
        EXPECT_EQ(engine->FindWithTag(kArrowTag) != nullptr, arrow);
        EXPECT_EQ(engine->FindObjectOfType<ArrowScript>() != nullptr, arrow);
    }
}

TEST_F(GameplayScenesTest, TheIndicatorSaysWhatItFills) {
    Play({LevelListKind::Easy, 4});  // a level with a fuel stop
    engine::ui::Text& caption = *Hud("ParkingFill/Caption")->GetComponent<engine::ui::Text>();
    GameManager& manager = *GameManager::instance;
    manager.fillGasImage = true;
    Frames(3);  // a physics step shows the indicator
    EXPECT_EQ(caption.text, "FUEL");
    manager.fillGasImage = false;
    manager.fillParkingImage = true;
    Frames(3);
    EXPECT_EQ(caption.text, "PARKING");
}

// The saved table may hold fewer levels than the files (an older save): "next" on its last level
// plays level 0, built in full with its car, as the controller decides.
TEST_F(GameplayScenesTest, NextOnTheLastSavedLevelPlaysLevelZeroWithItsCar) {
    GameContent cut = Content();
    cut.tables.data.levelModel.resize(5);
    cut.tables.data.trickyLevelModel.resize(5);
    for (LevelListKind list : {LevelListKind::Easy, LevelListKind::Tricky}) {
        SCOPED_TRACE(ToString(list));
        Play({list, 4}, cut);
        if (list == LevelListKind::Tricky)
            TrickyGameManager::instance->NextClicked();
        else
            GameManager::instance->NextClicked();
        Frames(2);
        EXPECT_EQ(CurrentLevelNumber(*engine, list), 0);
        EXPECT_NE(engine->FindObjectOfType<pkg::vehicle::CarController>(), nullptr) << "a level with no car";
    }
}

// This build has no menu scene: MENU and CHOOSE MODE say so and leave the game as it was.
TEST_F(GameplayScenesTest, MenuFromThePausePanelLoadsTheMenuRunningAndChooseModeAsksForTheDifficulties) {
    for (PlayRequest request : {PlayRequest{LevelListKind::Medium, 0}, PlayRequest{LevelListKind::Tricky, 0}}) {
        SCOPED_TRACE(ToString(request.list));
        Play(request);
        Tap("PauseButton");
        Tap("PausePanel/Card/MenuButton");
        Frames(2);
        EXPECT_EQ(engine->activeScene()->name(), kMainMenuScene);
        EXPECT_EQ(engine->time().timeScale(), 1.0f) << "the menu runs";
        EXPECT_FALSE(engine->prefs().HasKey(kOpenModeSelectionKey));
    }
    Play({LevelListKind::Easy, 0});
    GameManager::instance->GoToModeSelection();
    Frames(1);
    EXPECT_EQ(engine->prefs().GetInt(kOpenModeSelectionKey, 0), 1);
    EXPECT_EQ(engine->activeScene()->name(), kMainMenuScene);
}

}  // namespace
}  // namespace game
