#pragma once
// The terms panel, as the start-up scene and the settings show it: a card that says what the game
// keeps, with the privacy policy as a link in its text, and asks whether adverts may be chosen to
// suit the player, No or Yes. Both answers and the link go to the scene's UserConsentManager
// (OnClickNo, OnClickYes, OpenPolicy), which records the answer and hides the panel. Arrows, Tab
// or the d-pad move among the link, No and Yes (Yes first); Enter or A presses; Esc or B hides the
// panel unanswered. Built hidden.
//
// Object names (docs/menus.md): "TermsPanel", its "Card" with "Body" (the rich text; its link is
// "Body/Link0"), "TermsNoButton" and "TermsYesButton".

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "game/menus/user_consent_manager.h"

namespace game {

struct TermsPanelDef {
    // The card's last sentence: where the answer can be changed later.
    std::string changeLater;
    // Runs after the manager has taken an answer (the settings save it at once).
    std::function<void()> afterAnswer;
};

// The hidden panel under `parent`; also sets consent.TermsPanel to it.
engine::GameObject& AddTermsPanel(engine::GameObject& parent, UserConsentManager& consent,
                                  const TermsPanelDef& def);

}  // namespace game
