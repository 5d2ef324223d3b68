/*
 * Keeps the on-screen value of an axis within -1..1 and picks between it and the hardware value
 * that VirtualInput writes.
 */
#include "packages/input/virtual_axis.h"

#include <algorithm>
#include <cmath>

namespace pkg::input {

VirtualAxis::VirtualAxis(std::string name, bool match_with_input_manager)
    : name_(std::move(name)), match_(match_with_input_manager) {}

void VirtualAxis::Update(float value) {
    // std::clamp would let NaN through, so NaN becomes 0 first.
    on_screen_ = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

float VirtualAxis::Value() const {
    // On equal magnitudes the on-screen value wins.
    return std::fabs(hardware_) > std::fabs(on_screen_) ? hardware_ : on_screen_;
}

}  // namespace pkg::input
