#pragma once
// ConsentService: the simulated consent platform. The game asks it to update the consent
// information, then to load and show the consent form if the player's situation needs one, and
// asks whether adverts may be requested. Every request returns at once; its completion (with an
// optional error) comes later through the main-thread queue, after the latency the settings give,
// on the unscaled clock. Failures follow the settings' rate, drawn from the seed.
//
//     auto& consent = engine.AddSystem(std::make_unique<ConsentService>(engine, def));
//     consent.RequestInfoUpdate({.tagForUnderAgeOfConsent = false}, [&](auto error) {
//         if (!error) consent.LoadAndShowFormIfRequired([](auto) {});
//     });
//
// The form is a modal dialog over the game (title, text, "Consent", "Do not consent", a
// privacy-policy link). It takes the input while shown but freezes nothing: game time runs on
// beneath it. Esc or the gamepad's B dismisses it without an answer. The answer is stored in the
// data folder (consent_answer.h), where the advert services read it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "packages/consent/consent_answer.h"
#include "packages/consent/consent_form.h"
#include "packages/consent/consent_settings.h"

namespace pkg::consent {

struct RequestParameters {
    // A player under the age of consent is never asked and never gets personalised adverts.
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    enum Code { Network = 1, FormUnavailable = 2, NotUpdated = 3, FormShowing = 4 };
    int code = 0;
    std::string message;
};
using Completion = std::function<void(const std::optional<FormError>& error)>;

enum class ConsentStatus {
    Unknown,      // no update has completed in this run
    Required,     // a form must be shown before personalised adverts
    NotRequired,  // the region asks for none, or the player is under age
    Obtained,     // an answer is stored
};
std::string_view ToString(ConsentStatus status);

struct ConsentServiceDef {
    ConsentSettings settings;
    uint32_t seed = 1;
    std::filesystem::path dataDir;  // where the answer file lives
    // Opens the privacy-policy address; empty: the link is logged and not opened.
    std::function<bool(const std::string& url)> openLink;
};

class ConsentService : public engine::EngineSystem {
  public:
    ConsentService(engine::Engine& engine, ConsentServiceDef def);

    // A `receiver` destroyed before the completion is due drops the completion (journaled).
    void RequestInfoUpdate(const RequestParameters& parameters, Completion done,
                           engine::Component* receiver = nullptr);
    // Shows the form when the status is Required; completes when it is answered or dismissed,
    // or at once (through the queue) when no form is needed. Before a completed update it
    // fails with NotUpdated.
    void LoadAndShowFormIfRequired(Completion done, engine::Component* receiver = nullptr);
    // True once the situation needs no form or an answer is stored.
    bool CanRequestAds() const;
    ConsentStatus status() const { return status_; }

    // One line per call received and per event sent, oldest first ("call RequestInfoUpdate
    // underAge=false", "event InfoUpdated ok status=required").
    const std::vector<std::string>& journal() const { return journal_; }
    // The form while it is shown, else null.
    engine::ui::Popup* shownForm() const;

    // Hands results whose latency has passed to the main-thread queue.
    void BeginFrame(engine::Engine& engine) override;

  private:
    struct Pending {
        double due_s;  // on the unscaled clock
        std::function<void()> finish;
    };
    double DrawLatency_s();
    bool DrawFailure();
    void After(double delay_s, std::function<void()> finish);
    // `done`, unless `receiver` was given and is gone when it runs.
    Completion Guarded(Completion done, engine::Component* receiver);
    void Complete(const Completion& done, std::optional<FormError> error, std::string event);
    void FinishUpdate(const RequestParameters& parameters, const Completion& done, bool failed);
    void FinishFormLoad(const Completion& done, bool failed);
    void Answer(std::optional<ConsentAnswer> answer);  // the form's buttons
    void OpenPolicy();
    void Note(std::string line) { journal_.push_back(std::move(line)); }

    engine::Engine& engine_;
    ConsentServiceDef def_;
    std::mt19937 random_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    ConsentAnswer answer_ = ConsentAnswer::None;
    std::vector<Pending> pending_;
    std::vector<std::string> journal_;
    engine::Handle<engine::ui::Popup> form_;
    Completion formDone_;    // the completion of the form that is up
    bool formBusy_ = false;  // loading or shown
};

}  // namespace pkg::consent
