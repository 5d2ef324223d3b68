#include "game/scenes/menu_layout.h"

namespace game {

void AddMainMenuScreens(MenuLayout& layout) {
    layout.AddScreen(UIScreens::MAIN_MENU, "MainMenuPanel");
    layout.AddScreen(UIScreens::PARKING_SELECTION, "ParkingSelectionPanel");
    layout.AddScreen(UIScreens::MODE_SELECTION, "ModeSelectionPanel");
    layout.AddScreen(UIScreens::LOADING, "LoadingPanel");
}

}  // namespace game
