/*
 * Turns a stream of device events into per-frame state that can be queried at any point in the
 * frame. Each feeding call changes a held flag and, only when that flag really flips, records a
 * pressed or released edge; the queries just read these flags. BeginFrame wipes the edges but
 * leaves held flags alone, so it must run before the frame's events, or their edges are lost. A
 * press and release within one frame leave both edges set with the held flag off, so quick taps
 * still show.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

namespace engine::input {
namespace {

bool IsTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

// Gives -1 for Unknown and out-of-range keys; Press, Release and Find all rely on it to stay
// inside the tables.
int KeyIndex(Key key) {
    const int i = static_cast<int>(key);
    return (key == Key::Unknown || i >= kKeyCount) ? -1 : i;
}

int ButtonIndex(GamepadButton button) {
    const int i = static_cast<int>(button);
    return i < kGamepadButtonCount ? i : -1;
}

int AxisIndex(GamepadAxis axis) {
    const int i = static_cast<int>(axis);
    return i < kGamepadAxisCount ? i : -1;
}

}  // namespace

// With a dead zone of 0.15, 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. Output starts from 0 at the
// zone's edge, so there is no jump there, and the sign is put back at the end.
float ApplyDeadZone(float value, float dead_zone) {
    const float magnitude = std::fabs(value);
    if (!(magnitude > dead_zone)) return 0.0f;  // also catches NaN
    const float scaled = std::min((magnitude - dead_zone) / (1.0f - dead_zone), 1.0f);
    return value < 0 ? -scaled : scaled;
}

InputState::InputState(InputStateDef def) : def_(def) {
    // Goes through the setter so that a value from the def is clamped too.
    SetGamepadDeadZone(def.gamepad_dead_zone);
    pointers_.push_back(PointerState{});  // the mouse is always there
}

void InputState::SetGamepadDeadZone(float dead_zone) {
    // The 0.95 cap keeps the divisor 1 - dead_zone in ApplyDeadZone well above 0.
    def_.gamepad_dead_zone = std::clamp(dead_zone, 0.0f, 0.95f);
}

// ---- Frame

void InputState::BeginFrame() {
    for (KeyTable* table : {&keys_, &labels_})
        for (KeyState& k : *table) k.pressed = k.released = false;
    // Tests the held flag, not the released edge, so a touch that went up last frame stayed listed
    // for that whole frame and goes now. The mouse entry stays even with no button down.
    std::erase_if(pointers_, [](const PointerState& p) { return p.id != kMousePointer && !p.down; });
    for (PointerState& p : pointers_) p.pressed = p.released = false;
    pointer_edges_.clear();
    for (GamepadState& pad : pads_) {
        pad.pressed.fill(false);
        pad.released.fill(false);
    }
    text_.clear();
    wheel_x_ = wheel_y_ = 0;
}

void InputState::WheelMoved(float dx_notches, float dy_notches) {
    wheel_x_ += dx_notches;
    wheel_y_ += dy_notches;
}

// Leaves released edges behind just as real events would, so call it after BeginFrame for this
// frame's readers to see them. A key-up that does arrive later finds the key already up and adds
// no second edge.
void InputState::ReleaseAll() {
    for (KeyTable* table : {&keys_, &labels_}) {
        for (KeyState& k : *table) {
            if (k.down) k.released = true;
            k.down = false;
        }
    }
    for (PointerState& p : pointers_) {
        if (p.down) {
            p.released = true;
            pointer_edges_.push_back({p.id, p.x_px, p.y_px, false});
        }
        p.down = false;
    }
    for (GamepadState& pad : pads_) {
        for (int b = 0; b < kGamepadButtonCount; ++b) {
            if (pad.down[b]) pad.released[b] = true;
            pad.down[b] = false;
        }
    }
}

// ---- Keyboard

void InputState::Press(KeyTable& table, Key key) {
    const int i = KeyIndex(key);
    // Key repeat sends more downs while a key is held; leaving here keeps them from making new
    // pressed edges.
    if (i < 0 || table[i].down) return;
    table[i].down = true;
    table[i].pressed = true;
}

void InputState::Release(KeyTable& table, Key key) {
    const int i = KeyIndex(key);
    if (i < 0 || !table[i].down) return;
    table[i].down = false;
    table[i].released = true;
}

const InputState::KeyState* InputState::Find(const KeyTable& table, Key key) {
    const int i = KeyIndex(key);
    return i >= 0 ? &table[i] : nullptr;
}

// The two tables are filled independently, so a key whose label is Unknown still counts by its
// place, and the other way round.
void InputState::KeyDown(Key position, Key label) {
    Press(keys_, position);
    Press(labels_, label);
}

void InputState::KeyUp(Key position, Key label) {
    Release(keys_, position);
    Release(labels_, label);
}

bool InputState::KeyHeld(Key key) const {
    const KeyState* k = Find(keys_, key);
    return k && k->down;
}

bool InputState::KeyPressed(Key key) const {
    const KeyState* k = Find(keys_, key);
    return k && k->pressed;
}

bool InputState::KeyReleased(Key key) const {
    const KeyState* k = Find(keys_, key);
    return k && k->released;
}

bool InputState::KeyLabelHeld(Key key) const {
    const KeyState* k = Find(labels_, key);
    return k && k->down;
}

bool InputState::KeyLabelPressed(Key key) const {
    const KeyState* k = Find(labels_, key);
    return k && k->pressed;
}

bool InputState::KeyLabelReleased(Key key) const {
    const KeyState* k = Find(labels_, key);
    return k && k->released;
}

// ---- Pointers

PointerState* InputState::FindPointer(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const PointerState* InputState::Pointer(int id) const {
    for (const PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// A second down for a held pointer only moves it. Adding a touch can move the vector's storage, so
// pointers got earlier from Pointer() must not be kept across this call.
void InputState::PointerDown(int id, float x_px, float y_px) {
    if (id < 0) return;
    PointerState* p = FindPointer(id);
    if (!p) {
        // Kept sorted by id so iteration order does not depend on event order.
        auto at = std::find_if(pointers_.begin(), pointers_.end(),
                               [id](const PointerState& q) { return q.id > id; });
        // Inserting before the first larger id keeps the order: 3 added to 0, 2, 5 lands before
        // the 5. The address must come from insert, since the storage may have moved.
        p = &*pointers_.insert(at, PointerState{.id = id});
    }
    p->x_px = x_px;
    p->y_px = y_px;
    if (!p->down) {
        p->down = true;
        p->pressed = true;
        pointer_edges_.push_back({id, x_px, y_px, true});
    }
}

void InputState::PointerMove(int id, float x_px, float y_px) {
    if (PointerState* p = FindPointer(id)) {
        p->x_px = x_px;
        p->y_px = y_px;
    }
}

// An up for an unlisted id is ignored, and one for a pointer not held updates the position without
// an edge. The entry itself stays until the next BeginFrame so readers can see the release.
void InputState::PointerUp(int id, float x_px, float y_px) {
    PointerState* p = FindPointer(id);
    if (!p) return;
    p->x_px = x_px;
    p->y_px = y_px;
    if (p->down) {
        p->down = false;
        p->released = true;
        pointer_edges_.push_back({id, x_px, y_px, false});
    }
}

// ---- Gamepads

GamepadState* InputState::Pad(int pad) {
    return (pad >= 0 && pad < kMaxGamepads) ? &pads_[pad] : nullptr;
}

const GamepadState* InputState::Gamepad(int pad) const {
    return (pad >= 0 && pad < kMaxGamepads) ? &pads_[pad] : nullptr;
}

// Starts from a blank state, so nothing held or deflected carries over from an earlier connection.
void InputState::GamepadConnected(int pad) {
    if (GamepadState* p = Pad(pad)) *p = GamepadState{.connected = true};
}

// Clears held buttons without setting released edges; code waiting for a release should check the
// connection as well.
void InputState::GamepadDisconnected(int pad) {
    if (GamepadState* p = Pad(pad)) *p = GamepadState{};
}

void InputState::GamepadAxisMoved(int pad, GamepadAxis axis, float value) {
    GamepadState* p = Pad(pad);
    const int i = AxisIndex(axis);
    // NaN has to be dropped here because clamp would let it through; the axis then keeps its last
    // value.
    if (!p || !p->connected || i < 0 || std::isnan(value)) return;
    // Stored before the dead zone, so a changed setting applies to a stick already held over.
    p->raw_axes[i] = std::clamp(value, IsTrigger(axis) ? 0.0f : -1.0f, 1.0f);
}

void InputState::GamepadButtonDown(int pad, GamepadButton button) {
    GamepadState* p = Pad(pad);
    const int i = ButtonIndex(button);
    if (!p || !p->connected || i < 0 || p->down[i]) return;
    p->down[i] = true;
    p->pressed[i] = true;
}

void InputState::GamepadButtonUp(int pad, GamepadButton button) {
    GamepadState* p = Pad(pad);
    const int i = ButtonIndex(button);
    if (!p || !p->connected || i < 0 || !p->down[i]) return;
    p->down[i] = false;
    p->released[i] = true;
}

bool InputState::GamepadIsConnected(int pad) const {
    const GamepadState* p = Gamepad(pad);
    return p && p->connected;
}

float InputState::GamepadAxisValue(int pad, GamepadAxis axis) const {
    const GamepadState* p = Gamepad(pad);
    const int i = AxisIndex(axis);
    if (!p || !p->connected || i < 0) return 0.0f;
    return ApplyDeadZone(p->raw_axes[i], def_.gamepad_dead_zone);
}

// Needs no connected check: a disconnect blanks the pad, and button events for an unconnected pad
// are dropped, so its flags are all false.
bool InputState::GamepadButtonHeld(int pad, GamepadButton button) const {
    const GamepadState* p = Gamepad(pad);
    const int i = ButtonIndex(button);
    return p && i >= 0 && p->down[i];
}

bool InputState::GamepadButtonPressed(int pad, GamepadButton button) const {
    const GamepadState* p = Gamepad(pad);
    const int i = ButtonIndex(button);
    return p && i >= 0 && p->pressed[i];
}

bool InputState::GamepadButtonReleased(int pad, GamepadButton button) const {
    const GamepadState* p = Gamepad(pad);
    const int i = ButtonIndex(button);
    return p && i >= 0 && p->released[i];
}

// ---- Text

void InputState::TextTyped(std::string_view utf8) { text_.append(utf8); }

}  // namespace engine::input
