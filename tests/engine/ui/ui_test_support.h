#pragma once
// A small engine with a UI system and one scene built by the test, for the widget tests.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine::ui::uitest {

class UiFixture {
  public:
    UiFixture() : ui(engine.AddSystem(std::make_unique<UiSystem>(&input))) {
        ui.SetScreenSize({1280, 720});
    }

    // Loads a scene whose canvas (1280x720 reference, so one reference pixel is one screen pixel)
    // `build` fills.
    void Load(const std::function<void(Scene&, GameObject& canvas)>& build) {
        engine.AddSceneToBuild("Test", [build](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<UiRect>();
            build(scene, canvas);
        });
        engine.LoadSceneNow("Test");
    }

    // A frame in which `feed` acts on the input state, as the platform would.
    void Frame(const std::function<void(input::InputState&)>& feed = {}) {
        input.BeginFrame();
        if (feed) feed(input);
        engine.Frame(1.0 / 60);
    }
    void Key(input::Key key) {
        Frame([key](input::InputState& in) { in.KeyDown(key); });
        Frame([key](input::InputState& in) { in.KeyUp(key); });
    }
    void Pad(input::GamepadButton button) {
        Frame([button](input::InputState& in) {
            in.GamepadConnected(0);
            in.GamepadButtonDown(0, button);
        });
        Frame([button](input::InputState& in) { in.GamepadButtonUp(0, button); });
    }
    void Tap(glm::vec2 at) {
        Frame([at](input::InputState& in) { in.PointerDown(1, at.x, at.y); });
        Frame([at](input::InputState& in) { in.PointerUp(1, at.x, at.y); });
    }

    input::InputState input;  // before the engine: its UI system reads the input until the
                              // engine's scene is unloaded in its destructor
    Engine engine;
    UiSystem& ui;
};

// A child box placed by its top-left corner, in reference pixels.
inline GameObject& Box(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.AddComponent<UiRect>().Place({0, 0}, {0, 0}, at, size);
    o.AddComponent<Image>();
    return o;
}

// A button box counting its clicks into `clicks`.
inline Button& CountingButton(GameObject& parent, const std::string& name, glm::vec2 at,
                              glm::vec2 size, int& clicks) {
    Button& b = Box(parent, name, at, size).AddComponent<Button>();
    b.AddListener([&clicks] { ++clicks; });
    return b;
}

}  // namespace engine::ui::uitest
