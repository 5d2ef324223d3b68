/*
 * Records on-screen presses as a level and a tap flag, which VirtualInput's Update turns into
 * held, pressed and released.
 */
#include "packages/input/virtual_button.h"

namespace pkg::input {

VirtualButton::VirtualButton(std::string name, bool match_with_input_manager)
    : name_(std::move(name)), match_(match_with_input_manager) {}

void VirtualButton::SetDown() {
    // Only a change from up to down counts as a tap; repeated calls while down add none.
    if (!on_screen_down_) on_screen_tapped_ = true;
    on_screen_down_ = true;
}

void VirtualButton::SetUp() { on_screen_down_ = false; }

}  // namespace pkg::input
