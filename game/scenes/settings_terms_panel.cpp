#include "game/scenes/settings_terms_panel.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/menus/user_consent_manager.h"
#include "game/scenes/terms_panel.h"

namespace game {

engine::GameObject& AddSettingsTermsPanel(engine::GameObject& layer, const LinkSettings& links) {
    // Outside the start-up scene the manager only records the answer and hides the panel. It
    // stands beside the layer, not in it: an active child would hold the modal layer open.
    auto& consent =
        layer.scene().CreateObject("UserConsentManager").AddComponent<UserConsentManager>();
    consent.policyURL = links.privacyPolicy;
    engine::Engine& engine = layer.scene().engine();
    return AddTermsPanel(layer, consent,
                         {.changeLater = "You can change your answer here at any time.",
                          .afterAnswer = [&engine] { engine.prefs().Save(); }});
}

}  // namespace game
