#pragma once
// UiSystem: lays the UI trees out for the current screen size, hit-tests pointers against them and
// sends pointer events (clicks, drags, the wheel) to the widgets; moves the focus by keyboard and
// gamepad. Input comes from the input state the platform fills, pointer presses and releases in
// the order they came, or from Inject* in tests. Several pointers at once each keep their own
// target. A pointer still held when a scene load takes its target away (or before the scene's
// controls existed) presses what lies under it in the next scene on that scene's first frame, so
// a pedal held through a restart, or pressed while the level loads, is not lost.
//
// Each frame (BeforeUpdate): pointers (down, moves, up), the mouse wheel, then navigation:
//   arrows, the d-pad    move the focus to the neighbour in that direction (focus_navigation.h)
//   Tab / Shift+Tab      the next / previous item in layout order
//   Enter, gamepad A     submit the focused item      Esc, gamepad B   the screen's back calls
//   the left stick       pushed past stickPress, acts as the d-pad in its direction
// A direction held (key, d-pad or stick) moves the focus again after repeatDelay_s, then every
// repeatInterval_s, on the unscaled clock, so menus over a paused game repeat too.
// Navigation acts on the front-most Screen (ui_screen.h); while a ModalLayer is open, only on its
// front panel, and pointer presses outside that panel are swallowed.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace engine::input {
class InputState;
}

namespace engine::ui {

class ModalLayer;

class ScrollArea;

// One laid-out element, in draw order.
struct LaidOutElement {
    GameObject* object;
    Rect rect;     // screen pixels
    Rect clip;     // what the scroll viewports around it leave visible (the screen if none)
    float scale;   // canvas scale: reference pixels -> screen pixels
    Image* image;  // may be null
    Text* text;    // may be null
    Selectable* selectable;  // may be null
    ScrollArea* scroller;    // the innermost scroll area it lies in, or null
    bool modal;              // under an open modal layer
    bool visible() const { return rect.Overlaps(clip); }
};

enum class NavCommand { Up, Down, Left, Right, Next, Previous, Submit, Back };

class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(const input::InputState* input = nullptr) : input_(input) {}

    void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }
    glm::vec2 screenSize() const { return screen_; }

    // ---- Layout
    // Every active element of every canvas, back to front.
    std::vector<LaidOutElement> Layout(Engine& engine) const;
    // The screen rectangle of one object with a UiRect (empty rect when it isn't under an active
    // canvas).
    Rect RectOf(Engine& engine, const GameObject& object) const;
    // The front-most element under `position` that takes pointer hits, inside its clip; while a
    // modal layer is open, only its elements count.
    GameObject* HitTest(Engine& engine, glm::vec2 position) const;
    // True while a modal layer is open, and for the rest of a frame whose keys reached one (Esc
    // that closed a panel): code that reads the keyboard or gamepad itself (shortcuts) should
    // leave them alone.
    bool ModalOpen(Engine& engine) const;
    // Enabled modal layers enter and leave this list themselves (ui_screen.h).
    void AddModalLayer(ModalLayer& layer);
    void RemoveModalLayer(ModalLayer& layer);

    // ---- Input (tests and replays; the frame's input state does the same through BeforeUpdate)
    void InjectPointerDown(Engine& engine, int pointerId, glm::vec2 position);
    void InjectPointerMove(Engine& engine, int pointerId, glm::vec2 position);
    void InjectPointerUp(Engine& engine, int pointerId, glm::vec2 position);
    void InjectWheel(Engine& engine, glm::vec2 position, glm::vec2 notches);
    void InjectNavigation(Engine& engine, NavCommand command);

    // ---- Presses
    // Pointer presses (mouse clicks and touches) since the UI system began: 0 until the player
    // first touched the screen.
    int pointerPresses() const { return pointerPresses_; }
    // Runs at every pointer press before it is hit-tested (something hidden until the first touch
    // can show itself and take that very press). Returns an id for RemovePressListener.
    int AddPressListener(std::function<void()> listener);
    void RemovePressListener(int id);

    // ---- Focus
    Selectable* focused() const { return focused_.Get(); }
    // The focus ring shows after keyboard or gamepad use and hides after a pointer press.
    bool focusVisible() const { return focusVisible_; }
    // Focuses `selectable` (nullptr: nothing) and scrolls it into view. Each open screen and modal
    // panel remembers the item it last focused: when the focus goes away with a panel that closes,
    // it comes back to what the screen in front then had (the button that opened the panel). A
    // screen that closed starts afresh.
    void SetFocus(Engine& engine, Selectable* selectable);

    // A held pointer that travels this far (screen pixels) inside a scroll area scrolls instead of
    // clicking.
    float dragThreshold_px = 10.0f;
    // Held-direction repeat (seconds of unscaled time).
    float repeatDelay_s = 0.4f;
    float repeatInterval_s = 0.1f;
    // The stick (0..1 past the dead zone) presses a direction beyond stickPress and lets go only
    // below stickRelease, so a stick resting near the threshold doesn't chatter.
    float stickPress = 0.5f;
    float stickRelease = 0.35f;

    void BeforeUpdate(Engine& engine) override;
    void AfterLateUpdate(Engine& engine) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;

  private:
    struct PointerTrack {
        Handle<GameObject> target;  // took the press; empty once the press turned into a scroll
        Handle<ScrollArea> scroller;
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        float scale = 1.0f;
        bool takesDrag = false;
        bool scrolling = false;
    };
    // The pointer's target hears its release; with `mayClick`, a release over it also clicks it.
    void Release(Engine& engine, int pointerId, glm::vec2 position, bool mayClick);
    // Presses again, in the loaded scene, the pointers held through the last scene load.
    void PressCarriedPointers(Engine& engine);
    void ReadPointers(Engine& engine);
    void ReadNavigation(Engine& engine);
    // The direction the left stick of any pad holds, with hysteresis.
    void ReadStick();
    // Repeats the held direction; `pressed` is a direction pressed this frame (it restarts the
    // wait), `held` the one held now.
    void RepeatHeld(Engine& engine, std::optional<NavCommand> pressed,
                    std::optional<NavCommand> held);
    void Navigate(Engine& engine, NavCommand command);
    // Where each navigation root's focus was last; roots that are gone are dropped as others come.
    void RememberFocus(Selectable& selectable);
    Selectable* RememberedFocus(const GameObject& root) const;
    // When the focused item was hidden or destroyed: the focus goes to what the screen now in
    // front last had focused, or to nothing (the next key then shows where it starts).
    void RestoreLostFocus(Engine& engine);

    const input::InputState* input_;
    glm::vec2 screen_{1280.0f, 720.0f};
    std::map<int, PointerTrack> pointers_;  // pointer id -> its press
    std::map<int, glm::vec2> carried_;      // pointer id -> position, held through a scene load
    Handle<Selectable> focused_;
    bool focusVisible_ = false;
    bool hasFocus_ = false;  // focused_ was set: an empty handle then means the item was destroyed
    std::vector<std::pair<Handle<GameObject>, Handle<Selectable>>> focusByRoot_;
    std::vector<ModalLayer*> modalLayers_;  // the enabled ones; few, so a plain list
    bool AnyModalOpen() const;
    bool modalHeldKeys_ = false;  // a modal layer was open when this frame's keys were read
    int pointerPresses_ = 0;
    std::vector<std::pair<int, std::function<void()>>> pressListeners_;
    int nextPressListener_ = 1;
    std::optional<NavCommand> stick_;      // the direction the stick is pushed, if any
    std::optional<NavCommand> repeating_;  // the direction held, and since when
    float heldFor_s_ = 0.0f;
    float nextRepeat_s_ = 0.0f;
};

}  // namespace engine::ui
