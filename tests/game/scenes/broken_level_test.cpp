// A broken level in the shipped content: the loader names the file, the level and the field, the
// other levels still load, and a scene asked to play the broken one runs on without crashing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "game/content_paths.h"
#include "game/gameplay/game_manager.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"
#include "packages/vehicle/car_controller.h"

using namespace game;

namespace {

class BrokenLevelTest : public ::testing::Test {
protected:
    BrokenLevelTest() {
        // One folder per test and process: ctest runs the tests of this file side by side, and
        // another checkout's suite may run at the same time.
        dir = std::filesystem::temp_directory_path() /
              (std::string("broken_level_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
               "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(DefaultContentDir(), dir, std::filesystem::copy_options::recursive);
        const auto file = dir / "levels" / "medium.json";
        nlohmann::json levels = nlohmann::json::parse(std::ifstream(file));
        levels["levels"][3]["time_s"] = "soon";
        std::ofstream(file) << levels.dump(1);
    }
    ~BrokenLevelTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(BrokenLevelTest, OnlyThatLevelIsRefusedAndTheSceneRunsOn) {
    engine::log::Capture capture;
    const GameContent content = LoadGameContent(dir);
    ASSERT_EQ(content.problems.size(), 1u) << ::testing::PrintToString(content.problems);
    const std::string& why = content.problems.front();
    EXPECT_NE(why.find("medium.json"), std::string::npos) << why;
    EXPECT_NE(why.find("levels[3].time_s"), std::string::npos) << why;
    EXPECT_FALSE(content.Slot(LevelListKind::Medium, 3).plan);
    for (int i : {2, 4}) EXPECT_TRUE(content.Slot(LevelListKind::Medium, i).plan) << i;

    auto engine = MakeHeadlessGame(content, {});
    OpenProgressStore(*engine, content.tables);
    PrepareLevelStart(*engine, {LevelListKind::Medium, 3});
    engine->LoadScene(SceneFor(LevelListKind::Medium));
    for (int f = 0; f < 120; ++f) engine->Frame(engine->time().fixedDeltaTime());
    ASSERT_NE(GameManager::instance.Get(), nullptr) << "the scene is up";
    engine::GameObject* sign = engine->FindWithTag("WarningText");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetComponent<engine::ui::Text>()->text, "LEVEL UNAVAILABLE");
    EXPECT_EQ(engine->FindObjectOfType<pkg::vehicle::CarController>(), nullptr) << "no car: the level never starts";
}

// Level i of a list is described by record i of its table: files and tables out of step are refused
// at start, naming both.
TEST_F(BrokenLevelTest, LevelFilesAndTablesMustHoldTheSameNumberOfLevels) {
    const std::pair<const char*, int> cases[] = {{"easy.json", -1}, {"tricky.json", +1}};
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const auto file = dir / "levels" / name;
        const std::string original = nlohmann::json::parse(std::ifstream(file)).dump(1);
        nlohmann::json levels = nlohmann::json::parse(original);
        if (change < 0)
            levels["levels"].erase(levels["levels"].size() - 1);
        else
            levels["levels"].push_back(levels["levels"][0]);
        std::ofstream(file) << levels.dump(1);
        try {
            LoadGameContent(dir);
            ADD_FAILURE() << "loaded";
        } catch (const LevelFileError& e) {
            const std::string why = e.what();
            EXPECT_NE(why.find(name), std::string::npos) << why;
            EXPECT_NE(why.find("initial_game_state.json"), std::string::npos) << why;
        }
        std::ofstream(file) << original;
    }
}

}  // namespace
