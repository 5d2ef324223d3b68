/*
 * Drives the consent flow as a chain of callbacks: Start requests an information update, its
 * completion asks for the form, and the form's completion decides whether to activate the objects.
 * Several stages can reach initilize(), so it may run more than once on a first start; this works
 * because it only sets objects active. The service is looked up afresh in each callback instead of
 * being captured as a pointer.
 */
#include "game/ads/consent_management_system.h"

#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "packages/ads/ad_services.h"

namespace game {

namespace {

void LogError(const pkg::consent::FormError& error) {
    engine::log::Error("consent", "code " + std::to_string(error.code) + ": " + error.message);
}

}  // namespace

pkg::consent::ConsentService* ConsentManagementSystem::Consent() const {
    return engine().system<pkg::consent::ConsentService>();
}

void ConsentManagementSystem::Start() {
    engine::PrefsStore& prefs = engine().prefs();
    if (prefs.HasKey(kShownKey) && prefs.GetInt(kShownKey, 0) != 0) {
        if (prefs.GetInt(kShownKey, 0) == 1) {
            initilize();
            engine::log::Write("CMP Not Shown");
        }
        return;
    }
    pkg::consent::ConsentService* consent = Consent();
    if (!consent) {
        // Without the platform nothing can be asked; the marker stays unset so a run that has
        // it asks then.
        engine::log::Warn("consent", "no consent platform in this run: the form is not asked for");
        initilize();
        return;
    }
    // The advert services are optional here: without them the consent request still goes out.
    if (auto* ads = engine().system<pkg::ads::AdServices>())
        ads->mobileAds().SetRaiseAdEventsOnMainThread(true);
    const pkg::consent::RequestParameters parameters{.tagForUnderAgeOfConsent = false};
    consent->RequestInfoUpdate(
        parameters, [this](const auto& error) { OnConsentInfoUpdated(error); }, this);
    initilize();
    // Written once the request has been issued, whatever its outcome, so the next start takes the
    // early return above.
    prefs.SetInt(kShownKey, 1);
    engine::log::Write("CMP Shown");
}

void ConsentManagementSystem::OnConsentInfoUpdated(
    const std::optional<pkg::consent::FormError>& consentError) {
    // An error ends the chain at this point: the objects are activated and no form is loaded.
    if (consentError) {
        initilize();
        LogError(*consentError);
        return;
    }
    pkg::consent::ConsentService* consent = Consent();
    if (!consent) return;
    consent->LoadAndShowFormIfRequired(
        [this](const std::optional<pkg::consent::FormError>& formError) {
            if (formError) {
                initilize();
                LogError(*formError);
            } else if (pkg::consent::ConsentService* c = Consent(); c && c->CanRequestAds()) {
                initilize();
            }
        },
        this);
}

void ConsentManagementSystem::initilize() {
    // The null check skips handles that no longer resolve to an object.
    for (const engine::Handle<engine::GameObject>& object : gameObjects)
        if (engine::GameObject* o = object.Get()) o->SetActive(true);
}

void ConsentManagementSystem::SetTimeScale() {
    std::ostringstream line;
    line << engine().time().timeScale();
    engine::log::Write(line.str());
    engine().time().SetTimeScale(1);
}

}  // namespace game
