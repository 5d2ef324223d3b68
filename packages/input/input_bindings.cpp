/*
 * Steps a keyboard axis toward its held direction and builds the default lists that tie control
 * names to keys and gamepad inputs. The step function keeps no state: VirtualInput passes in the
 * last ramped value and stores the result at each Update. The lists are plain data that
 * VirtualInput searches by name, so a binding reaches only controls registered under exactly the
 * same name.
 */
#include "packages/input/input_bindings.h"

#include <algorithm>
#include <cmath>

namespace pkg::input {

float StepKeyRamp(float current, float target, float dt_s, const KeyRampDef& ramp) {
    // The product is negative only when value and target point opposite ways. With 3 per second
    // and a 0.02 s frame, -0.6 with the right key now held restarts from 0 and becomes 0.06.
    if (ramp.snap && target != 0 && current * target < 0) current = 0;
    const float rate = target != 0 ? ramp.sensitivity_per_s : ramp.gravity_per_s;
    // A negative rate or time gives a step of 0, so the value never moves away from its target.
    const float step = std::max(rate * dt_s, 0.0f);
    const float gap = target - current;
    // Land exactly on the target when within a step (plus float slack), so a held key reads 1.
    if (std::fabs(gap) <= step + 1e-5f) return target;
    return current + (gap > 0 ? step : -step);
}

std::vector<AxisBinding> DefaultAxisBindings(DrivingKeys keys) {
    // Each flag is off only in the mode that excludes its keys, so ArrowsAndWasd turns both on.
    const bool arrows = keys != DrivingKeys::WasdOnly;
    const bool letters = keys != DrivingKeys::ArrowsOnly;
    // The arrow key, the letter key, or both, in that order.
    auto pick = [&](Key arrow, Key letter) {
        std::vector<Key> out;
        if (arrows) out.push_back(arrow);
        if (letters) out.push_back(letter);
        return out;
    };
    return {
        AxisBinding{
            .name = kHorizontal,
            .negative_keys = pick(Key::Left, Key::A),
            .positive_keys = pick(Key::Right, Key::D),
            .pad_axes = {PadAxisSource{.positive = GamepadAxis::LeftX}},
            .pad_buttons = {PadButtonSource{.negative = GamepadButton::DpadLeft,
                                            .positive = GamepadButton::DpadRight}},
        },
        AxisBinding{
            .name = kVertical,
            .negative_keys = pick(Key::Down, Key::S),
            .positive_keys = pick(Key::Up, Key::W),
            .pad_axes = {PadAxisSource{.positive = GamepadAxis::RightTrigger,
                                       .negative = GamepadAxis::LeftTrigger},
                         PadAxisSource{.negative = GamepadAxis::LeftY}},
        },
    };
}

std::vector<ButtonBinding> DefaultButtonBindings() {
    return {
        ButtonBinding{.name = kBrake, .keys = {Key::Space}, .pad_buttons = {GamepadButton::A}},
        ButtonBinding{.name = kHandbrake,
                      .keys = {Key::LeftShift, Key::RightShift},
                      .pad_buttons = {GamepadButton::B}},
    };
}

}  // namespace pkg::input
