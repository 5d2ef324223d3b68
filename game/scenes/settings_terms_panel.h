#pragma once
// The terms panel as the settings show it: the start-up scene's question of consent, with the
// policy link and Yes / No. An answer here is recorded ("userConsent", "TermsShown") and the panel
// hides; nothing else happens in this scene (the adverts were set up at start-up).

#include "engine/core/game_object.h"
#include "game/menus/link_settings.h"

namespace game {

// A hidden panel under `layer` (a modal layer), named "TermsPanel"; Esc or B hides it unanswered.
engine::GameObject& AddSettingsTermsPanel(engine::GameObject& layer, const LinkSettings& links);

}  // namespace game
