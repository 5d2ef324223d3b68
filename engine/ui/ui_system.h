#pragma once
// UiSystem: lays the UI trees out for the current screen size, hit-tests pointers against them and
// sends pointer events (and button clicks) to the widgets. Pointer events come from the input state
// the platform fills, in the order they came, or from Inject* in tests. Several pointers at once
// each keep their own target. A pointer still held when a scene load takes its target away (or
// before the scene's controls existed) presses what lies under it in the next scene on that scene's
// first frame, so a pedal held through a restart, or pressed while the level loads, is not lost.

#include <map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace engine::input {
class InputState;
}

namespace engine::ui {

// One laid-out element, in draw order.
struct LaidOutElement {
    GameObject* object;
    Rect rect;     // screen pixels
    float scale;   // canvas scale: reference pixels -> screen pixels
    Image* image;  // may be null
    Text* text;    // may be null
    Button* button;
};

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(const input::InputState* input = nullptr) : input_(input) {}

    void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }
    glm::vec2 screenSize() const { return screen_; }

    // Every active element of every canvas, back to front.
    std::vector<LaidOutElement> Layout(Engine& engine) const;
    // The screen rectangle of one object with a UiRect (empty rect when it isn't under an active canvas).
    Rect RectOf(Engine& engine, const GameObject& object) const;
    // The front-most element under `position` that takes pointer hits.
    GameObject* HitTest(Engine& engine, glm::vec2 position) const;

    // Test and replay entry points; the frame's input state does the same through BeforeUpdate.
    void InjectPointerDown(Engine& engine, int pointerId, glm::vec2 position);
    void InjectPointerUp(Engine& engine, int pointerId, glm::vec2 position);

    void BeforeUpdate(Engine& engine) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;

private:
    struct Press {
        Handle<GameObject> target;  // the object that took the press
        glm::vec2 at{0.0f};         // where the pointer last was
    };
    // The pointer's target hears its release; with `mayClick`, a release over it also clicks it.
    void Release(Engine& engine, int pointerId, glm::vec2 position, bool mayClick);
    // Presses again, in the loaded scene, the pointers held through the last scene load.
    void PressCarriedPointers(Engine& engine);

    const input::InputState* input_;
    glm::vec2 screen_{1280.0f, 720.0f};
    std::map<int, Press> pressed_;      // pointer id -> its press
    std::map<int, glm::vec2> carried_;  // pointer id -> position, held through a scene load
};

}  // namespace engine::ui
