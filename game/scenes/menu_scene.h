#pragma once
// The menu scene "MainMenu": the progress store, the canvas with every screen's panel, and
// MainUIHandler switching between them (see game/scenes/menu_layout.h for the screen builders).

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/scenes/game_content.h"
#include "game/scenes/menu_layout.h"

namespace game {

void BuildMenuScene(engine::Scene& scene, const GameContent& content,
                    const MenuSceneOptions& options);

// Adds "MainMenu" to the engine's build list (after whatever it already holds).
void AddMenuScene(engine::Engine& engine, const GameContent& content,
                  const MenuSceneOptions& options);

}  // namespace game
