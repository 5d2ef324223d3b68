/*
 * Keeps the picked gear, colours the button whose index equals its enum value as lit, then calls
 * onSelect if one is set.
 */
#include "game/scenes/hud_gear_selector.h"

namespace game {

void GearSelector::OnEnable() { Light(); }

void GearSelector::Select(pkg::vehicle::Gear gear) {
    selected_ = gear;
    Light();
    if (onSelect) onSelect(gear);
}

void GearSelector::Light() {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (engine::ui::Image* image = buttons[i].Get())
            image->color = i == static_cast<size_t>(selected_) ? litColor : dimColor;
}

}  // namespace game
