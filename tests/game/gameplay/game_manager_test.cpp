/*
 * Plays levels through a GameManager and checks what comes of it: timer, dialogs, typed text, fill
 * image, active levels and stored progress. A test sets the store's level numbers and the scene
 * choices, loads, then steps frames of fixed length, so that times turn into frame counts. The
 * first frame after a load runs Start. Next and Restart lead to a reload, which is why two frames
 * follow them: one to load and one to start. The last group adds physics and puts real cars back
 * on the route.
 */
#include "game/gameplay/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/physics_system.h"
#include "packages/vehicle/vehicle_settings.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kQuarter = 0.25;  // frame length for countdown tests: exact in binary
constexpr double kStep = 0.02;     // one physics step per frame at the default step length

using GameManagerTest = GameplayScene;

// ---- Countdown -------------------------------------------------------------------------------

TEST_F(GameManagerTest, CountdownShowsTheTimeLeftEverySecondAndFailsAtZero) {
    // With the default 60 s, the fifth frame ends 4 x 0.25 = 1 s after Start and shows 59. After
    // 235 more, 239 quarters or 59.75 s have passed and 1 still stands; the 240th quarter brings 0
    // and the failure.
    Load("GasStation", "Easy");
    Frames(4, kQuarter);  // Start ran in the first frame: not yet a second later
    EXPECT_EQ(timer->text, "--");
    Frames(1, kQuarter);
    EXPECT_EQ(timer->text, "59");
    Frames(235, kQuarter);  // 59 s after the start
    EXPECT_EQ(timer->text, "1");
    EXPECT_FALSE(Active(failDialog));
    Frames(1, kQuarter);
    EXPECT_EQ(timer->text, "0");
    EXPECT_TRUE(Active(failDialog));
    EXPECT_TRUE(Manager().levelFailed);
    Frames(8, kQuarter);
    EXPECT_EQ(timer->text, "0");  // the countdown ended with the failure
}

TEST_F(GameManagerTest, LevelWithoutTimeFailsAtStartAndNeverWritesTheDisplay) {
    // Zero and a negative time behave alike: the failure comes in the first frame, before a number
    // is written, so the scene's placeholder also survives the 2 s that follow.
    for (int32_t seconds : {0, -3}) {
        levelTime[0] = seconds;
        Load("GasStation", "Medium");
        Frames(1, kQuarter);
        EXPECT_TRUE(Active(failDialog)) << seconds;
        Frames(8, kQuarter);
        EXPECT_EQ(timer->text, "--") << seconds;
    }
}

// ---- Typing ----------------------------------------------------------------------------------

TEST_F(GameManagerTest, ObjectiveIsTypedOneLetterPerStepAndStandsStillWhilePaused) {
    Load("GasStation", "Hard");
    std::vector<std::string> seen;
    // The first frame runs Start and leaves the text empty, so the letters begin with the second.
    for (int i = 0; i < 4; ++i) {
        engine.Frame(1.0 / 64);  // longer than a typing step: one letter a frame
        seen.push_back(objective->text);
    }
    EXPECT_THAT(seen, ElementsAre("", "P", "Pa", "Par"));

    // Pausing sets the time scale to zero, so 20 frames add no letter. After Resume, 20 frames are
    // ample for the five letters still to come.
    Manager().Pause();
    Frames(20, 1.0 / 64);
    EXPECT_EQ(objective->text, "Par");
    Manager().Resume();
    Frames(20, 1.0 / 64);
    EXPECT_EQ(objective->text, "Park 2-0");
}

// ---- Indicator fill --------------------------------------------------------------------------

TEST_F(GameManagerTest, ParkingFillCompletesTheLevelOnThe248thStepAtTwoHundredthsOfASecond) {
    Load("GasStation", "Easy");
    engine.Frame(kStep);
    Manager().fillParkingImage = true;
    int steps = 0;
    while (!Active(completeDialog) && steps < 400) {
        engine.Frame(kStep);
        ++steps;
        if (steps == 1) {
            EXPECT_TRUE(Active(fillPanel));
        }
    }
    // The fill grows by 0.004 per step of 0.02 s: 248 x 0.004 = 0.992, so the level completes
    // after 4.96 s, just before the image is quite full.
    EXPECT_EQ(steps, 248);
    EXPECT_FALSE(Manager().fillParkingImage);
    EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.0f);
    EXPECT_FALSE(Active(fillPanel));
    // Level 0 was played and the tables start with level 1 locked, so finding it open shows that
    // the completion was stored.
    EXPECT_FALSE(store->GetLevel(1).locked);

    // Every routine stopped: neither the countdown nor a time-up follows.
    const std::string shown = timer->text;
    // 400 quarters are 100 s, longer than the whole 60 s countdown, so a routine still running
    // would show itself.
    Frames(400, kQuarter);
    EXPECT_EQ(timer->text, shown);
    EXPECT_FALSE(Active(failDialog));
}

TEST_F(GameManagerTest, PauseFreezesCountdownAndFillUntilResumed) {
    Load("GasStation", "Easy");
    engine.Frame(kStep);
    Manager().fillParkingImage = true;
    Frames(10, kStep);
    const float filled = fillImage->fillAmount;
    Manager().Pause();
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    // This is 50 s of frame time at scale zero. Only 0.2 s of game time has passed since Start, so
    // the timer is still waiting for its first second.
    Frames(200, kQuarter);
    EXPECT_EQ(fillImage->fillAmount, filled);
    EXPECT_EQ(timer->text, "--");
    Manager().Resume();
    Frames(10, kStep);
    EXPECT_NEAR(fillImage->fillAmount, filled + 10 * 0.004f, 1e-5f);
}

TEST_F(GameManagerTest, FailureStopsAParkingFillPastTheNoReturnPoint) {
    levelTime[0] = 3;
    Load("GasStation", "Easy");
    engine.Frame(kStep);
    Manager().fillParkingImage = true;
    Frames(125, kStep);  // 2.5 s: fill 0.5
    fillImage->fillAmount = 0.7f;  // as if the car came back and held on beyond 0.6
    // Time runs out about 25 steps in, with the fill near 0.7 + 25 x 0.004 = 0.8. The 300 steps
    // after the failure would add 1.2 and complete the level if the fill kept running.
    Frames(50, kStep);  // time is up at 3 s
    ASSERT_TRUE(Active(failDialog));
    const float frozen = fillImage->fillAmount;
    Frames(300, kStep);
    EXPECT_FALSE(Active(completeDialog));
    EXPECT_EQ(fillImage->fillAmount, frozen);
    EXPECT_TRUE(store->GetLevel(1).locked);
}

TEST_F(GameManagerTest, FailureStopsARefuellingToo) {
    // Every level gets a fuel stop. Refuelling takes 4.96 s and the time is up after 1 s, so the 8
    // s stepped below leave room for both, and only the failure may happen.
    shape = [](ListIndex, int) { return LevelShape{Weather::Normal, true}; };
    levelTime[0] = 1;
    Load("GasStation", "Medium");
    engine.Frame(kStep);
    Manager().fillGasImage = true;
    Frames(400, kStep);
    EXPECT_TRUE(Active(failDialog));
    EXPECT_FALSE(Active(finalParkingDialog));
}

TEST_F(GameManagerTest, RefuellingEndShowsThePanelWithOneOfTwoMessagesOnGasLevels) {
    shape = [](ListIndex, int index) { return LevelShape{Weather::Normal, index == 0}; };
    // Sixteen refuellings of 4.96 s need about 79 s, more than the default 60 s; a time-up would
    // stop the fill in the middle of the loop.
    levelTime[0] = 1000;
    Load("GasStation", "Easy");
    std::set<std::string> messages;
    for (uint32_t seed = 0; seed < 16; ++seed) {
        // Cleared each round, so that a round without a message puts an empty string into the set
        // and fails the comparison below.
        finalParkingText->text.clear();
        Manager().SetRandomSeed(seed);
        Manager().fillGasImage = true;
        Frames(248, kStep);
        ASSERT_FALSE(Manager().fillGasImage) << seed;
        messages.insert(finalParkingText->text);
    }
    EXPECT_TRUE(Active(finalParkingDialog));
    EXPECT_EQ(messages, (std::set<std::string>{"Now Go to the Parking Spot", "Go to the Parking."}));
    EXPECT_FALSE(Active(completeDialog));
}

TEST_F(GameManagerTest, RefuellingEndOnALevelWithoutFuelStopLeavesTheMessage) {
    Load("GasStation", "Easy");
    engine.Frame(kStep);
    Manager().fillGasImage = true;
    // The panel comes up here as well; only the message depends on the level being marked as one
    // with a fuel stop.
    Frames(248, kStep);
    EXPECT_TRUE(Active(finalParkingDialog));
    EXPECT_EQ(finalParkingText->text, "");
}

// ---- Next, restart, the difficulty gate --------------------------------------------------------

struct ListCase {
    const char* parking;
    const char* mode;
    ListIndex list;
    // Member pointer to the store's counter for this list, so that one loop can set and read all
    // four.
    int32_t GameManagerT20::*levelNo;
};

// The last row plays Hard in the multi-level park: there the parking type alone picks the list,
// whatever the mode.
const ListCase kLists[] = {
    {"GasStation", "Easy", kEasyList, &GameManagerT20::levelNo},
    {"GasStation", "Medium", kMediumList, &GameManagerT20::mediumLevelNo},
    {"GasStation", "Hard", kHardList, &GameManagerT20::hardLevelNo},
    {"MultiLevelParking", "Hard", kMultiList, &GameManagerT20::multiLevelNo},
};

TEST_F(GameManagerTest, NextAfterTheLastLevelStoresTheCountAndReplaysLevelZero) {
    for (const ListCase& c : kLists) {
        // Index 5 is the last of six. Next stores 6, one past the end, and starting the reloaded
        // scene turns that into 0; in between, the store holds a number that has no level.
        store->*c.levelNo = kLevels - 1;
        Load(c.parking, c.mode);
        engine.Frame(kStep);
        Manager().NextClicked();
        EXPECT_EQ(store->*c.levelNo, kLevels) << c.mode;
        EXPECT_EQ(engine.prefs().GetInt("NextButtonClicked"), 1);
        Frames(2, kStep);  // the reload, then its Start
        EXPECT_EQ(store->*c.levelNo, 0) << c.parking << c.mode;
        EXPECT_THAT(ActiveLevels(), ElementsAre(std::to_string(c.list) + ":0")) << c.parking << c.mode;
    }
}

TEST_F(GameManagerTest, NextMovesOnToTheFollowingLevelOfTheSameList) {
    store->mediumLevelNo = 2;
    Load("GasStation", "Medium");
    engine.Frame(kStep);
    Manager().NextClicked();
    Frames(2, kStep);
    EXPECT_THAT(ActiveLevels(), ElementsAre("1:3"));
    EXPECT_EQ(objective->text, "");  // typing begins again with the new level
}

struct GateCase {
    const char* mode;
    int32_t GameManagerT20::*levelNo;
    const char* gateKey;
    const char* message;
    ListIndex list;
};

TEST_F(GameManagerTest, NextOntoLevelFiveFirstAnnouncesAClosedDifficulty) {
    const GateCase cases[] = {
        {"Easy", &GameManagerT20::levelNo, "MediumMode", "YAHOO! \n \n Medium Mode Unlocked", kEasyList},
        {"Medium", &GameManagerT20::mediumLevelNo, "HardMode", "YAHOO! \n \n Hard Mode Unlocked", kMediumList},
    };
    for (const GateCase& c : cases) {
        // Next moves the counter from 4 to 5, the level that announces the following difficulty.
        // The panel then takes the place of the level, which stays inactive until
        // StartObjectiveTyping is called.
        store->*c.levelNo = 4;
        Load("GasStation", c.mode);
        engine.Frame(kStep);
        Manager().LevelComplete();
        Manager().NextClicked();
        Frames(2, kStep);
        EXPECT_TRUE(Active(newModePanel)) << c.mode;
        EXPECT_EQ(newModeText->text, c.message);
        EXPECT_THAT(ActiveLevels(), IsEmpty());
        Frames(8, kQuarter);
        EXPECT_EQ(timer->text, "--") << "no countdown while the panel waits";

        Manager().StartObjectiveTyping();
        EXPECT_THAT(ActiveLevels(), ElementsAre(std::to_string(c.list) + ":5"));
    }
}

TEST_F(GameManagerTest, LevelFiveStartsAtOnceWhenTheDifficultyIsOpenOrChosenInTheMenu) {
    store->levelNo = 5;
    // The announcement needs both a closed difficulty and an arrival through Next. The first half
    // of the test takes away the one, the second half the other, and either is enough for level 5
    // to start directly.
    engine.prefs().SetInt("MediumMode", 1);
    Load("GasStation", "Easy", /*nextButtonClicked=*/1);
    engine.Frame(kStep);
    EXPECT_FALSE(Active(newModePanel));
    EXPECT_THAT(ActiveLevels(), ElementsAre("0:5"));

    engine.prefs().SetInt("MediumMode", 0);
    Load("GasStation", "Easy", /*nextButtonClicked=*/0);
    engine.Frame(kStep);
    EXPECT_FALSE(Active(newModePanel));
    EXPECT_THAT(ActiveLevels(), ElementsAre("0:5"));
}

TEST_F(GameManagerTest, RestartKeepsTheLevelAndSkipsTheGate) {
    store->levelNo = 5;
    Load("GasStation", "Easy", /*nextButtonClicked=*/1);  // the gate panel is up
    engine.Frame(kStep);
    ASSERT_TRUE(Active(newModePanel));
    Manager().Pause();
    Manager().Restart();
    // The default of -1 tells a stored 0 from a missing key. The 0 makes the reload count as a
    // choice from the menu, which keeps the panel away.
    EXPECT_EQ(engine.prefs().GetInt("NextButtonClicked", -1), 0);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    Frames(2, kStep);
    EXPECT_EQ(store->levelNo, 5);
    EXPECT_FALSE(Active(newModePanel));
    EXPECT_THAT(ActiveLevels(), ElementsAre("0:5"));
}

TEST_F(GameManagerTest, NegativeLevelNumberAfterNextStartsNothing) {
    store->hardLevelNo = -1;
    Load("GasStation", "Hard", /*nextButtonClicked=*/1);
    Frames(8, kQuarter);
    EXPECT_THAT(ActiveLevels(), IsEmpty());
    EXPECT_EQ(timer->text, "--");
}

TEST_F(GameManagerTest, CompletingUnlocksTheNextLevelExceptAfterTheLast) {
    store->multiLevelNo = 2;
    Load("MultiLevelParking", "Easy");
    engine.Frame(kStep);
    Manager().LevelComplete();
    EXPECT_TRUE(Active(completeDialog));
    EXPECT_FALSE(store->GetMultiLevel(3).locked);
    EXPECT_TRUE(store->GetLevel(3).locked) << "only the list being played";

    // A copy of the tables, not a reference, so that the comparison after the last level can
    // notice a change.
    const GameData before = GameDataHandler::Instance(engine)->gameData;
    store->multiLevelNo = kLevels - 1;
    Load("MultiLevelParking", "Easy");
    engine.Frame(kStep);
    Manager().LevelComplete();
    EXPECT_EQ(GameDataHandler::Instance(engine)->gameData, before);
}

// ---- Set-up: gear, traffic, weather, arrow ----------------------------------------------------------

struct SetUpCase {
    const char* parking;
    const char* mode;
    int32_t easyLevel;
    // What the scene gives the gear before the manager runs. On Medium the manager leaves it
    // alone, so gearShown has to equal this.
    bool gearInScene;
    bool automaticGear;
    bool gearShown;
    bool trafficOn;
};

TEST_F(GameManagerTest, GearAndTrafficFollowParkingTypeDifficultyAndLevel) {
    const SetUpCase cases[] = {
        {"GasStation", "Easy", 0, true, true, false, false},
        {"GasStation", "Easy", 4, true, true, false, false},
        {"GasStation", "Easy", 5, true, true, false, true},
        {"GasStation", "Medium", 0, false, false, false, true},  // gear left as the scene has it
        {"GasStation", "Hard", 3, true, false, true, true},
        {"MultiLevelParking", "Easy", 5, false, false, true, false},
        {"MultiLevelParking", "Medium", 0, false, false, true, false},
    };
    for (const SetUpCase& c : cases) {
        store->levelNo = c.easyLevel;
        carGearActiveInScene = c.gearInScene;
        // Starts from the opposite of the expected value, so a load that fails to set it is
        // caught.
        pkg::vehicle::SettingsOf(engine).automaticGear = !c.automaticGear;
        // No frame follows the load: gear and traffic have to be settled by the load itself.
        Load(c.parking, c.mode);
        const std::string label = std::string(c.parking) + " " + c.mode + " " + std::to_string(c.easyLevel);
        EXPECT_EQ(pkg::vehicle::SettingsOf(engine).automaticGear, c.automaticGear) << label;
        EXPECT_EQ(carGear->activeSelf(), c.gearShown) << label;
        for (GameObject* t : traffic) EXPECT_EQ(t->activeSelf(), c.trafficOn) << label;
    }
}

struct WeatherCase {
    ListIndex list;
    Weather weather;
    const char* sky;  // nullptr: the scene's own sky stays
    int environment;  // -1: none
    bool rain;
    bool hail;
};

TEST_F(GameManagerTest, WeatherDressesTheSceneByListAndWeather) {
    const WeatherCase cases[] = {
        {kEasyList, Weather::Normal, "day", 0, false, false},
        {kEasyList, Weather::Night, "night", 1, false, false},
        {kMediumList, Weather::Rain, "storm", 2, true, false},
        {kHardList, Weather::Hail, "storm", 2, false, true},
        {kMultiList, Weather::Normal, "day", 3, false, false},
        {kMultiList, Weather::Night, nullptr, -1, false, false},
        {kMultiList, Weather::Hail, nullptr, -1, false, false},
    };
    const char* modes[] = {"Easy", "Medium", "Hard", "Easy"};
    for (const WeatherCase& c : cases) {
        // Only the list under test gets the row's weather and the others stay Normal, so dressing
        // the scene from the wrong list shows up in the rows with other weather.
        shape = [&](ListIndex list, int) { return LevelShape{list == c.list ? c.weather : Weather::Normal}; };
        Load(c.list == kMultiList ? "MultiLevelParking" : "GasStation", modes[c.list]);
        const std::string label = std::to_string(c.list) + "/" + std::to_string(static_cast<int>(c.weather));
        // Read before the first frame, while the scene's own sky is still in place; rows without a
        // sky name compare against it.
        const std::string sky = engine.activeScene()->renderSettings.skybox->name;
        engine.Frame(kStep);
        EXPECT_EQ(engine.activeScene()->renderSettings.skybox->name, c.sky ? c.sky : sky) << label;
        for (int e = 0; e < 4; ++e) EXPECT_EQ(environments[size_t(e)]->activeSelf(), e == c.environment) << label;
        EXPECT_EQ(rain->activeSelf(), c.rain) << label;
        EXPECT_EQ(hail->activeSelf(), c.hail) << label;
    }
}

TEST_F(GameManagerTest, LevelStartPointsTheCarsArrowAtPointOne) {
    store->hardLevelNo = 3;
    Load("GasStation", "Hard");
    engine.Frame(kStep);
    BuiltLevel& level = Level(kHardList, 3);
    EXPECT_EQ(Manager().Arrow.Get(), level.arrow);
    EXPECT_EQ(ArrowTarget(level), level.point1);
    EXPECT_EQ(engine.FindObjectOfType<pkg::vehicle::PlayerCamera>()->playerCar(), level.car);
}

TEST_F(GameManagerTest, TestLevelPlaysAnotherLevelButTypesTheStoredLevelsObjective) {
    testLevel = 2;
    store->levelNo = 0;
    Load("GasStation", "Easy");
    Frames(12, 1.0 / 64);
    EXPECT_THAT(ActiveLevels(), ElementsAre("0:2"));
    EXPECT_EQ(ArrowTarget(Level(kEasyList, 2)), Level(kEasyList, 2).point1);
    EXPECT_EQ(objective->text, "Park 0-0");
}

// ---- Other handlers --------------------------------------------------------------------------

TEST_F(GameManagerTest, RateUsRecordsItAndOpensTheStorePage) {
    Load("GasStation", "Easy");
    Manager().Rateus();
    EXPECT_EQ(engine.prefs().GetInt("Rateus"), 1);
    EXPECT_THAT(openedLinks, ElementsAre("market://details?id=" + engine.def().applicationIdentifier));
}

TEST_F(GameManagerTest, ModeSelectionAsksTheMenuForItAndLeavesUnpaused) {
    Load("GasStation", "Easy");
    engine.Frame(kStep);
    Manager().Pause();
    Manager().GoToModeSelection();
    EXPECT_EQ(engine.prefs().GetInt("OpenModeSelection"), 1);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    engine.Frame(kStep);
    EXPECT_EQ(engine.activeScene()->name(), "MainMenu");
    // The manager went with its scene, and the static handle now reads as empty.
    EXPECT_FALSE(GameManager::instance);
}

TEST_F(GameManagerTest, ResetCarPutsTheActiveCarUpright) {
    engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
    drivableCars = true;
    Load("GasStation", "Easy");
    engine.Frame(kStep);
    GameObject* car = Level(kEasyList, 0).car;
    // A roll of 120 degrees gives an up.y of cos 120 = -0.5, which the assertion confirms before
    // the reset.
    car->transform().SetEulerAngles({0, 0, 120});  // on its roof
    engine.Frame(kStep);
    ASSERT_LT(glm::dot(car->transform().up(), glm::vec3(0, 1, 0)), 0.0f);
    Manager().ResetCar();
    EXPECT_NEAR(glm::dot(car->transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
}

// Reset takes the car back onto the route, at rest: to the level's start pose before any point is
// passed, then to the last point passed, facing the one after it. A car fallen more than 5 m below
// the level's ground is reset the same way without a key being pressed.
class ResetOnRouteTest : public GameManagerTest {
  protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
        drivableCars = true;
        Load("GasStation", "Medium");
        level = &Level(kMediumList, 0);
        // The start point is added after the load but before the first frame, so it is in place
        // when the level starts. Its offset and its 30 degrees keep the pose from being mistaken
        // for the origin.
        GameObject& start = level->root->CreateChild("StartPoint");
        start.transform().localPosition = {2, 0, -3};
        start.transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
        level->data->StartPoint = &start;
        engine.Frame(kStep);
    }
    GameObject& Car() { return *level->car; }
    // Far off, turned, and moving.
    void Wander() {
        Car().transform().SetPositionAndRotation({40, 0, 40},
                                                 glm::angleAxis(2.0f, glm::vec3(0, 1, 0)));
        // Gives 0.4 s of physics. A free fall at normal gravity covers about 0.8 m in that time,
        // well short of the 5 m that would reset the car unasked.
        Frames(20, kStep);
    }
    float HeadingDeg() {
        const glm::vec3 f = Car().transform().forward();
        // 0 is along +Z and 90 along +X: x goes first in atan2, so the angle matches a turn about
        // +Y.
        return glm::degrees(std::atan2(f.x, f.z));
    }
    float SpeedKmh() { return Car().GetComponent<pkg::vehicle::CarController>()->SpeedKmh(); }
    BuiltLevel* level = nullptr;
};

TEST_F(ResetOnRouteTest, BeforeAnyPointTheCarGoesBackToTheStartPose) {
    Wander();
    Manager().ResetCar();
    Frames(3, kStep);
    EXPECT_NEAR(Car().transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(Car().transform().position().z, -3.0f, 0.05f);
    EXPECT_NEAR(HeadingDeg(), 30.0f, 0.5f);
    EXPECT_LT(SpeedKmh(), 0.5f);
}

TEST_F(ResetOnRouteTest, AfterACheckpointTheCarGoesThereFacingTheNextPoint) {
    // Calls the trigger handlers directly, as if the car had driven into Point1, which makes it
    // the last point passed.
    for (auto& c : level->point1->components()) c->OnTriggerEnter(Car());
    // Point2 stands 20 m ahead of Point1 along +Z: turn the route to see the heading follow it.
    level->point2->transform().localPosition =
        level->point1->transform().localPosition + glm::vec3(20, 0, 0);
    Wander();
    Manager().ResetCar();
    Frames(3, kStep);
    const glm::vec3 p1 = level->point1->transform().position();
    EXPECT_NEAR(Car().transform().position().x, p1.x, 0.05f);
    EXPECT_NEAR(Car().transform().position().z, p1.z, 0.05f);
    // Point2 now lies along +X from Point1, so the heading is atan2(20, 0) = 90 degrees; the route
    // as built would give 0.
    EXPECT_NEAR(HeadingDeg(), 90.0f, 0.5f);
    EXPECT_LT(SpeedKmh(), 0.5f);
}

TEST_F(ResetOnRouteTest, ACarFallenBelowTheGroundIsResetByItself) {
    // One step barely moves the car, so a height still below -3 means that no reset took place; a
    // reset would have brought it back to about 0.
    Car().transform().SetPosition({0, -4, 60});  // not yet far enough below the ground
    engine.Frame(kStep);
    EXPECT_LT(Car().transform().position().y, -3.0f);
    Car().transform().SetPosition({0, -8, 60});
    Frames(3, kStep);
    EXPECT_NEAR(Car().transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(Car().transform().position().z, -3.0f, 0.05f);
    EXPECT_GT(Car().transform().position().y, -1.0f);
}

}  // namespace
}  // namespace game::testing
