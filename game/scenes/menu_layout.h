#pragma once
// What the builders of the menu's screens share while the menu scene is built: the canvas, the
// handler whose screen switch shows their panels, and the loaded content. Each group of screens
// has its own builder (menu_main_screens, menu_level_grids, menu_showroom, menu_settings).

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/menus/main_ui_handler.h"
#include "game/scenes/game_content.h"

namespace engine::input {
class InputState;
}

namespace game {

struct MenuSceneOptions {
    const engine::input::InputState* keyboard = nullptr;  // desktop shortcuts (Esc); null in tests
};

struct MenuLayout {
    engine::Scene& scene;
    engine::GameObject& canvas;  // 1280x720 reference pixels
    MainUIHandler& handler;
    const GameContent& content;
    MenuSceneOptions options;

    // A full-screen panel under the canvas for `screen`, bound in the handler's screen list and
    // hidden until the handler shows it.
    engine::GameObject& AddScreen(UIScreens screen, const std::string& name) const;
};

// The builders of the screen groups, called in this order by BuildMenuScene.
void AddMainMenuScreens(
    MenuLayout& layout);  // main menu, parking type, difficulty, loading, popups
void AddLevelGridScreens(MenuLayout& layout);  // the five level grids
void AddShowroomScreens(MenuLayout& layout);   // the car and skin screens
void AddSettingsScreen(MenuLayout& layout);    // settings, over any screen

}  // namespace game
