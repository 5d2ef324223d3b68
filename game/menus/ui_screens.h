#pragma once
// The menu scene's screens, and the binding of a panel of the layout to one of them. Exactly one
// screen panel is visible at a time; MainUIHandler switches between them.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

enum class UIScreens : int32_t {
    MAIN_MENU = 0,
    LEVEL_SELECTION = 1,     // the easy grid
    CHAPTER_SELECTION = 2,   // no operation opens it
    CharacterSelection = 3,  // the car screen of the showroom
    SKINSELECTION = 4,       // the skin screen of the showroom
    GUN_SELECTION = 5,       // without content; no operation opens it
    LOADING = 7,             // showing it loads the gameplay scene
    EXIT = 8,                // no operation opens it
    MODE_SELECTION = 9,      // the gas station's difficulties
    MEDIUM_LEVEL_SELECTION = 10,
    HARD_LEVEL_SELECTION = 11,
    TRICKY_LEVEL_SELECTION = 12,
    MULTILEVEL_LEVEL_SELECTION = 13,
    PARKING_SELECTION = 14,
};

// "MAIN_MENU", ... for log lines.
const char* ToString(UIScreens screen);

struct MainMenuUIModel {
    engine::Handle<engine::GameObject> panel;
    UIScreens screenName = UIScreens::MAIN_MENU;
};

}  // namespace game
