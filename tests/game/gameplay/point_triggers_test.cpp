// The checkpoint and spot triggers of a level's route, driven by calling their trigger handlers
// with the level's car as the engine's physics step would.

#include <gtest/gtest.h>

#include "engine/physics/physics_system.h"
#include "game/gameplay/parking_trigger_check.h"
#include "game/gameplay/quad_trigger_check.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace game::testing {
namespace {

// Drives a car through a level's checkpoints, fuel spot and parking spot and checks what each one
// changes: colliders, markers, arrow, counter, sounds, warning and fill. Play must come first,
// since it loads the scene and sets the level pointer the other helpers use. Enter, Stay and Exit
// then call the trigger handlers directly, while Frames lets the timed effects run. The last test
// adds the physics system and lets it call the handlers instead. Frame counts rest on this step: a
// fill grows by 0.2 a second, so 0.004 a frame.
constexpr double kStep = 0.02;

class PointTriggersTest : public GameplayScene {
protected:
    // Anything that shapes the scene (shape, levelTime, drivableCars, an added system) is set
    // before this call, because the level is built and started here. A level with no time has
    // already failed when it returns.
    void Play(const char* parking, const char* mode, ListIndex list) {
        Load(parking, mode);
        engine.Frame(kStep);  // starts the level and its points
        level = &Level(list, 0);
    }
    // The car drives into the point and stands square in it (a parking spot wants it inside its lines).
    void Enter(GameObject* point) {
        // No physics moves the car in these tests, so it is placed by hand; the rotation matters
        // as well, because a bay refuses a skewed car.
        level->car->transform().SetPosition(point->transform().position());
        level->car->transform().SetRotation(point->transform().rotation());
        Enter(point, *level->car);
    }
    // Leaves the body where it is, which suits a car already placed off centre or one from the
    // traffic. The handlers run even if the point's collider is still off, so a test can enter
    // points out of route order.
    void Enter(GameObject* point, GameObject& body) {
        for (auto& c : point->components()) c->OnTriggerEnter(body);
    }
    void Stay(GameObject* point) {
        for (auto& c : point->components()) c->OnTriggerStay(*level->car);
    }
    // The car is not moved away; the handlers are merely told that it left.
    void Exit(GameObject* point) {
        for (auto& c : point->components()) c->OnTriggerExit(*level->car);
    }
    // Child 0 holds a point's markers and has two looks as its own children. A point that is next
    // shows the first look and hides the second.
    bool MarkersShowNext(GameObject* point) const {
        return point->GetChild(0).activeSelf() && point->GetChild(0).GetChild(0).activeSelf() &&
               !point->GetChild(0).GetChild(1).activeSelf();
    }
    // The sound keeps its state between steps, so a test that expects it a second time has to stop
    // it first.
    bool PointCheckPlaying() const { return sound->PointCheckMusic->isPlaying(); }

    // Null until Play, and set anew by each Play, so a test that loops over modes reads the level
    // of the current round.
    BuiltLevel* level = nullptr;
};

// ---- Checkpoints -----------------------------------------------------------------------------

TEST_F(PointTriggersTest, PassingCheckpointsOpensTheNextCountsThemAndTurnsTheArrow) {
    Play("GasStation", "Medium", kMediumList);
    level->point2->GetChild(0).GetChild(1).SetActive(true);  // the other look, until it is next

    Enter(level->point1);
    EXPECT_TRUE(PointCheckPlaying());
    EXPECT_TRUE(MarkersShowNext(level->point2));
    // A passed checkpoint loses both its markers and its collider, so physics cannot deliver the
    // car to it again and count it twice.
    EXPECT_FALSE(level->point1->GetChild(0).activeSelf());
    EXPECT_FALSE(ColliderOn(level->point1));
    EXPECT_TRUE(ColliderOn(level->point2));
    EXPECT_EQ(ArrowTarget(*level), level->point2);
    EXPECT_EQ(level->data->pointCounter, 1);

    level->park->GetChild(0).GetChild(1).SetActive(true);
    Enter(level->point2);
    EXPECT_TRUE(ColliderOn(level->park));
    EXPECT_EQ(ArrowTarget(*level), level->park);
    EXPECT_EQ(level->data->pointCounter, 2);
    EXPECT_TRUE(level->park->GetChild(0).GetChild(1).activeSelf()) << "a spot's markers are not switched";
}

TEST_F(PointTriggersTest, PassingACheckpointShowsThePointAfterNextUnlessItIsTheParkingSpot) {
    // The true gives the level a fuel spot, making the route Point1, Point2, fuel spot, parking
    // spot.
    shape = [](ListIndex, int) { return LevelShape{Weather::Normal, true}; };
    Play("GasStation", "Hard", kHardList);
    // Both spots are switched off by hand so that an active one can only have been shown by the
    // checkpoint just passed.
    level->gas->SetActive(false);
    level->park->SetActive(false);
    Enter(level->point1);  // ahead of Point2 lies the fuel spot
    EXPECT_TRUE(level->gas->activeSelf());
    Enter(level->point2);  // ahead of the fuel spot lies the parking spot
    EXPECT_FALSE(level->park->activeSelf());
}

TEST_F(PointTriggersTest, OnlyThePlayersCarTriggersPoints) {
    Play("GasStation", "Medium", kMediumList);
    GameObject& other = *traffic[0];
    Enter(level->point1, other);
    Enter(level->park, other);
    // One check covers both entries, because a checkpoint plays this sound when passed and a
    // parking spot plays it when it turns the car away.
    EXPECT_FALSE(PointCheckPlaying());
    EXPECT_EQ(level->data->pointCounter, 0);
    EXPECT_TRUE(ColliderOn(level->point1));
    EXPECT_FALSE(Manager().fillParkingImage);
}

// ---- Easy and multi-level parking ----------------------------------------------------------

TEST_F(PointTriggersTest, EasyLevelsNeitherCountNorGuideAndTheSpotTakesTheCarAnyTime) {
    shape = [](ListIndex, int) { return LevelShape{Weather::Normal, true}; };
    Play("GasStation", "Easy", kEasyList);
    Enter(level->point1);
    EXPECT_EQ(level->data->pointCounter, 0);
    EXPECT_EQ(ArrowTarget(*level), level->point1);
    EXPECT_TRUE(ColliderOn(level->point2)) << "the route still opens";

    Enter(level->gas);
    EXPECT_TRUE(Manager().fillGasImage);
    EXPECT_EQ(ArrowTarget(*level), level->point1);
    // Leaving ends the refuelling, so it does not run into the parking fill, which is drawn on the
    // same image.
    Exit(level->gas);

    Enter(level->park);
    EXPECT_TRUE(Manager().fillParkingImage);
}

// The menu leaves "Mode" at the last gas-station choice; multi-level parking must not care.
TEST_F(PointTriggersTest, MultiLevelParkingCountsAndGuidesWhateverModeWasLeftOver) {
    for (const char* leftOver : {"Easy", "Medium", "Hard"}) {
        shape = [](ListIndex, int) { return LevelShape{Weather::Normal, true}; };
        Play("MultiLevelParking", leftOver, kMultiList);
        Enter(level->point1);
        EXPECT_EQ(level->data->pointCounter, 1) << leftOver;
        EXPECT_EQ(ArrowTarget(*level), level->point2) << leftOver;
        Enter(level->point2);
        Enter(level->gas);
        EXPECT_EQ(ArrowTarget(*level), level->park) << leftOver << ": the arrow turns as refuelling begins";
    }
}

TEST_F(PointTriggersTest, MultiLevelParkingSpotDoesNotWaitForCheckpoints) {
    for (const char* leftOver : {"Easy", "Hard"}) {
        Play("MultiLevelParking", leftOver, kMultiList);
        Enter(level->park);
        EXPECT_TRUE(Manager().fillParkingImage) << leftOver;
        // Active here means untouched: a gas-station spot hides the warning when it starts, while
        // this one leaves it as the scene had it.
        EXPECT_TRUE(warning->activeSelf()) << leftOver << ": the warning is gas-station only";
    }
}

// ---- The checkpoint gate ---------------------------------------------------------------------

TEST_F(PointTriggersTest, MediumAndHardSpotsRefuseTheCarWithAWarningWhileCheckpointsAreMissing) {
    for (auto [mode, list] : {std::pair{"Medium", kMediumList}, std::pair{"Hard", kHardList}}) {
        Play("GasStation", mode, list);
        EXPECT_FALSE(warning->activeSelf()) << "hidden when the spot starts";
        Enter(level->point1);
        // Silenced after the checkpoint, so that the sound heard next must come from the spot
        // refusing the car.
        sound->PointCheckMusic->Stop();

        Enter(level->park);
        EXPECT_TRUE(PointCheckPlaying());
        EXPECT_TRUE(warning->activeSelf());
        EXPECT_FALSE(Manager().fillParkingImage);
        Frames(145, kStep);  // 2.9 s
        EXPECT_TRUE(warning->activeSelf()) << mode;
        Frames(10, kStep);
        EXPECT_FALSE(warning->activeSelf()) << mode << ": gone 3 s after it showed";

        Enter(level->park);
        Exit(level->park);
        EXPECT_FALSE(warning->activeSelf()) << mode << ": leaving hides it at once";
        // These 6 s outlast a whole fill of about 5 s, so one started unnoticed would have brought
        // up the complete dialog.
        Frames(300, kStep);
        EXPECT_FALSE(Manager().fillParkingImage);
        EXPECT_FALSE(Active(completeDialog));

        Enter(level->point2);
        Enter(level->park);
        EXPECT_TRUE(Manager().fillParkingImage) << mode << ": every checkpoint passed";
    }
}

TEST_F(PointTriggersTest, WarningStaysWhileTheGameIsPaused) {
    Play("GasStation", "Hard", kHardList);
    Enter(level->park);
    Manager().Pause();
    // The 8 s spent paused are far more than the warning's 3 s, yet do not count towards them;
    // after resuming, 155 frames (3.1 s) are enough to hide it.
    Frames(400, kStep);
    EXPECT_TRUE(warning->activeSelf());
    Manager().Resume();
    Frames(155, kStep);
    EXPECT_FALSE(warning->activeSelf());
}

// ---- Parking fill ----------------------------------------------------------------------------

TEST_F(PointTriggersTest, LeavingBelowTheNoReturnPointPausesTheFillAndComingBackResumes) {
    Play("GasStation", "Easy", kEasyList);
    Enter(level->park);
    // 125 frames of 0.004 make 0.5, which is below the 0.6 tried in the no-return test, so leaving
    // still stops the fill.
    Frames(125, kStep);
    EXPECT_NEAR(fillImage->fillAmount, 0.5f, 1e-4f);
    Exit(level->park);
    EXPECT_FALSE(Manager().fillParkingImage);
    Frames(100, kStep);
    EXPECT_NEAR(fillImage->fillAmount, 0.5f, 1e-4f);
    EXPECT_TRUE(Active(fillPanel)) << "the indicator stays shown";

    Enter(level->park);
    Frames(10, kStep);
    EXPECT_NEAR(fillImage->fillAmount, 0.54f, 1e-4f);
}

TEST_F(PointTriggersTest, TheBayFillsOnlyOnceTheCarStandsInsideItsLines) {
    Play("GasStation", "Easy", kEasyList);
    GameObject* park = level->park;
    const glm::vec3 bay = park->transform().position();
    // The offset is worked out from the bay's own settings, so the test holds if they change.
    // (width - 1.8) / 2 brings the car's side up to the line, and the rest carries it 0.1 m beyond
    // the tolerance.
    const float pastTolerance_m = park->GetComponent<ParkingTriggerCheck>()->bay.tolerance_m + 0.1f;
    const float width_m = park->GetComponent<ParkingTriggerCheck>()->bay.size_m.x;
    // Half a car's width off to the side: it touches the trigger but straddles the line.
    level->car->transform().SetPosition(bay + park->transform().right() * ((width_m - 1.8f) / 2 + pastTolerance_m));
    level->car->transform().SetRotation(park->transform().rotation());
    Enter(park, *level->car);
    Frames(10, kStep);
    EXPECT_FALSE(Manager().fillParkingImage);
    EXPECT_EQ(fillImage->fillAmount, 0.0f);

    level->car->transform().SetPosition(bay);
    // Entering happened while the car was outside the lines, so it is the stay handler that must
    // notice the better position and start the fill, and later stop it.
    Stay(park);
    EXPECT_TRUE(Manager().fillParkingImage) << "square in the bay";
    level->car->transform().SetRotation(park->transform().rotation() * glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    Stay(park);
    EXPECT_FALSE(Manager().fillParkingImage) << "skewed across the lines";
}

TEST_F(PointTriggersTest, LeavingPastTheNoReturnPointLetsTheFillCompleteAboutTwoSecondsLater) {
    Play("GasStation", "Easy", kEasyList);
    Enter(level->park);
    // 151 frames give 0.604; 150 would land right on 0.6, where rounding could decide the outcome.
    Frames(151, kStep);
    ASSERT_GE(fillImage->fillAmount, 0.6f);
    Exit(level->park);
    EXPECT_TRUE(Manager().fillParkingImage);
    // 151 + 96 = 247 frames bring the fill to 0.988, and the next one to 0.992. The dialog opens
    // there, slightly before a full 1.0.
    Frames(96, kStep);
    EXPECT_FALSE(Active(completeDialog));
    Frames(1, kStep);
    EXPECT_TRUE(Active(completeDialog));  // 1.94 s after leaving
}

TEST_F(PointTriggersTest, AfterTheLevelEndsTheBayNoLongerReacts) {
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "failed");
        levelTime[0] = completed ? 60 : 0;  // no time at all: failed at start
        Play("GasStation", "Easy", kEasyList);
        if (completed) {
            Enter(level->park);
            Frames(260, kStep);
        }
        ASSERT_TRUE(Active(completed ? completeDialog : failDialog));
        // Taken by value, so that a second unlock after the level's end would show up as a
        // difference.
        const GameData ended = GameDataHandler::Instance(engine)->gameData;
        sound->PointCheckMusic->Stop();
        sound->LevelCompleteMusic->Stop();

        Exit(level->park);  // out of the bay and back in
        Enter(level->park);
        EXPECT_FALSE(PointCheckPlaying());
        EXPECT_FALSE(Manager().fillParkingImage);
        Frames(300, kStep);
        EXPECT_FALSE(Active(fillPanel)) << "no second fill";
        EXPECT_FALSE(sound->LevelCompleteMusic->isPlaying()) << "no second jingle";
        EXPECT_EQ(GameDataHandler::Instance(engine)->gameData, ended) << "no second unlock";
    }
}

TEST_F(PointTriggersTest, EnteringAgainPastTheNoReturnPointLeavesTheArrowWithoutTarget) {
    Play("GasStation", "Medium", kMediumList);
    Enter(level->point1);
    Enter(level->point2);
    // Set by hand to skip the wait. The two checkpoints are passed beforehand because a Medium
    // spot would otherwise turn the car away.
    fillImage->fillAmount = 0.7f;
    Enter(level->park);
    EXPECT_EQ(ArrowTarget(*level), nullptr);
}

// ---- Fuel stop -------------------------------------------------------------------------------

class FuelStopTest : public PointTriggersTest {
protected:
    // Each fuel test starts with both checkpoints passed, so the fuel spot is next on the route
    // and the parking spot's gate is already satisfied.
    void SetUp() override {
        shape = [](ListIndex, int) { return LevelShape{Weather::Normal, true}; };
        Play("GasStation", "Medium", kMediumList);
        Enter(level->point1);
        Enter(level->point2);
    }
};

// Unlike the parking fill, which keeps its 0.5 when the car leaves early, the fuel fill drops from
// 0.2 to zero, so ten more frames give 0.04 and not 0.24.
TEST_F(FuelStopTest, LeavingBeforeFullResetsTheFuelFillAndComingBackStartsAgain) {
    Enter(level->gas);
    EXPECT_EQ(ArrowTarget(*level), level->park);
    Frames(50, kStep);
    EXPECT_TRUE(Active(fillPanel));
    Exit(level->gas);
    EXPECT_FALSE(Manager().fillGasImage);
    EXPECT_EQ(fillImage->fillAmount, 0.0f);
    EXPECT_FALSE(Active(fillPanel));

    Enter(level->gas);
    Frames(10, kStep);
    EXPECT_NEAR(fillImage->fillAmount, 0.04f, 1e-5f);
}

TEST_F(FuelStopTest, FullFuelFillClosesTheSpotOnTheNextStayAndOpensTheParkingSpot) {
    Enter(level->gas);
    Stay(level->gas);
    EXPECT_TRUE(level->gas->activeSelf()) << "nothing while refuelling runs";
    // The fill ends on frame 248, as for parking, but the spot itself closes only when its stay
    // handler next runs.
    Frames(247, kStep);
    EXPECT_FALSE(Active(finalParkingDialog));
    Frames(1, kStep);
    ASSERT_TRUE(Active(finalParkingDialog));
    EXPECT_FALSE(ColliderOn(level->park));

    // The arrow has pointed at the parking spot since refuelling began, so it is cleared to prove
    // that the closing step sets it again.
    level->arrow->GetComponent<ArrowScript>()->Target = nullptr;
    Stay(level->gas);  // the next physics step
    EXPECT_FALSE(level->gas->activeSelf());
    EXPECT_FALSE(level->gas->GetComponent<ParkingTriggerCheck>()->GasFill);
    EXPECT_TRUE(ColliderOn(level->park));
    EXPECT_EQ(ArrowTarget(*level), level->park);

    Enter(level->park);
    EXPECT_TRUE(Manager().fillParkingImage) << "the checkpoints were passed";
}

// ---- With the physics system ----------------------------------------------------------------

TEST_F(PointTriggersTest, ThePhysicsStepDeliversTheCarToTheEnabledPointsOnly) {
    engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
    drivableCars = true;
    Play("GasStation", "Medium", kMediumList);
    level->car->transform().SetPosition(level->park->transform().position());  // collider still off
    Frames(5, kStep);
    EXPECT_FALSE(Manager().fillParkingImage);
    // A Medium spot would have shown the warning to a car with no checkpoints, so a hidden one
    // proves that the entry was never delivered.
    EXPECT_FALSE(warning->activeSelf());

    level->car->transform().SetPosition(level->point1->transform().position());
    Frames(5, kStep);
    // The count is 1 although the car stood in the point for several steps, since the collider
    // goes off with the first entry.
    EXPECT_EQ(level->data->pointCounter, 1);
    EXPECT_FALSE(ColliderOn(level->point1));
    EXPECT_TRUE(ColliderOn(level->point2));
}

}  // namespace
}  // namespace game::testing
