/*
 * Carries the consent answer between the preference store, MediationSettings and the advert
 * facade, and moves the start-up scene on. Start takes the stored answer and Answer a fresh one;
 * in the start-up scene both end in a delayed LoadNextScene. Elsewhere Start leaves the settings
 * alone, while Answer still stores and publishes what was chosen.
 */
#include "game/menus/user_consent_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "game/gameplay/link_opener.h"
#include "game/progress/preference_keys.h"
#include "game/scenes/startup_scenes.h"

namespace game {
namespace {

// A handle that yields no object is skipped, so a scene may leave a panel unset.
void Deactivate(const engine::Handle<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

// Known by name, not by coming first: a build of the gameplay scenes alone (benchmarks, level
// runs) has no start-up scene, and its first scene must not move on to the next.
bool UserConsentManager::InStartupScene() const {
    // With no active scene the result is false, so Start hides the backdrop and schedules nothing.
    const engine::Scene* scene = engine().activeScene();
    return scene && scene->name() == kStartupScene;
}

void UserConsentManager::Start() {
    if (!InStartupScene()) {
        Deactivate(Background);
        return;
    }
    engine::PrefsStore& prefs = engine().prefs();
    // Missing keys read as 0, so an empty store means no consent and the first-run pause.
    const bool termsShown = prefs.GetInt(kTermsShownKey, 0) != 0;
    userConsent = prefs.GetInt(kUserConsentKey, 0) != 0;
    Deactivate(TermsPanel);
    InitilizeAdsPlugin();
    engine::log::Write(std::string("User consent: ") + (userConsent ? "true" : "false"));
    MediationSettings::userConsent = userConsent;
    Invoke([this] { LoadNextScene(); }, termsShown ? laterPause_s : firstRunPause_s);
}

void UserConsentManager::OpenPolicy() {
    OpenURL(engine(), policyURL);
}

// The name must match exactly, case included: "Privacy" opens nothing.
void UserConsentManager::OnTermsLink(const std::string& hrefName) {
    if (hrefName == kPolicyLink) OpenPolicy();
}

void UserConsentManager::OnClickYes() {
    Answer(true);
}

void UserConsentManager::OnClickNo() {
    Answer(false);
}

void UserConsentManager::Answer(bool consent) {
    engine::PrefsStore& prefs = engine().prefs();
    prefs.SetInt(kUserConsentKey, consent ? 1 : 0);
    // A No counts as shown too, so the next start-up uses laterPause_s after either answer.
    prefs.SetInt(kTermsShownKey, 1);
    userConsent = consent;
    MediationSettings::userConsent = userConsent;
    engine::log::Write(std::string("User consent: ") + (userConsent ? "true" : "false"));
    Deactivate(TermsPanel);
    // Past this point an answer given on a later scene's panel would load the scene after it and
    // throw the player out of the current one.
    if (!InStartupScene()) return;
    InitilizeAdsPlugin();
    Invoke([this] { LoadNextScene(); }, afterAnswerPause_s);
}

void UserConsentManager::LoadNextScene() {
    engine::log::Write("Load Scene call");
    const engine::Scene* scene = engine().activeScene();
    // Build index 0 leads to 1; without an active scene the load also falls back to 1.
    engine().LoadScene(scene ? scene->buildIndex() + 1 : 1);
}

void UserConsentManager::InitilizeAdsPlugin() {
    // Without advert services in this run there is no facade to tell.
    if (AdsPlugin* ads = AdsPlugin::Instance(engine()))
        ads->initiliazePlugin(MediationSettings::userConsent);
    else
        engine::log::Info("consent", "no advert facade in this run; adverts not initialised");
}

}  // namespace game
