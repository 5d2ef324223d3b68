/*
 * Builds the consent question as a full-screen shade with a card on it and connects it to
 * UserConsentManager. The policy link and both buttons call the manager's methods, and the
 * caller's optional `afterAnswer` runs after a button's call. The panel is stored in the manager
 * and left hidden for later showing.
 */
#include "game/scenes/terms_panel.h"

#include "engine/ui/ui_screen.h"
#include "game/scenes/hud_parts.h"
#include "packages/richtext/rich_text_label.h"

namespace game {

using engine::GameObject;
using namespace hud;

GameObject& AddTermsPanel(GameObject& parent, UserConsentManager& consent,
                          const TermsPanelDef& def) {
    GameObject& shade = Stretched(parent, "TermsPanel");
    Fill(shade, kShade, 0, /*blocking=*/true);
    auto& screen = shade.AddComponent<engine::ui::Screen>();
    // Going back only hides the panel; it calls neither answer method.
    screen.onBack.Add(shade, &GameObject::SetActive, false);

    GameObject& card = Placed(shade, "Card", At(kCentre, {0, 0}, {560, 400}));
    // Opaque: the screen under it would show through its words.
    Panel(card, {kCard.r, kCard.g, kCard.b, 1.0f}, 18, /*blocking=*/true);
    AddLabel(card, "Heading", At(kTop, {0, 24}, {520, 44}), "Your privacy",
             {.size = 32, .color = kWhite, .bold = true});
    GameObject& bodyObject = Placed(card, "Body", At(kTop, {0, 84}, {512, 200}));
    auto& body = bodyObject.AddComponent<pkg::richtext::RichTextLabel>();
    body.text =
        std::string(
            "This game keeps your progress, coins and settings on this computer only; the ") +
        "<link=" + std::string(kPolicyLink) +
        ">privacy policy</link> says what is kept and why. Its adverts are "
        "simulated. <b>May they be chosen to suit you?</b> " +
        def.changeLater;
    body.fontSize = 21;
    body.color = kCaption;
    body.linkColor = {0.55f, 0.82f, 1.0f, 1.0f};
    body.linkClicked.Subscribe(consent, &UserConsentManager::OnTermsLink);

    // The buttons hold a handle, not a reference, so a press after the manager is gone does
    // nothing, `after` included.
    const engine::Handle<UserConsentManager> manager = &consent;
    // Makes a button's callback from the manager method it should press. Everything is captured by
    // value because the buttons outlive this call and its locals.
    auto answer = [manager, after = def.afterAnswer](void (UserConsentManager::*press)()) {
        return [manager, after, press] {
            UserConsentManager* m = manager.Get();
            if (!m) return;
            (m->*press)();
            // Runs last, so it sees the manager with the answer already handled; an empty function
            // is skipped.
            if (after) after();
        };
    };
    const auto made = AddButtonRow(card, kBottom, {0, -92}, 64, 32,
                                   {{"TermsNoButton",
                                     "No",
                                     220,
                                     {.color = kButton, .textSize = 24},
                                     answer(&UserConsentManager::OnClickNo)},
                                    {"TermsYesButton",
                                     "Yes",
                                     220,
                                     {.color = kGo, .textSize = 24},
                                     answer(&UserConsentManager::OnClickYes)}});
    // Index 1 is the Yes button, so reordering the row above would move the first selection.
    screen.firstSelected = made[1];
    consent.TermsPanel = shade;
    shade.SetActive(false);
    return shade;
}

}  // namespace game
