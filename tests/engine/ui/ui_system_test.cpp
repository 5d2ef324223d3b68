/*
 * Checks how pointer presses and releases find their targets on a small canvas with a button, an
 * event recorder and a full cover. The first group of tests injects pointers straight into a
 * UiSystem held by the fixture; the second adds another UiSystem to the engine, which reads an
 * input state during engine frames. Both share the scene builder, whose run sets the button, probe
 * and cover pointers again at each load of the scene.
 */
#include "engine/ui/ui_system.h"
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Records presses and releases with their pointer ids in arrival order, so a test can compare the
// whole sequence, such as down1 then up1. The record lives in the component, so a rebuilt scene
// starts with an empty one.
class Probe : public Component, public PointerHandler {
  public:
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& e) override {
        events.push_back("down" + std::to_string(e.pointerId));
    }
    void OnPointerUp(const PointerEventData& e) override {
        events.push_back("up" + std::to_string(e.pointerId));
    }
};

class UiSystemTest : public ::testing::Test {
  protected:
    UiSystemTest() {
        ui.SetScreenSize({1280, 720});
        // The builder captures the fixture and writes its pointers, so it must not outlive it.
        // Loading the scene again replaces button, probe and cover, while clicks carries on
        // counting.
        engine.AddSceneToBuild("Hud", [this](Scene& s) {
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<UiRect>();
            GameObject& pause = canvas.CreateChild("Pause");
            // At 1280x720 this covers x 1160 to 1260 and y 20 to 120, so the tests' point (1200,
            // 60) lies on it.
            pause.AddComponent<UiRect>().Place({1, 0}, {1, 0}, {-20, 20},
                                               {100, 100});  // top-right corner
            pause.AddComponent<Image>();
            button = &pause.AddComponent<Button>();
            button->AddListener([this] { ++clicks; });
            GameObject& left = canvas.CreateChild("Left");
            // Covers x 20 to 220 and y 500 to 700 at 1280x720, which holds the tests' point (100,
            // 600).
            left.AddComponent<UiRect>().Place({0, 1}, {0, 1}, {20, -20},
                                              {200, 200});  // bottom-left
            left.AddComponent<Image>();
            probe = &left.AddComponent<Probe>();
            // Created last, so it lies above the other two once active. It starts inactive to
            // leave them reachable in the other tests.
            cover = &canvas.CreateChild("Cover");
            cover->AddComponent<UiRect>();
            cover->AddComponent<Image>();
            cover->SetActive(false);
        });
        engine.LoadSceneNow("Hud");
    }
    UiSystem ui;  // before the engine, which tells it of the scene's unloading as it goes
    Engine engine;
    Button* button = nullptr;
    Probe* probe = nullptr;
    GameObject* cover = nullptr;
    int clicks = 0;
};

TEST_F(UiSystemTest, AnchoredRectsFollowTheScreenShape) {
    EXPECT_EQ(ui.RectOf(engine, button->gameObject()).min, glm::vec2(1160, 20));
    ui.SetScreenSize({1024, 768});  // 4:3: scale 768/720
    const Rect r = ui.RectOf(engine, button->gameObject());
    // The scale follows the height here, 768/720 = 1.067, so the 20 pixel margin becomes 21.33 and
    // the right edge lands at 1002.67.
    EXPECT_NEAR(r.max.x, 1024 - 20 * 768.0f / 720, 1e-3);
    EXPECT_NEAR(r.size().x, 100 * 768.0f / 720, 1e-3);
}

TEST_F(UiSystemTest, ClickNeedsReleaseOverTheSameButton) {
    ui.InjectPointerDown(engine, 0, {1200, 60});
    EXPECT_TRUE(button->isPressed());
    ui.InjectPointerUp(engine, 0, {1200, 60});
    EXPECT_EQ(clicks, 1);
    ui.InjectPointerDown(engine, 0, {1200, 60});
    ui.InjectPointerUp(engine, 0, {600, 300});  // dragged off
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    // A button that isn't interactable ignores a complete press and release, so the count stays at
    // 1.
    ui.InjectPointerDown(engine, 0, {1200, 60});
    ui.InjectPointerUp(engine, 0, {1200, 60});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, SeveralPointersKeepTheirOwnTargets) {
    ui.InjectPointerDown(engine, 1, {100, 600});  // finger on the left control
    ui.InjectPointerDown(engine, 2, {1200, 60});  // another on pause
    // Releasing pointer 2 clicks its own button while pointer 1 is still down, and the probe hears
    // nothing of it.
    ui.InjectPointerUp(engine, 2, {1200, 60});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->events, std::vector<std::string>{"down1"});
    ui.InjectPointerUp(engine, 1,
                       {400, 100});  // released anywhere: the pressed target still hears it
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down1", "up1"}));
}

TEST_F(UiSystemTest, TopmostActiveElementTakesTheHit) {
    cover->SetActive(true);
    // The button is under this point too, but the cover takes both the hit and the press, so no
    // click is counted.
    EXPECT_EQ(ui.HitTest(engine, {1200, 60})->name(), "Cover");
    ui.InjectPointerDown(engine, 0, {1200, 60});
    ui.InjectPointerUp(engine, 0, {1200, 60});
    EXPECT_EQ(clicks, 0);
}

// The frame's pointer events through an input state, as the platform feeds them.
class UiFromInputTest : public UiSystemTest {
protected:
    UiFromInputTest() {
        engine.AddSceneToBuild("Empty", [](Scene&) {});
        // The base constructor has already loaded the scene by now. The engine owns this system
        // and runs it in its frames; the base's ui is a separate one that these tests leave alone.
        fed = &engine.AddSystem(std::make_unique<UiSystem>(&in));
        fed->SetScreenSize({1280, 720});
    }
    // The engine (the base's) outlives `in`, but its system reads `in` while the scene unloads.
    ~UiFromInputTest() override { engine.Shutdown(); }
    template <class Events>
    void Frame(Events&& events) {
        // The order matters: the input's frame is opened first, the events are put into it, and
        // only then does the engine's frame read them.
        in.BeginFrame();
        events();
        engine.Frame(1.0 / 60);
    }
    input::InputState in;
    UiSystem* fed = nullptr;
};

TEST_F(UiFromInputTest, ReleaseAndPressInOneFrameReachTheirTargetsInThatOrder) {
    Frame([&] { in.PointerDown(0, 100, 600); });
    // The same pointer id leaves the left control and presses the button within one frame. Handled
    // the other way round, the press would come while the pointer was still down on the probe, and
    // the button would not be left pressed.
    Frame([&] {
        in.PointerUp(0, 100, 600);
        in.PointerDown(0, 1200, 60);
    });
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down0", "up0"}));
    EXPECT_TRUE(button->isPressed());
    Frame([&] { in.PointerUp(0, 1200, 60); });
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFromInputTest, APointerHeldThroughASceneLoadPressesWhatIsUnderItInTheNewScene) {
    // Held on a control through a reload of its scene.
    Frame([&] { in.PointerDown(1, 100, 600); });
    // The reload runs the builder again, so probe now points at a new component with no events.
    // The down1 below is therefore a second press, made for the pointer still held.
    engine.LoadSceneNow("Hud");
    Frame([] {});
    EXPECT_EQ(probe->events, std::vector<std::string>{"down1"}) << "the new scene's control";
    Frame([&] { in.PointerUp(1, 100, 600); });
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down1", "up1"}));

    // Pressed before the scene with the controls was there.
    engine.LoadSceneNow("Empty");
    Frame([&] { in.PointerDown(0, 100, 600); });
    engine.LoadSceneNow("Hud");
    Frame([] {});
    EXPECT_EQ(probe->events, std::vector<std::string>{"down0"});

    // Released before the new scene's first frame: nothing is pressed.
    engine.LoadSceneNow("Hud");
    // Pointer 0 has been down since the empty scene. Its release arrives in the first frame after
    // the load, so the new probe gets neither a down nor an up.
    Frame([&] { in.PointerUp(0, 100, 600); });
    EXPECT_TRUE(probe->events.empty());
}

}  // namespace
