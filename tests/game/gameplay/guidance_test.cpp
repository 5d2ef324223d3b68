// The guidance arrow and the tutorial hints.

#include <gtest/gtest.h>

#include "game/gameplay/arrow_script.h"
#include "game/gameplay/tutorial_texts.h"
#include "tests/game/gameplay/scene_test_support.h"

namespace game::testing {
namespace {

using engine::GameObject;

// A 64th of a second is exact in binary, so sums of frames carry no rounding: 96 frames make
// exactly 1.5 s. Timed expectations can therefore be counted in whole frames.
constexpr double kFrame = 1.0 / 64;

class ArrowScriptTest : public SceneTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& s) {
            car = &s.CreateObject("Car");
            arrow = &car->CreateChild("Arrow");
            // The arrow sits at height 1, and the targets it is turned to are placed at the same
            // height. The expected directions are therefore level, with no vertical part.
            arrow->transform().localPosition = {0, 1, 0};
            script = &arrow->AddComponent<ArrowScript>();
            target = &s.CreateObject("Point1");
        });
    }
    GameObject* car = nullptr;
    GameObject* arrow = nullptr;
    GameObject* target = nullptr;
    ArrowScript* script = nullptr;
};

TEST_F(ArrowScriptTest, TurnsItsForwardTowardTheTargetEveryFrame) {
    script->Target = target;
    target->transform().SetPosition({10, 1, 0});
    engine.Frame(kFrame);
    const glm::vec3 f = arrow->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);

    // The car turns under it; the arrow keeps pointing at the point.
    car->transform().SetEulerAngles({0, 70, 0});
    target->transform().SetPosition({0, 1, -5});
    engine.Frame(kFrame);
    EXPECT_NEAR(arrow->transform().forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(arrow->transform().up().y, 1.0f, 1e-5f);
}

TEST_F(ArrowScriptTest, WithoutTargetKeepsItsDirectionRelativeToTheCar) {
    script->Target = target;
    target->transform().SetPosition({10, 1, 0});
    engine.Frame(kFrame);
    const glm::quat relative = arrow->transform().localRotation;

    // From here the car turns but the arrow's local rotation must stay bit for bit the same, hence
    // the exact comparison. In the world the arrow then swings round with the car.
    script->Target = nullptr;
    car->transform().SetEulerAngles({0, 90, 0});
    engine.Frame(kFrame);
    EXPECT_EQ(arrow->transform().localRotation, relative);

    // A destroyed target reads empty too.
    script->Target = target;
    engine.DestroyImmediate(*target);
    engine.Frame(kFrame);
    EXPECT_EQ(arrow->transform().localRotation, relative);
}

class TutorialTextsTest : public SceneTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& s) {
            hint = &s.CreateObject("Hint");
            texts = &hint->AddComponent<TutorialTexts>();
            next = &s.CreateObject("NextHint");
            // The next hint starts hidden, so a test can tell when the delay has switched it on.
            next->SetActive(false);
            texts->NextText = next;
            player = &s.CreateObject("Car");
            player->SetTag("Player");
            other = &s.CreateObject("Traffic");
            other->SetTag("Traffic");
        });
        engine.Frame(kFrame);
    }
    GameObject* hint = nullptr;
    GameObject* next = nullptr;
    GameObject* player = nullptr;
    GameObject* other = nullptr;
    TutorialTexts* texts = nullptr;
};

TEST_F(TutorialTextsTest, OnlyThePlayersCarDrivesAHintAway) {
    texts->OnTriggerEnter(*other);
    EXPECT_TRUE(hint->activeSelf());
    texts->OnTriggerEnter(*player);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(TutorialTextsTest, NextHintAppearsAfterTheGivenGameTimeEvenOnceThisOneIsGone) {
    texts->EnableNextText(1.5f);
    // The player's car deactivates this hint straight away, while most of the 1.5 s is still to
    // run. The delay has to outlive the object that started it.
    texts->OnTriggerEnter(*player);
    Frames(95, kFrame);  // 1.484 s
    EXPECT_FALSE(next->activeSelf());
    // At time scale 0 these 200 frames must add nothing to the delay, so the wait is measured in
    // scaled game time.
    engine.time().SetTimeScale(0);
    Frames(200, kFrame);
    EXPECT_FALSE(next->activeSelf());
    engine.time().SetTimeScale(1);
    // Together with the first 95 frames this makes 97/64 = 1.516 s, just past the 1.5 s asked for.
    Frames(2, kFrame);
    EXPECT_TRUE(next->activeSelf());
}

}  // namespace
}  // namespace game::testing
