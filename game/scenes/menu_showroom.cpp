#include "game/scenes/menu_layout.h"

namespace game {

void AddShowroomScreens(MenuLayout& layout) {
    layout.AddScreen(UIScreens::CharacterSelection, "CharacterSelectionPanel");
    layout.AddScreen(UIScreens::SKINSELECTION, "SkinSelectionPanel");
}

}  // namespace game
