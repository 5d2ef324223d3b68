/*
 * Turns a screen value into its enumerator's own spelling, with a fallback for values the enum
 * doesn't name.
 */
#include "game/menus/ui_screens.h"

namespace game {

const char* ToString(UIScreens screen) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a screen added without a name here.
    switch (screen) {
        case UIScreens::MAIN_MENU:
            return "MAIN_MENU";
        case UIScreens::LEVEL_SELECTION:
            return "LEVEL_SELECTION";
        case UIScreens::CHAPTER_SELECTION:
            return "CHAPTER_SELECTION";
        case UIScreens::CharacterSelection:
            return "CharacterSelection";
        case UIScreens::SKINSELECTION:
            return "SKINSELECTION";
        case UIScreens::GUN_SELECTION:
            return "GUN_SELECTION";
        case UIScreens::LOADING:
            return "LOADING";
        case UIScreens::EXIT:
            return "EXIT";
        case UIScreens::MODE_SELECTION:
            return "MODE_SELECTION";
        case UIScreens::MEDIUM_LEVEL_SELECTION:
            return "MEDIUM_LEVEL_SELECTION";
        case UIScreens::HARD_LEVEL_SELECTION:
            return "HARD_LEVEL_SELECTION";
        case UIScreens::TRICKY_LEVEL_SELECTION:
            return "TRICKY_LEVEL_SELECTION";
        case UIScreens::MULTILEVEL_LEVEL_SELECTION:
            return "MULTILEVEL_LEVEL_SELECTION";
        case UIScreens::PARKING_SELECTION:
            return "PARKING_SELECTION";
    }
    // Reached by a number without an enumerator, such as 6, which the enum skips but its int32_t
    // storage can hold.
    return "unknown screen";
}

}  // namespace game
