#include "packages/consent/consent_form.h"

#include "engine/core/game_object.h"

namespace pkg::consent {

namespace {

// Above the game's own popups, which sit at the default modal order.
constexpr int kFormSortOrder = 2000;

}  // namespace

engine::ui::Popup& BuildConsentForm(engine::Engine& engine, const ConsentFormCalls& calls) {
    engine::ui::ModalLayer& layer =
        engine::ui::CreateModalLayer(engine.persistentScene(), kFormSortOrder);
    layer.gameObject().SetName("ConsentLayer");
    engine::ui::PopupDef def;
    def.name = "ConsentForm";
    def.title = "Your privacy";
    // Broken by hand: the text widget draws each line as it is given.
    def.text =
        "We and our advertising partners use data from this device\n"
        "to choose the adverts you see. With your consent they are\n"
        "picked for you; without it you still see adverts, but not\n"
        "personalised ones. Our privacy policy says how we use data.";
    def.size = {760.0f, 380.0f};
    def.buttons = {
        {kConsentButton, "Consent", calls.consent},
        {kDoNotConsentButton, "Do not consent", calls.decline},
        {kPrivacyPolicyButton, "Privacy policy", calls.openPolicy, false},
    };
    engine::ui::Popup& form = engine::ui::BuildPopup(layer, def);
    // Esc and B close it without an answer, which the service reports as a dismissal.
    form.onBack.Clear();
    form.onBack.Add(calls.dismiss);
    form.onBack.Add(form, &engine::ui::Popup::Close);
    return form;
}

bool PressFormButton(engine::ui::Popup& form, std::string_view buttonName) {
    for (const engine::Handle<engine::ui::Button>& button : form.buttons) {
        if (button && button->gameObject().name() == buttonName) {
            button->Click();
            return true;
        }
    }
    return false;
}

}  // namespace pkg::consent
