#pragma once
// VirtualInput: the registry of named virtual axes and buttons that on-screen controls set and
// car code reads, combined with the keyboard and gamepad bindings of the same names.
// One instance, owned by the game and passed to whoever needs it (no global).
//
// Per frame, after the frame's events reached the InputState:
//     virtual_input.Update(input_state, dt_s);
// then widgets call axis->Update(v) / button->SetDown(), and game code reads
// GetAxisValue("Horizontal"), GetButtonPressed("Brake").

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_state.h"
#include "packages/input/control_slots.h"
#include "packages/input/input_bindings.h"
#include "packages/input/virtual_axis.h"
#include "packages/input/virtual_button.h"

namespace pkg::input {

using AxisHandle = ControlHandle<VirtualAxis>;
using ButtonHandle = ControlHandle<VirtualButton>;

struct VirtualInputDef {
    KeyRampDef key_ramp;
    std::vector<AxisBinding> axis_bindings = DefaultAxisBindings();
    std::vector<ButtonBinding> button_bindings = DefaultButtonBindings();
};

class VirtualInput {
public:
    explicit VirtualInput(VirtualInputDef def = {});

    // ---- Frame: reads the hardware (keyboard ramp over dt_s seconds, gamepads) and settles
    // button edges. Call once per frame, after the InputState got the frame's events.
    void Update(const engine::input::InputState& input, float dt_s);
    // The same without hardware (on-screen controls only); button edges still need it each frame.
    void Update(float dt_s);

    // ---- Axes
    // A new axis, not yet registered.
    static VirtualAxis CreateAxis(std::string name, bool match_with_input_manager = true);
    // Takes the axis over; refuses (null handle, one log line) when the name is taken.
    AxisHandle RegisterAxis(VirtualAxis axis);
    bool AxisExists(std::string_view name) const;
    // nullptr when missing; the pointer stays valid until that axis is removed.
    VirtualAxis* GetAxis(std::string_view name) const;
    VirtualAxis* GetAxis(AxisHandle handle) const;  // nullptr once removed
    // The axis's Value(); 0 when no axis has that name.
    float GetAxisValue(std::string_view name) const;
    bool RemoveAxis(std::string_view name);
    bool RemoveAxis(AxisHandle handle);

    // ---- Buttons
    static VirtualButton CreateButton(std::string name, bool match_with_input_manager = true);
    ButtonHandle RegisterButton(VirtualButton button);
    bool ButtonExists(std::string_view name) const;
    VirtualButton* GetButton(std::string_view name) const;
    VirtualButton* GetButton(ButtonHandle handle) const;
    // false when no button has that name.
    bool GetButtonHeld(std::string_view name) const;
    bool GetButtonPressed(std::string_view name) const;
    bool GetButtonReleased(std::string_view name) const;
    // On-screen press/release by name; nothing happens when missing.
    void SetButtonDown(std::string_view name);
    void SetButtonUp(std::string_view name);
    bool RemoveButton(std::string_view name);
    bool RemoveButton(ButtonHandle handle);

    // Registers matched Horizontal, Vertical, Brake and Handbrake where no control has that
    // name yet: what a desktop build with no on-screen controls needs to drive.
    void RegisterStandardControls();

    // Replaces the keyboard and gamepad bindings of the axes (a change of driving keys in the
    // settings); an axis bound before and after keeps its ramped value, so nothing jumps.
    void SetAxisBindings(std::vector<AxisBinding> bindings);
    const AxisBinding* AxisBindingOf(std::string_view name) const;

    // Keyboard and gamepad value of a bound axis name as of the last Update; 0 when unbound.
    float HardwareAxisValue(std::string_view name) const;

private:
    struct AxisHardware {
        AxisBinding binding;
        float key_ramp = 0;  // the ramped keyboard part
        float value = 0;     // keyboard and gamepad combined
    };
    const AxisHardware* FindAxisHardware(std::string_view name) const;
    const ButtonBinding* FindButtonBinding(std::string_view name) const;

    VirtualInputDef def_;
    std::vector<AxisHardware> axis_hardware_;
    ControlSlots<VirtualAxis> axes_;
    ControlSlots<VirtualButton> buttons_;
};

}  // namespace pkg::input
