// The on-screen pedals played as a hand plays them: one mouse pointer through the input state, the
// real "GamePlay" scene of easy level 0, frames of 1/60 s.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"
#include "game/content_paths.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/car_controller.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kMouse = engine::input::kMousePointer;

const GameContent& Content() {
    static const GameContent content = LoadGameContent(DefaultContentDir());
    return content;
}

class HandControlsTest : public ::testing::Test {
protected:
    HandControlsTest() {
        engine::log::SetQuiet(true);
        engine::EngineDef def;
        def.time.fixedDeltaTime = 0.0334f;
        engine = std::make_unique<engine::Engine>(def);
        ui = &AddSimulationSystems(*engine, &input);
        AddGameplayScenes(*engine, Content(), {});
        OpenProgressStore(*engine, Content().tables);
        PrepareLevelStart(*engine, {LevelListKind::Easy, 0});
        engine->LoadSceneNow(kGamePlayScene);
        gas = Centre("HudCanvas/Gas");
        brake = Centre("HudCanvas/Brake");
    }
    ~HandControlsTest() override { engine::log::SetQuiet(false); }

    glm::vec2 Centre(const char* name) {
        const engine::GameObject* o = engine->activeScene()->Find(name);
        EXPECT_TRUE(o) << name;
        return o ? ui->RectOf(*engine, *o).center() : glm::vec2{};
    }
    // One frame; `events` feeds the input state first, as the platform does with the frame's
    // events.
    template <class Events>
    void Frame(Events&& events) {
        input.BeginFrame();
        events();
        engine->Frame(kFrame);
    }
    void Frame() {
        Frame([] {});
    }
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }
    float Throttle() { return pkg::input::Of(*engine).GetAxisValue(pkg::input::kVertical); }
    float SpeedKmh() {
        auto* car = engine->FindObjectOfType<pkg::vehicle::CarController>();
        return car ? car->SpeedKmh() : -1.0f;
    }

    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
    engine::ui::UiSystem* ui = nullptr;
    glm::vec2 gas{}, brake{};
};

TEST_F(HandControlsTest, GasReleasedWhilePausedIsOffWhenPlayResumes) {
    Frames(0.5);
    Frame([&] { input.PointerDown(kMouse, gas.x, gas.y); });
    Frames(1.0);
    ASSERT_EQ(Throttle(), 1.0f);
    GameManager::instance->Pause();
    Frames(0.5);
    Frame([&] { input.PointerUp(kMouse, gas.x, gas.y); });
    EXPECT_EQ(Throttle(), 0.0f) << "released while paused";
    Frames(0.5);
    GameManager::instance->Resume();
    Frame();
    EXPECT_EQ(Throttle(), 0.0f);
    const float atResume = SpeedKmh();
    EXPECT_GT(atResume, 3.0f);
    Frames(2.0);
    EXPECT_EQ(Throttle(), 0.0f);
    EXPECT_LT(SpeedKmh(), atResume) << "nothing holds the throttle: the car slows";
}

// Steering keeps its smooth touch buttons: released while paused, the wheel comes back once play resumes.
TEST_F(HandControlsTest, SteeringReleasedWhilePausedCentresOnResume) {
    const glm::vec2 left = Centre("HudCanvas/SteerLeft");
    Frame([&] { input.PointerDown(kMouse, left.x, left.y); });
    Frames(0.5);
    ASSERT_EQ(pkg::input::Of(*engine).GetAxisValue(pkg::input::kHorizontal), -1.0f);
    GameManager::instance->Pause();
    Frame([&] { input.PointerUp(kMouse, left.x, left.y); });
    Frames(0.5);
    GameManager::instance->Resume();
    Frames(0.4);
    EXPECT_EQ(pkg::input::Of(*engine).GetAxisValue(pkg::input::kHorizontal), 0.0f);
}

TEST_F(HandControlsTest, GasThenBrakeWithOneMouseLetsTheGasGoInTheSameFrame) {
    Frames(0.5);
    Frame([&] { input.PointerDown(kMouse, gas.x, gas.y); });
    Frames(1.5);
    const float atBrake = SpeedKmh();
    EXPECT_GT(atBrake, 5.0f);
    // The button leaves GAS and goes down on BRAKE before the next frame sees either.
    Frame([&] {
        input.PointerUp(kMouse, gas.x, gas.y);
        input.PointerMove(kMouse, brake.x, brake.y);
        input.PointerDown(kMouse, brake.x, brake.y);
    });
    EXPECT_EQ(Throttle(), 0.0f);
    Frame();
    EXPECT_TRUE(pkg::input::Of(*engine).GetButtonHeld(pkg::input::kBrake));
    Frames(1.0);
    EXPECT_LT(SpeedKmh(), 0.5f * atBrake);
    Frame([&] { input.PointerUp(kMouse, brake.x, brake.y); });
    Frame();
    EXPECT_FALSE(pkg::input::Of(*engine).GetButtonHeld(pkg::input::kBrake));
    EXPECT_EQ(Throttle(), 0.0f);
}

// A restart (or the first load) with the mouse already on GAS: the press comes on the frame whose
// end loads the level, or on one of its first frames.
TEST_F(HandControlsTest, GasPressedAtTheFirstFramesOfALevelDrives) {
    for (int pressAtFrame : {0, 1, 2}) {
        SCOPED_TRACE("press at frame " + std::to_string(pressAtFrame) + " of the level");
        GameManager::instance->Restart();  // loads at the end of the next frame
        for (int frame = 0; frame <= pressAtFrame; ++frame)
            Frame([&] {
                if (frame == pressAtFrame) input.PointerDown(kMouse, gas.x, gas.y);
            });
        Frames(1.5);
        EXPECT_EQ(Throttle(), 1.0f);
        EXPECT_GT(SpeedKmh(), 5.0f);
        Frame([&] { input.PointerUp(kMouse, gas.x, gas.y); });
        EXPECT_EQ(Throttle(), 0.0f);
    }
}

}  // namespace
}  // namespace game
