#pragma once
// The settings panel as UI objects of a scene, on a modal layer of its own above the scene's
// canvas, hidden until SettingsScreen::Open. Wide windows, in 1280x720 reference pixels:
//
//   SETTINGS                                               [BACK]
//   DRIVING KEYS        < ARROWS + WASD | ARROWS ONLY | WASD ONLY >
//   TOUCH CONTROLS      < AUTOMATIC | ALWAYS | OFF >
//   STEERING            < ARROWS | WHEEL >
//   START CAMERA        < CHASE | TOP-DOWN | BONNET | HIGH REAR >
//   MUSIC VOLUME        slider  80%
//   EFFECTS VOLUME      slider  100%
//   LEVEL MUSIC         toggle       MUTE ALL SOUND   toggle
//   FULL SCREEN         toggle
//   PRIVACY             [TERMS]  [PRIVACY POLICY]
//   about text
//
// Narrow windows (portrait, near-square) get a tall card instead: each choice and slider under
// its label, each switch on a row of its own, the about text at the foot.
//
// Every control is an object named as docs/menus.md lists (what --press finds); arrows and Tab
// move the focus, left and right change a choice or a slider, Enter or A presses, Esc or B backs.

#include "engine/core/scene.h"
#include "game/menus/link_settings.h"
#include "game/menus/settings/settings_screen.h"

namespace game {

// The panel, its terms panel (settings_terms_panel.h) and their layer; hidden.
SettingsScreen& BuildSettingsPanel(engine::Scene& scene, const LinkSettings& links);

}  // namespace game
