#include "game/scenes/menu_layout.h"

namespace game {

void AddSettingsScreen(MenuLayout& /*layout*/) {}

}  // namespace game
