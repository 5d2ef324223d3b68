/*
 * Runs whole tricky-parking levels on a simulated engine, from scene load through countdown,
 * parking fill and car reset to the complete or fail dialog. Tests set the stored level number and
 * the time limits first, then call Load, which builds a new scene and refills the fixture's
 * pointers. From there they advance time in fixed frames and call the manager or the parking spot
 * directly. Progress passes between scene loads through the store and the prefs, so the Next and
 * Restart tests check both sides of a reload.
 */
#include "game/gameplay/tricky_game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/gameplay/tricky_parking_trigger_check.h"
#include "packages/vehicle/vehicle_settings.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kStep = 0.02;
// A quarter is exact in binary, so four such frames add up to exactly one second and countdown
// checks don't drift.
constexpr double kQuarter = 0.25;

// A "TrickyParking" scene: each level has a start point, a car (tag "Player") and a parking spot.
class TrickyTest : public EngineWithStore {
protected:
    static constexpr int kLevels = 4;

    TrickyTest() : EngineWithStore(kLevels) {
        // Build runs at each load of the scene, not here, so a test can still change levelTime
        // before it calls Load.
        engine.AddSceneToBuild("TrickyParking", [this](engine::Scene& s) { Build(s); });
    }

    // The prefs are written before the load so that the new scene finds them in place. A
    // nextButtonClicked of 1 stands for arriving through the Next button, 0 for a plain start.
    void Load(int nextButtonClicked = 0) {
        engine.prefs().SetString("Parking", "TrickyParking");
        engine.prefs().SetInt("NextButtonClicked", nextButtonClicked);
        engine.LoadSceneNow("TrickyParking");
    }
    TrickyGameManager& Manager() { return *TrickyGameManager::instance; }
    std::vector<int> ActiveLevels() const {
        std::vector<int> out;
        for (int i = 0; i < kLevels; ++i)
            if (roots[size_t(i)]->activeSelf()) out.push_back(i);
        return out;
    }
    // Calls the trigger handler directly, with no physics involved. The stored level number is the
    // index, so it must be within 0 to kLevels - 1 at this moment; right after NextClicked on the
    // last level it is kLevels, and with -1 stored it is out of range too.
    void Enter() { spots[size_t(store->trickyLevelNo)]->OnTriggerEnter(*cars[size_t(store->trickyLevelNo)]); }
    void Exit() { spots[size_t(store->trickyLevelNo)]->OnTriggerExit(*cars[size_t(store->trickyLevelNo)]); }

    // Seconds allowed per level, handed to the manager by Build; a change after Load has no effect
    // until the next load.
    std::vector<int32_t> levelTime = std::vector<int32_t>(kLevels, 60);
    // Owned by the scene of the latest load. A pointer kept by a test across a reload would refer
    // to the replaced scene.
    std::vector<GameObject*> roots, cars, starts;
    std::vector<TrickyParkingTriggerCheck*> spots;
    GameObject* completeDialog = nullptr;
    GameObject* failDialog = nullptr;
    GameObject* carGear = nullptr;
    GameObject* night = nullptr;
    engine::ui::Image* fillImage = nullptr;
    engine::ui::Text* timer = nullptr;
    engine::ui::Text* objective = nullptr;
    SoundManager* sound = nullptr;

private:
    void Build(engine::Scene& s) {
        sound = &AddSoundManager(s);
        GameObject& canvas = s.CreateObject("Canvas");
        completeDialog = &canvas.CreateChild("LevelComplete");
        completeDialog->SetActive(false);
        failDialog = &canvas.CreateChild("LevelFail");
        failDialog->SetActive(false);
        GameObject& fill = canvas.CreateChild("ParkingFill");
        fill.SetActive(false);
        fillImage = &fill.CreateChild("Fill").AddComponent<engine::ui::Image>();
        fillImage->fillAmount = 0;
        timer = &canvas.CreateChild("Timer").AddComponent<engine::ui::Text>();
        // A placeholder that lets a test tell "countdown not started" from any number the
        // countdown writes.
        timer->text = "--";
        objective = &canvas.CreateChild("Objective").AddComponent<engine::ui::Text>();
        carGear = &canvas.CreateChild("CarGear");
        carGear->SetActive(false);

        auto& tm = s.CreateObject("TrickyGameManager").AddComponent<TrickyGameManager>();
        // The order matters: the night level is expected to pick entry 1 here and entry 1 of the
        // environments below.
        for (const char* name : {"day", "night", "storm"}) {
            tm.Skyboxes.push_back(std::make_shared<engine::SkyMaterial>());
            tm.Skyboxes.back()->name = name;
        }
        for (int e = 0; e < 4; ++e) {
            GameObject& env = s.CreateObject("Environment" + std::to_string(e));
            env.SetActive(false);
            tm.Enivronments.push_back(&env);
            if (e == 1) night = &env;
        }
        // Restart, Next and a second Load build the scene again. Without clearing, the new objects
        // would land behind the old ones and indexes 0 to 3 would still reach the replaced scene.
        roots.clear();
        cars.clear();
        starts.clear();
        spots.clear();
        for (int i = 0; i < kLevels; ++i) {
            GameObject& root = s.CreateObject("Tricky" + std::to_string(i));
            // Every level starts hidden, so an active root shows that the manager chose it.
            root.SetActive(false);
            GameObject& start = root.CreateChild("Start");
            start.transform().localPosition = {float(i), 0, -10};
            start.transform().localRotation = engine::QuatFromEulerDeg({0, 90, 0});
            GameObject& car = root.CreateChild("Car");
            car.SetTag("Player");
            car.transform().localPosition = {float(i), 0, -8};  // not at the start point
            GameObject& spot = root.CreateChild("Spot");
            spot.SetTag("ParkingSpot");
            spots.push_back(&spot.AddComponent<TrickyParkingTriggerCheck>());
            auto& data = root.AddComponent<LevelData>();
            data.StartPoint = &start;
            data.LevelVehicle = &car;
            data.LevelObjectiveStatement = "Tricky " + std::to_string(i);
            data.weather = i == 1 ? Weather::Night : Weather::Normal;
            tm.Levels.push_back(&data);
            roots.push_back(&root);
            cars.push_back(&car);
            starts.push_back(&start);
        }
        tm.LevelCompleteDialog = completeDialog;
        tm.LevelFailDialog = failDialog;
        tm.ParkingFillImage = fillImage;
        tm.ParkingFill = &fill;
        tm.timerText = timer;
        tm.LevelObjectiveText = objective;
        tm.LevelTime = levelTime;
        tm.CarGear = carGear;
    }
};

TEST_F(TrickyTest, SetUpIsManualGearWithTheGearControlShown) {
    // Set to the opposite first, so the check proves that loading the scene changes it.
    pkg::vehicle::SettingsOf(engine).automaticGear = true;
    Load();
    EXPECT_FALSE(pkg::vehicle::SettingsOf(engine).automaticGear);
    EXPECT_TRUE(carGear->activeSelf());
}

TEST_F(TrickyTest, ActivationPlaysTheStoredLevelWithItsWeatherCountdownAndObjective) {
    store->trickyLevelNo = 1;
    Load();
    // Four quarter frames make 1.0 s and the timer is still untouched; the fifth frame writes 59
    // for a limit of 60.
    Frames(4, kQuarter);
    EXPECT_THAT(ActiveLevels(), ElementsAre(1));
    EXPECT_EQ(Manager().currentLevel, 1);
    EXPECT_EQ(engine.activeScene()->renderSettings.skybox->name, "night");
    EXPECT_TRUE(night->activeSelf());
    EXPECT_EQ(timer->text, "--");
    Frames(1, kQuarter);
    EXPECT_EQ(timer->text, "59");
    Frames(4, kQuarter);
    EXPECT_EQ(objective->text, "Tricky 1");
    EXPECT_EQ(cars[1]->transform().position(), glm::vec3(1, 0, -8)) << "the car starts where the scene put it";
}

TEST_F(TrickyTest, ResetCarReturnsToTheStartPoseTakenAtActivation) {
    Load();
    engine.Frame(kStep);
    starts[0]->transform().localPosition = {50, 0, 50};  // moving it later changes nothing
    cars[0]->transform().SetPosition({200, -3, 90});
    cars[0]->transform().SetEulerAngles({0, 30, 170});
    Manager().ResetCar();
    EXPECT_EQ(cars[0]->transform().position(), glm::vec3(0, 0, -10));
    // The start's yaw of 90 degrees turns forward from +z to +x, and an upright up vector shows
    // that the 170 degree roll is gone.
    const glm::vec3 forward = cars[0]->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(cars[0]->transform().up().y, 1.0f, 1e-5f);
}

TEST_F(TrickyTest, ACarFallenOffTheWorldReturnsToTheStartPoseByItself) {
    Load();
    engine.Frame(kStep);
    cars[0]->transform().SetPosition({30, -4, 30});  // below the ground, not yet fallen off
    engine.Frame(kStep);
    EXPECT_EQ(cars[0]->transform().position(), glm::vec3(30, -4, 30));
    // At -4 the car stayed put and at -6 it is brought back, so the fall limit lies between those
    // heights.
    cars[0]->transform().SetPosition({30, -6, 30});
    engine.Frame(kStep);
    EXPECT_EQ(cars[0]->transform().position(), glm::vec3(0, 0, -10));
}

TEST_F(TrickyTest, NextOnTheLastLevelStoresTheCountAndReplaysLevelZero) {
    store->trickyLevelNo = kLevels - 1;
    Load();
    engine.Frame(kStep);
    Manager().NextClicked();
    // Next on level 3 stores 4, one past the end; the reloaded scene then turns that into level 0.
    EXPECT_EQ(store->trickyLevelNo, kLevels);
    EXPECT_EQ(engine.prefs().GetInt("NextButtonClicked"), 1);
    Frames(2, kStep);
    EXPECT_EQ(engine.activeScene()->name(), "TrickyParking");
    EXPECT_EQ(store->trickyLevelNo, 0);
    EXPECT_THAT(ActiveLevels(), ElementsAre(0));
}

TEST_F(TrickyTest, NegativeLevelAfterNextStartsNothingButRestartStillPlays) {
    store->trickyLevelNo = -1;
    Load(/*nextButtonClicked=*/1);
    engine.Frame(kStep);
    EXPECT_THAT(ActiveLevels(), IsEmpty());

    store->trickyLevelNo = 2;
    Manager().Restart();
    Frames(2, kStep);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine.prefs().GetInt("NextButtonClicked", -1), 0);
    EXPECT_THAT(ActiveLevels(), ElementsAre(2));
}

TEST_F(TrickyTest, CompletionStopsTheCountdownAndUnlocksTheNextLevelExceptAfterTheLast) {
    levelTime[2] = 3;
    store->trickyLevelNo = 2;
    Load();
    Frames(4, kQuarter);
    Manager().LevelComplete();
    EXPECT_TRUE(completeDialog->activeSelf());
    EXPECT_FALSE(store->GetTrickyLevel(3).locked);
    // Ten seconds, well past the 3 s limit, so a countdown still running would have failed the
    // level.
    Frames(40, kQuarter);
    EXPECT_FALSE(failDialog->activeSelf()) << "the fail dialog never follows the complete dialog";

    store->trickyLevelNo = kLevels - 1;
    Load();
    engine.Frame(kStep);
    // No level follows the last one, so the whole saved data must compare equal before and after.
    const GameData before = GameDataHandler::Instance(engine)->gameData;
    Manager().LevelComplete();
    EXPECT_EQ(GameDataHandler::Instance(engine)->gameData, before);
}

TEST_F(TrickyTest, SpotPausesTheFillBelowTheNoReturnPointAndLetsItRunOnAbove) {
    Load();
    engine.Frame(kStep);
    Enter();
    EXPECT_TRUE(sound->PointCheckMusic->isPlaying());
    // 125 frames are 2.5 s and fill half, which is 0.2 per second or 0.004 per frame. Leaving at
    // 0.5 holds the fill there for the next 50 frames.
    Frames(125, kStep);
    Exit();
    Frames(50, kStep);
    EXPECT_NEAR(fillImage->fillAmount, 0.5f, 1e-4f);

    Enter();
    // 26 more frames add 0.104 to 0.5. Leaving at 0.604 no longer pauses, so the point of no
    // return lies between the two values.
    Frames(26, kStep);
    Exit();  // at 0.604
    // At 0.004 per frame, 96 frames bring the fill to about 0.988 and the 97th to about 0.992,
    // where the level completes, slightly before a full 1.0.
    Frames(96, kStep);
    EXPECT_FALSE(completeDialog->activeSelf());
    Frames(1, kStep);
    EXPECT_TRUE(completeDialog->activeSelf());
}

TEST_F(TrickyTest, AfterTheLevelEndsTheBayNoLongerReacts) {
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "failed");
        // A limit of 0 fails the level within the first frame, while 60 leaves time to park.
        levelTime[0] = completed ? 60 : 0;
        Load();
        engine.Frame(kStep);
        if (completed) {
            Enter();
            // 5.2 s, a little more than the 5 s a whole fill takes at 0.2 per second.
            Frames(260, kStep);
        }
        ASSERT_TRUE((completed ? completeDialog : failDialog)->activeSelf());
        const GameData ended = GameDataHandler::Instance(engine)->gameData;
        // Silenced here so that either sound playing later can only come from the spot reacting
        // again.
        sound->PointCheckMusic->Stop();
        sound->LevelCompleteMusic->Stop();

        // Exit comes first because the completed pass left the car inside the spot.
        Exit();
        Enter();
        EXPECT_FALSE(sound->PointCheckMusic->isPlaying());
        EXPECT_FALSE(Manager().fillParkingImage);
        Frames(300, kStep);
        EXPECT_FALSE(sound->LevelCompleteMusic->isPlaying());
        EXPECT_EQ(GameDataHandler::Instance(engine)->gameData, ended);
    }
}

TEST_F(TrickyTest, FailureStopsTheFill) {
    levelTime[0] = 2;
    Load();
    engine.Frame(kStep);
    Enter();
    // 8 s is longer than a whole fill, so a fill that outlived the 2 s countdown would have shown
    // the complete dialog.
    Frames(400, kStep);
    EXPECT_TRUE(failDialog->activeSelf());
    EXPECT_FALSE(completeDialog->activeSelf());
}

}  // namespace
}  // namespace game::testing
