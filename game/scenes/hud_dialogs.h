#pragma once
// The HUD builder's dialogs and banners (used only by hud_builder.cpp). Each adds its objects under
// `canvas`, hidden unless said otherwise, and fills in its part of `refs`.

#include "engine/core/game_object.h"
#include "game/scenes/hud_builder.h"

namespace game::hud {

// Below the countdown: the warning (tagged, shown at start) and the refuelling banner.
void AddBanners(engine::GameObject& canvas, bool withRefuelling, HudRefs& refs);
void AddNewModePanel(engine::GameObject& canvas, const HudActions& actions, HudRefs& refs);
// `tables`: the reward cars' prices (may be null).
void AddCompleteDialog(engine::GameObject& canvas, const HudActions& actions, const GameData* tables, HudRefs& refs);
void AddFailDialog(engine::GameObject& canvas, const HudActions& actions, HudRefs& refs);
// The pause panel, and the PAUSE button's and RESUME's effect on it.
void AddPausePanel(engine::GameObject& canvas, const HudActions& actions, HudRefs& refs);

}  // namespace game::hud
