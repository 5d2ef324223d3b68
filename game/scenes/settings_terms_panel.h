#pragma once
// The terms panel as the settings show it (terms_panel.h), answered through a UserConsentManager
// of the settings' scene: outside the start-up scene its Yes and No record "userConsent" and
// "TermsShown" and hide the panel, and nothing else happens (the adverts were set up at start-up).
// The settings save the answer at once, as they save every other choice.

#include "engine/core/game_object.h"
#include "game/menus/link_settings.h"

namespace game {

// A hidden panel under `layer` (a modal layer), named "TermsPanel"; Esc or B hides it unanswered.
engine::GameObject& AddSettingsTermsPanel(engine::GameObject& layer, const LinkSettings& links);

}  // namespace game
