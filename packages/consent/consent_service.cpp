/*
 * Simulates a consent platform whose results arrive later. A request that must wait draws its
 * latency and outcome at once and sits in pending_ until BeginFrame posts it to the main-thread
 * queue; the others post their result directly. An update sets the status, the status decides
 * whether a form is loaded, and the form's buttons lead to Answer, which stores the choice.
 * Results pass through Complete, which journals them before calling back. The queued functions and
 * the form's calls capture this, so the service must outlive them.
 */
#include "packages/consent/consent_service.h"

#include <algorithm>

#include "engine/log/log.h"

namespace pkg::consent {

namespace {

// Mixed into the seed so the consent platform's draws differ from the other services'.
constexpr uint32_t kConsentStream = 0x636f6e73;  // "cons"

const char* Flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

std::string_view ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::NotRequired:
            return "notRequired";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

ConsentService::ConsentService(engine::Engine& engine, ConsentServiceDef def)
    : engine_(engine), def_(std::move(def)), random_(def_.seed ^ kConsentStream) {
    // Read at construction, so an answer from an earlier run lets CanRequestAds return true before
    // any update.
    answer_ = StoredAnswer(def_.dataDir);
}

double ConsentService::DrawLatency_s() {
    // The generator gives 0 to 2^32 - 1, so unit is at least 0 and below 1. With a range of 0.2 to
    // 0.6, a draw of 2147483648 gives 0.5 and a latency of 0.4 seconds.
    const double unit = static_cast<double>(random_()) / 4294967296.0;
    return def_.settings.minLatency_s +
           (def_.settings.maxLatency_s - def_.settings.minLatency_s) * unit;
}

bool ConsentService::DrawFailure() {
    // The strict comparison makes both ends exact: a rate of 0 never fails and a rate of 1 always
    // does.
    return static_cast<double>(random_()) / 4294967296.0 < def_.settings.failureRate;
}

void ConsentService::After(double delay_s, std::function<void()> finish) {
    pending_.push_back({engine_.time().realtimeSinceStartup() + delay_s, std::move(finish)});
}

void ConsentService::BeginFrame(engine::Engine& engine) {
    const double now_s = engine.time().realtimeSinceStartup();
    // Moved out first: a finish may start the next request, which must wait its own latency.
    std::vector<Pending> due;
    // Stable, so results due in the same frame are posted in the order they were asked for, not by
    // due time.
    auto late = std::stable_partition(pending_.begin(), pending_.end(),
                                      [now_s](const Pending& p) { return p.due_s <= now_s; });
    std::move(pending_.begin(), late, std::back_inserter(due));
    pending_.erase(pending_.begin(), late);
    for (Pending& p : due) engine.mainThread().Post(std::move(p.finish), "consent: result");
}

void ConsentService::Complete(const Completion& done, std::optional<FormError> error,
                              std::string event) {
    // Journaled before the callback runs, so calls the callback makes come after their cause. A
    // success reads like "event FormDismissed notNeeded ok"; an error adds its code and message.
    Note("event " + event +
         (error ? " error " + std::to_string(error->code) + " " + error->message : " ok"));
    if (error) engine::log::Warn("consent", event + ": " + error->message);
    if (done) done(error);
}

Completion ConsentService::Guarded(Completion done, engine::Component* receiver) {
    if (!receiver) return done;
    // The handle, not the raw pointer, is kept and tested when the completion runs, since the
    // receiver may be destroyed during the wait. Complete has noted the event by then, so a drop
    // shows as a second journal line.
    return [this, done = std::move(done),
            handle = engine::Handle<engine::Component>(receiver)](const auto& error) {
        if (!handle) {
            Note("dropped the completion: its receiver is gone");
            return;
        }
        if (done) done(error);
    };
}

void ConsentService::RequestInfoUpdate(const RequestParameters& parameters, Completion done,
                                       engine::Component* receiver) {
    done = Guarded(std::move(done), receiver);
    Note(std::string("call RequestInfoUpdate underAge=") +
         Flag(parameters.tagForUnderAgeOfConsent));
    // Latency first, then failure, one draw each: swapping them would change what a given seed
    // produces.
    const double latency_s = DrawLatency_s();
    const bool failed = DrawFailure();
    // The parameters are captured by copy, because the caller's object may be gone when the result
    // is due.
    After(latency_s, [this, parameters, done = std::move(done), failed] {
        FinishUpdate(parameters, done, failed);
    });
}

void ConsentService::FinishUpdate(const RequestParameters& parameters, const Completion& done,
                                  bool failed) {
    // A failure leaves status_ and answer_ as they were: after a failed first update the status is
    // still Unknown, and a form request is refused.
    if (failed) {
        Complete(done,
                 FormError{FormError::Network,
                           "consent information update failed: "
                           "the network did not answer"},
                 "InfoUpdated");
        return;
    }
    answer_ = StoredAnswer(def_.dataDir);
    if (parameters.tagForUnderAgeOfConsent) {
        // Never asked, never personalised: the answer the advert services read says so.
        status_ = ConsentStatus::NotRequired;
        // Writes only when the file doesn't already say so, and answer_ follows only after a
        // successful store.
        if (answer_ != ConsentAnswer::NonPersonalised &&
            StoreAnswer(def_.dataDir, ConsentAnswer::NonPersonalised))
            answer_ = ConsentAnswer::NonPersonalised;
    } else if (!def_.settings.formRequired) {
        status_ = ConsentStatus::NotRequired;
    } else {
        status_ =
            answer_ == ConsentAnswer::None ? ConsentStatus::Required : ConsentStatus::Obtained;
    }
    Complete(done, std::nullopt, "InfoUpdated status=" + std::string(ToString(status_)));
}

void ConsentService::LoadAndShowFormIfRequired(Completion done, engine::Component* receiver) {
    done = Guarded(std::move(done), receiver);
    Note("call LoadAndShowFormIfRequired");
    if (status_ == ConsentStatus::Unknown || formBusy_) {
        const FormError error =
            formBusy_ ? FormError{FormError::FormShowing, "the consent form is already up"}
                      : FormError{FormError::NotUpdated,
                                  "update the consent information before showing the form"};
        // Refusals go through the queue too, so the caller's completion doesn't run inside its own
        // request.
        engine_.mainThread().Post(
            [this, done = std::move(done), error] { Complete(done, error, "FormDismissed"); },
            "consent: result");
        return;
    }
    if (status_ != ConsentStatus::Required) {
        engine_.mainThread().Post(
            [this, done = std::move(done)] {
                Complete(done, std::nullopt, "FormDismissed notNeeded");
            },
            "consent: result");
        return;
    }
    // Set before the wait, so a second request during loading is refused as well. A failed load or
    // Answer clears it.
    formBusy_ = true;
    const double latency_s = DrawLatency_s();
    const bool failed = DrawFailure();
    After(latency_s, [this, done = std::move(done), failed] { FinishFormLoad(done, failed); });
}

void ConsentService::FinishFormLoad(const Completion& done, bool failed) {
    if (failed) {
        formBusy_ = false;
        Complete(done, FormError{FormError::FormUnavailable, "the consent form failed to load"},
                 "FormDismissed");
        return;
    }
    formDone_ = done;
    // The form is built once and shown again for later requests. Its calls capture only this and
    // find the current completion in formDone_, which is why that is set first.
    if (!form_) {
        ConsentFormCalls calls;
        calls.consent = [this] { Answer(ConsentAnswer::Personalised); };
        calls.decline = [this] { Answer(ConsentAnswer::NonPersonalised); };
        calls.dismiss = [this] { Answer(std::nullopt); };
        calls.openPolicy = [this] { OpenPolicy(); };
        form_ = BuildConsentForm(engine_, calls);
    }
    form_->Show();
    Note("event FormShown");
}

void ConsentService::OpenPolicy() {
    Note("event PrivacyPolicyOpened");
    // A missing opener and one that returns false end in the same warning; formBusy_ stays set, as
    // the form is still up.
    if (!def_.openLink || !def_.openLink(def_.settings.privacyPolicyUrl))
        engine::log::Warn("consent",
                          "privacy policy not opened: " + def_.settings.privacyPolicyUrl);
}

void ConsentService::Answer(std::optional<ConsentAnswer> answer) {
    formBusy_ = false;
    // Taken out of the member so that it is delivered once and the next form starts with an empty
    // slot.
    Completion done = std::move(formDone_);
    formDone_ = nullptr;
    // A dismissal changes neither answer nor status, so a status of Required stays and the form
    // can be requested again.
    if (answer) {
        StoreAnswer(def_.dataDir, *answer);
        answer_ = *answer;
        status_ = ConsentStatus::Obtained;
    }
    // The form's own button closes it; the completion follows through the queue, as the
    // platform's callback would.
    const std::string event = "FormDismissed answer=" + std::string(ToString(answer_));
    engine_.mainThread().Post(
        [this, done = std::move(done), event] { Complete(done, std::nullopt, event); },
        "consent: result");
}

bool ConsentService::CanRequestAds() const {
    // An answer of NonPersonalised counts too: it limits the kind of advert, not whether one may
    // be requested.
    return status_ == ConsentStatus::NotRequired || answer_ != ConsentAnswer::None;
}

engine::ui::Popup* ConsentService::shownForm() const {
    // The handle outlives a closing, since the hidden form is kept for reuse, so being shown is
    // checked separately.
    engine::ui::Popup* form = form_.Get();
    return form && form->IsShown() ? form : nullptr;
}

}  // namespace pkg::consent
