/*
 * Combines on-screen controls with keyboard and gamepad once per Update. Each bound axis ramps its
 * keys and merges in the strongest gamepad input, then matched axes copy the result of the binding
 * with their name; buttons fold level, tap and hardware into one set of edges. Button states and
 * hardware values then stay fixed until the next Update, while an on-screen axis value counts as
 * soon as it is set. Controls and bindings are joined by name at each Update, so an axis may be
 * registered before or after its binding is set.
 */
#include "packages/input/virtual_input.h"

#include <cmath>

#include "engine/log/log.h"

namespace pkg::input {
namespace {

using engine::input::InputState;
using engine::input::kMaxGamepads;

// Whichever has the larger magnitude; a tie keeps a.
float Stronger(float a, float b) {
    // Comparing magnitudes keeps the sign of the winner: 0.4 and -0.7 give -0.7.
    return std::fabs(b) > std::fabs(a) ? b : a;
}

bool AnyKeyHeld(const InputState& in, const std::vector<Key>& keys) {
    for (Key k : keys)
        if (in.KeyHeld(k)) return true;
    return false;
}

bool AnyKeyPressed(const InputState& in, const std::vector<Key>& keys) {
    for (Key k : keys)
        if (in.KeyPressed(k)) return true;
    return false;
}

float PadValue(const InputState& in, const AxisBinding& b) {
    float value = 0;
    for (int pad = 0; pad < kMaxGamepads; ++pad) {
        if (!in.GamepadIsConnected(pad)) continue;
        for (const PadAxisSource& s : b.pad_axes) {
            // A missing side counts as 0, so a source with only a negative axis reads that axis
            // with its sign flipped.
            const float pos = s.positive ? in.GamepadAxisValue(pad, *s.positive) : 0.0f;
            const float neg = s.negative ? in.GamepadAxisValue(pad, *s.negative) : 0.0f;
            value = Stronger(value, pos - neg);
        }
        for (const PadButtonSource& s : b.pad_buttons) {
            const bool pos = s.positive && in.GamepadButtonHeld(pad, *s.positive);
            const bool neg = s.negative && in.GamepadButtonHeld(pad, *s.negative);
            // Both buttons held cancel out to 0.
            value = Stronger(value, float(pos) - float(neg));
        }
    }
    return value;
}

struct HardwareButton {
    bool held = false;
    bool pressed = false;
};

// Held and pressed are gathered separately, because Update treats a press without a hold as a tap.
HardwareButton ReadButton(const InputState& in, const ButtonBinding& b) {
    HardwareButton hw{AnyKeyHeld(in, b.keys), AnyKeyPressed(in, b.keys)};
    for (int pad = 0; pad < kMaxGamepads; ++pad) {
        if (!in.GamepadIsConnected(pad)) continue;
        for (GamepadButton button : b.pad_buttons) {
            hw.held = hw.held || in.GamepadButtonHeld(pad, button);
            hw.pressed = hw.pressed || in.GamepadButtonPressed(pad, button);
        }
    }
    return hw;
}

void Refused(std::string_view kind, const std::string& name) {
    engine::log::Warn("input", std::string(kind) + " \"" + name +
                                   "\" is already registered; the new one is refused (remove the "
                                   "old one first, or reuse it through Get)");
}

}  // namespace

VirtualInput::VirtualInput(VirtualInputDef def) : def_(std::move(def)) {
    // Each axis binding moves into axis_hardware_, next to the ramp state it needs between frames.
    // Button bindings stay in def_, as they carry no such state.
    for (AxisBinding& b : def_.axis_bindings) axis_hardware_.push_back({std::move(b)});
    def_.axis_bindings.clear();
}

// ---- Frame

void VirtualInput::Update(const InputState& input, float dt_s) {
    for (AxisHardware& hw : axis_hardware_) {
        // Keys held on both sides give 1 - 1 = 0, so the axis falls back to the middle at the
        // gravity rate.
        const float target = float(AnyKeyHeld(input, hw.binding.positive_keys)) -
                             float(AnyKeyHeld(input, hw.binding.negative_keys));
        // The ramp is stored apart from the combined value. Otherwise a gamepad push would become
        // the starting point of the keyboard ramp and linger after the stick is let go.
        hw.key_ramp = StepKeyRamp(hw.key_ramp, target, dt_s, def_.key_ramp);
        hw.value = Stronger(hw.key_ramp, PadValue(input, hw.binding));
    }
    // This must follow the loop above, so that axes copy this frame's values and not the last
    // frame's.
    axes_.ForEach([&](VirtualAxis& axis) {
        // An unmatched axis, or one whose name is no longer bound, is set to 0 here, so no old
        // hardware value stays behind.
        const AxisHardware* hw = axis.match_ ? FindAxisHardware(axis.name_) : nullptr;
        axis.hardware_ = hw ? hw->value : 0.0f;
    });
    buttons_.ForEach([&](VirtualButton& button) {
        const ButtonBinding* binding = button.match_ ? FindButtonBinding(button.name_) : nullptr;
        const HardwareButton hw = binding ? ReadButton(input, *binding) : HardwareButton{};
        // Both edges compare with the state of the previous Update, so it is saved before held_ is
        // overwritten.
        const bool was_held = button.held_;
        const bool tapped = button.on_screen_tapped_ || hw.pressed;
        button.held_ = button.on_screen_down_ || hw.held;
        // A tap that began and ended since the last Update leaves held false but sets pressed and
        // released together for this one frame. A button that stays down gets pressed only in the
        // first Update, because was_held is true from then on.
        button.pressed_ = (!was_held && (button.held_ || tapped));
        button.released_ = (was_held && !button.held_) || (tapped && !button.held_);
        // Cleared only after the edges are worked out, so each tap is counted by one Update.
        button.on_screen_tapped_ = false;
    });
}

void VirtualInput::Update(float dt_s) {
    // A default InputState stands in for the hardware, so button edges are settled by the same
    // code as with real input.
    static const InputState kNoHardware;
    Update(kNoHardware, dt_s);
}

// ---- Axes

VirtualAxis VirtualInput::CreateAxis(std::string name, bool match_with_input_manager) {
    return VirtualAxis(std::move(name), match_with_input_manager);
}

AxisHandle VirtualInput::RegisterAxis(VirtualAxis axis) {
    // The check comes before the move because the warning still needs the name. A refused axis is
    // destroyed with the parameter, and the registered one stays as it is.
    if (AxisExists(axis.name())) {
        Refused("an axis named", axis.name());
        return {};
    }
    return axes_.Add(std::move(axis));
}

bool VirtualInput::AxisExists(std::string_view name) const {
    return axes_.Find(name) != nullptr;
}

VirtualAxis* VirtualInput::GetAxis(std::string_view name) const {
    return axes_.Find(name);
}

VirtualAxis* VirtualInput::GetAxis(AxisHandle handle) const {
    return axes_.Find(handle);
}

float VirtualInput::GetAxisValue(std::string_view name) const {
    const VirtualAxis* axis = axes_.Find(name);
    return axis ? axis->Value() : 0.0f;
}

bool VirtualInput::RemoveAxis(std::string_view name) {
    return axes_.Remove(axes_.Find(name));
}

bool VirtualInput::RemoveAxis(AxisHandle handle) {
    return axes_.Remove(axes_.Find(handle));
}

float VirtualInput::HardwareAxisValue(std::string_view name) const {
    const AxisHardware* hw = FindAxisHardware(name);
    return hw ? hw->value : 0.0f;
}

// The new list is built beside the old one, because the ramp state to carry over is looked up in
// the old one by name. A name that was not bound before starts at 0.
void VirtualInput::SetAxisBindings(std::vector<AxisBinding> bindings) {
    std::vector<AxisHardware> next;
    for (AxisBinding& b : bindings) {
        // This lookup must come before b is moved from, as the move may empty its name.
        const AxisHardware* before = FindAxisHardware(b.name);
        next.push_back({std::move(b), before ? before->key_ramp : 0.0f, before ? before->value : 0.0f});
    }
    // Pointers returned earlier by AxisBindingOf point into the old list and must not be used
    // after this.
    axis_hardware_ = std::move(next);
}

const AxisBinding* VirtualInput::AxisBindingOf(std::string_view name) const {
    const AxisHardware* hw = FindAxisHardware(name);
    return hw ? &hw->binding : nullptr;
}

// ---- Buttons

VirtualButton VirtualInput::CreateButton(std::string name, bool match_with_input_manager) {
    return VirtualButton(std::move(name), match_with_input_manager);
}

ButtonHandle VirtualInput::RegisterButton(VirtualButton button) {
    if (ButtonExists(button.name())) {
        Refused("a button named", button.name());
        return {};
    }
    return buttons_.Add(std::move(button));
}

bool VirtualInput::ButtonExists(std::string_view name) const {
    return buttons_.Find(name) != nullptr;
}

VirtualButton* VirtualInput::GetButton(std::string_view name) const {
    return buttons_.Find(name);
}

VirtualButton* VirtualInput::GetButton(ButtonHandle handle) const {
    return buttons_.Find(handle);
}

bool VirtualInput::GetButtonHeld(std::string_view name) const {
    const VirtualButton* b = buttons_.Find(name);
    return b && b->Held();
}

bool VirtualInput::GetButtonPressed(std::string_view name) const {
    const VirtualButton* b = buttons_.Find(name);
    return b && b->Pressed();
}

bool VirtualInput::GetButtonReleased(std::string_view name) const {
    const VirtualButton* b = buttons_.Find(name);
    return b && b->Released();
}

void VirtualInput::SetButtonDown(std::string_view name) {
    if (VirtualButton* b = buttons_.Find(name)) b->SetDown();
}

void VirtualInput::SetButtonUp(std::string_view name) {
    if (VirtualButton* b = buttons_.Find(name)) b->SetUp();
}

bool VirtualInput::RemoveButton(std::string_view name) {
    return buttons_.Remove(buttons_.Find(name));
}

bool VirtualInput::RemoveButton(ButtonHandle handle) {
    return buttons_.Remove(buttons_.Find(handle));
}

// ---- Setup

void VirtualInput::RegisterStandardControls() {
    // The controls are created matched so that they follow the bindings of the same names.
    // Checking first keeps a control that on-screen code has already registered, and lets this run
    // twice without the warning RegisterAxis would log.
    for (const char* name : {kHorizontal, kVertical})
        if (!AxisExists(name)) RegisterAxis(CreateAxis(name, true));
    for (const char* name : {kBrake, kHandbrake})
        if (!ButtonExists(name)) RegisterButton(CreateButton(name, true));
}

const VirtualInput::AxisHardware* VirtualInput::FindAxisHardware(std::string_view name) const {
    // When two bindings share a name, the first one is used.
    for (const AxisHardware& hw : axis_hardware_)
        if (hw.binding.name == name) return &hw;
    return nullptr;
}

const ButtonBinding* VirtualInput::FindButtonBinding(std::string_view name) const {
    for (const ButtonBinding& b : def_.button_bindings)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace pkg::input
