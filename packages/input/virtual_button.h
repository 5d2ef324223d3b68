#pragma once
// VirtualButton: a named button that on-screen widgets press and game code reads.
// Its edges are settled by the registry's Update, so a press lasts exactly one frame whatever
// the order of widget and game code, and a tap within one frame still shows as pressed.

#include <string>

namespace pkg::input {

class VirtualButton {
public:
    // Matched buttons are also held by their keyboard and gamepad binding.
    VirtualButton(std::string name, bool match_with_input_manager);

    const std::string& name() const { return name_; }
    bool MatchesInputManager() const { return match_; }

    // On-screen press and release; seen by readers from the registry's next Update.
    void SetDown();
    void SetUp();

    // As of the registry's last Update.
    bool Held() const { return held_; }
    bool Pressed() const { return pressed_; }
    bool Released() const { return released_; }

private:
    friend class VirtualInput;
    std::string name_;
    bool match_;
    bool on_screen_down_ = false;
    bool on_screen_tapped_ = false;  // went down since the last Update, maybe up again already
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
};

}  // namespace pkg::input
