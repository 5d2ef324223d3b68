#include "game/scenes/settings_terms_panel.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/ui_screen.h"
#include "game/ads/mediation_settings.h"
#include "game/gameplay/link_opener.h"
#include "game/scenes/hud_parts.h"

namespace game {

using engine::GameObject;
using namespace hud;

namespace {

constexpr const char* kUserConsentKey = "userConsent";
constexpr const char* kTermsShownKey = "TermsShown";

// Records the answer as the start-up scene would, and hides the panel.
void Answer(engine::Engine& engine, const engine::Handle<GameObject>& panel, bool consent) {
    engine.prefs().SetInt(kUserConsentKey, consent ? 1 : 0);
    engine.prefs().SetInt(kTermsShownKey, 1);
    engine.prefs().Save();
    MediationSettings::userConsent = consent;
    engine::log::Write(std::string("User consent: ") + (consent ? "true" : "false"));
    if (GameObject* p = panel.Get()) p->SetActive(false);
}

}  // namespace

GameObject& AddSettingsTermsPanel(GameObject& layer, const LinkSettings& links) {
    GameObject& shade = Stretched(layer, "TermsPanel");
    Fill(shade, kShade, 0, true);
    auto& screen = shade.AddComponent<engine::ui::Screen>();
    const engine::Handle<GameObject> panel = shade;
    screen.onBack.Add(shade, &GameObject::SetActive, false);
    engine::Engine& engine = layer.scene().engine();

    GameObject& card = Placed(shade, "Card", At(kCentre, {0, 0}, {640, 380}));
    Panel(card, {kCard.r, kCard.g, kCard.b, 1.0f}, 18, true);
    AddLabel(card, "Heading", At(kTop, {0, 24}, {580, 44}), "Your privacy", {32, kWhite, true});
    auto& body = AddLabel(
        card, "Body", At(kTop, {0, 80}, {560, 150}),
        "This game keeps your progress, coins and settings on this computer only. Its "
        "adverts are simulated. May they be chosen to suit you? You can change your answer "
        "here at any time.",
        {21, kCaption});
    body.wrap = true;
    AddButton(card, "TermsPolicyButton", At(kTop, {0, 236}, {300, 44}), "Read the privacy policy",
              {kBack, 18}, [&engine, url = links.privacyPolicy] { OpenURL(engine, url); });
    const auto made = AddButtonRow(card, kBottom, {0, -92}, 64, 32,
                                   {{"TermsNoButton",
                                     "No",
                                     220,
                                     {kButton, 24},
                                     [&engine, panel] { Answer(engine, panel, false); }},
                                    {"TermsYesButton", "Yes", 220, {kGo, 24}, [&engine, panel] {
                                         Answer(engine, panel, true);
                                     }}});
    screen.firstSelected = made[1];
    shade.SetActive(false);
    return shade;
}

}  // namespace game
