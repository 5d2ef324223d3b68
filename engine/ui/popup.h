#pragma once
// Popup: a titled message with a row of buttons, shown on a ModalLayer. While shown it holds every
// pointer, key and gamepad press (the layer is open); Esc or B runs its back calls, which close it
// unless the scene binds others. Built hidden by BuildPopup; Show() opens it.
//
//     ui::ModalLayer& modal = ui::CreateModalLayer(scene);
//     ui::Popup& warning = ui::BuildPopup(modal, {"ModeWarning", "Locked", "Finish 5 easy levels
//     first",
//                                                 {{"Ok", "OK"}}});
//     warning.Show();

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_screen.h"

namespace engine::ui {

struct PopupButtonDef {
    std::string name;  // the button object's name (what --press finds)
    std::string label;
    std::function<void()> onClick;  // may be empty
    bool closes = true;             // the popup closes after the click
};

struct PopupDef {
    std::string name = "Popup";
    std::string title;
    std::string text;
    std::vector<PopupButtonDef> buttons;
    glm::vec2 size{620.0f, 320.0f};  // reference pixels
    glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.6f};
    glm::vec4 card{0.09f, 0.11f, 0.16f, 1.0f};
    glm::vec4 button{0.2f, 0.3f, 0.52f, 1.0f};
    glm::vec4 textColor{1.0f};
};

class Popup : public Screen {
  public:
    Handle<Text> title;
    Handle<Text> message;
    std::vector<Handle<Button>> buttons;

    // Showing it after key or pad use moves the focus to its first button; closing it gives the
    // focus back to where it was.
    void Show();
    void Close();
    bool IsShown() const;
};

// A root object with a Canvas drawn above the scene's (sortOrder) and a ModalLayer.
ModalLayer& CreateModalLayer(Scene& scene, int sortOrder = 1000);
// A hidden popup under `layer`; its first button is focused when navigation starts.
Popup& BuildPopup(ModalLayer& layer, const PopupDef& def);

}  // namespace engine::ui
