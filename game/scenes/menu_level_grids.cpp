#include "game/scenes/menu_layout.h"

namespace game {

void AddLevelGridScreens(MenuLayout& layout) {
    layout.AddScreen(UIScreens::LEVEL_SELECTION, "LevelSelectionPanel");
    layout.AddScreen(UIScreens::MEDIUM_LEVEL_SELECTION, "MediumLevelSelectionPanel");
    layout.AddScreen(UIScreens::HARD_LEVEL_SELECTION, "HardLevelSelectionPanel");
    layout.AddScreen(UIScreens::TRICKY_LEVEL_SELECTION, "TrickyLevelSelectionPanel");
    layout.AddScreen(UIScreens::MULTILEVEL_LEVEL_SELECTION, "MultiLevelSelectionPanel");
}

}  // namespace game
