#pragma once
// VirtualAxis: a named -1..1 control that on-screen widgets set and car code reads.

#include <string>

namespace pkg::input {

class VirtualAxis {
public:
    // Matched axes also follow the keyboard and gamepad binding of the same name.
    VirtualAxis(std::string name, bool match_with_input_manager);

    const std::string& name() const { return name_; }
    bool MatchesInputManager() const { return match_; }

    // Sets the on-screen value (clamped to -1..1); it holds until the next call.
    void Update(float value);
    float OnScreenValue() const { return on_screen_; }
    // Keyboard and gamepad as of the registry's last Update; 0 for an unmatched axis.
    float HardwareValue() const { return hardware_; }
    // The value to play with: whichever of on-screen and hardware has the larger magnitude.
    float Value() const;

private:
    friend class VirtualInput;
    std::string name_;
    bool match_;
    float on_screen_ = 0;
    float hardware_ = 0;
};

}  // namespace pkg::input
