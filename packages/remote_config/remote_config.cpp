/*
 * Fetches settings values on a worker thread, holds them until an activation puts them in force,
 * and answers reads from the activated set with the defaults behind it. A successful fetch moves
 * values into fetched_, ActivateFetched copies them to active_ and to the cache file, and
 * GetBoolean reads active_ first. Callbacks go through the main-thread queue, where Continue
 * journals the event or drops it. The shared alive_ flag lets tasks still queued after destruction
 * end without touching the object.
 */
#include "packages/remote_config/remote_config.h"

#include "engine/log/log.h"
#include "packages/remote_config/remote_config_cache.h"

namespace pkg::remote_config {

std::string_view ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::NoFetchYet:
            return "NoFetchYet";
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "NoFetchYet";
}

RemoteConfig::RemoteConfig(engine::Engine& engine, RemoteConfigDef def)
    : engine_(engine), def_(std::move(def)) {
    // The cached fetchTime also counts for Fetch, so a young enough cache can satisfy a Fetch in
    // this run without asking the server. lastFetchStatus stays NoFetchYet, since it tells only of
    // this run's fetches.
    if (std::optional<CachedValues> cached = LoadCachedValues(def_.dataDir)) {
        active_ = std::move(cached->values);
        info_.fetchTime = cached->fetchTime;
        Note("event CacheLoaded keys=" + std::to_string(active_.size()));
    }
}

RemoteConfig::~RemoteConfig() {
    *alive_ = false;
}

RemoteConfig* RemoteConfig::DefaultInstance(engine::Engine& engine) {
    return engine.system<RemoteConfig>();
}

// The Receiver is built at the call, while the handle still shows whether a component was named;
// whether it still exists is checked when the task runs. The task holds its own reference to
// alive_, so it can test the flag even when this object is gone.
void RemoteConfig::Deliver(engine::Handle<engine::Component> receiver, std::string event,
                           std::function<void()> deliver) {
    engine_.mainThread().Post(
        [this, alive = alive_, receiver = Receiver(receiver), event = std::move(event),
         deliver = std::move(deliver)] {
            if (*alive) Continue(receiver, event, deliver);
        },
        "remote_config: " + event);
}

void RemoteConfig::Continue(const Receiver& receiver, const std::string& event,
                            const std::function<void()>& deliver) {
    if (receiver.given && !receiver.handle) {
        Note("dropped " + event + ": its receiver is gone");
        return;
    }
    // Noted before the callback runs, so lines the callback itself causes come after the event in
    // the journal.
    Note("event " + event);
    if (deliver) deliver();
}

void RemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done,
                                           engine::Component* receiver) {
    Note("call CheckAndFixDependencies");
    const DependencyStatus status = def_.settings.dependencies;
    Deliver(receiver, "DependencyStatus " + std::string(ToString(status)),
            [done = std::move(done), status] {
                if (done) done(status);
            });
}

void RemoteConfig::SetDefaults(std::vector<std::pair<std::string, nlohmann::json>> defaults) {
    Note("call SetDefaults keys=" + std::to_string(defaults.size()));
    // Starting from an empty object drops the earlier defaults. When a key comes twice the last
    // value wins, though the journal's count includes both.
    defaults_ = RemoteValues::object();
    for (auto& [key, value] : defaults) defaults_[key] = std::move(value);
}

void RemoteConfig::FetchAndActivate(FetchDone done, engine::Component* receiver) {
    Note("call FetchAndActivate");
    StartFetch(true, std::move(done), receiver);
}

void RemoteConfig::Fetch(std::chrono::seconds cacheExpiration, FetchDone done,
                         engine::Component* receiver) {
    Note("call Fetch cacheExpiration=" + std::to_string(cacheExpiration.count()) + "s");
    // The epoch means never fetched. With an expiration of 60 s, a fetch 59 s ago is answered from
    // what is held, and one exactly 60 s ago goes to the server.
    const bool fetchedBefore = info_.fetchTime != engine::UtcTime{};
    if (cacheExpiration.count() > 0 && fetchedBefore &&
        engine_.utcClock().Now() - info_.fetchTime < cacheExpiration) {
        // Reports success with activated false; nothing is fetched or activated on this path, and
        // info_ stays as it was.
        Deliver(receiver, "Fetched fromCache", [done = std::move(done)] {
            if (done) done({true, false, {}});
        });
        return;
    }
    StartFetch(false, std::move(done), receiver);
}

void RemoteConfig::StartFetch(bool activate, FetchDone done,
                              engine::Handle<engine::Component> receiver) {
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // The job carries its own copies of the settings, so the worker needn't read def_.
    FetchJob job;
    job.address = def_.settings.httpAddress;
    job.connectTimeout_s = def_.settings.connectTimeout_s;
    job.readTimeout_s = def_.settings.readTimeout_s;
    job.maxAnswer_bytes = def_.settings.maxAnswer_bytes;
    // Runs on the worker thread and only posts: the service's state is the main thread's alone.
    job.done = [this, alive = alive_, activate, done = std::move(done),
                receiver = Receiver(receiver)](HttpAnswer answer) mutable {
        // The callback and the answer are moved on into the queued task, which is why the outer
        // lambda is mutable.
        engine_.mainThread().Post(
            [this, alive, activate, done = std::move(done), receiver, answer = std::move(answer)] {
                if (!*alive) return;
                // Runs before the receiver is looked at, so the fetched values and info_ are
                // updated even when the callback is then dropped.
                const FetchOutcome outcome = FinishFetch(answer, activate);
                std::string event = activate ? "FetchedAndActivated " : "Fetched ";
                event += outcome.succeeded ? "ok" : "failed: " + outcome.reason;
                // Capturing by reference works here because Continue runs the callback before it
                // returns.
                Continue(receiver, event, [&] {
                    if (done) done(outcome);
                });
            },
            "remote_config: fetch finished");
    };
    worker_.Submit(std::move(job));
}

// Turns an answer into an outcome and updates info_. A failure leaves fetched_, fetchTime and any
// values waiting for activation untouched; a later success clears the failure reason.
FetchOutcome RemoteConfig::FinishFetch(const HttpAnswer& answer, bool activate) {
    FetchOutcome outcome;
    std::optional<RemoteValues> values;
    if (!answer.received) {
        outcome.reason = answer.problem;
    } else if (answer.status != 200) {
        outcome.reason = "the server answered " + std::to_string(answer.status);
    } else {
        values = ParseRemoteValues(answer.body, outcome.reason);
    }
    if (!values) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.failureReason = outcome.reason;
        engine::log::Warn("remote_config",
                          "fetch from " + def_.settings.address + " failed: " + outcome.reason);
        return outcome;
    }
    outcome.succeeded = true;
    fetched_ = std::move(*values);
    fetchedTime_ = engine_.utcClock().Now();
    fetchedWaiting_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = fetchedTime_;
    info_.failureReason.clear();
    if (activate) outcome.activated = ActivateFetched();
    return outcome;
}

void RemoteConfig::Activate(std::function<void(bool changed)> done, engine::Component* receiver) {
    Note("call Activate");
    // Activation itself happens when the result is delivered, as it would on the platform.
    Deliver(receiver, "Activated", [this, done = std::move(done)] {
        const bool changed = ActivateFetched();
        if (done) done(changed);
    });
}

bool RemoteConfig::ActivateFetched() {
    // Each fetched set is activated once; a second call without a new fetch reports no change and
    // writes no file.
    if (!fetchedWaiting_) return false;
    fetchedWaiting_ = false;
    const bool changed = fetched_ != active_;
    active_ = fetched_;
    // Saved even when the values are equal, because the fetch time is newer.
    SaveCachedValues(def_.dataDir, {active_, fetchedTime_});
    return changed;
}

// An activated false wins over a default of true. Nothing is converted: an activated 1 or "true"
// is logged and the default read instead, and a default that isn't a boolean reads as false.
bool RemoteConfig::GetBoolean(std::string_view key) const {
    const auto readDefault = [&] {
        const auto it = defaults_.find(key);
        return it != defaults_.end() && it->is_boolean() && it->get<bool>();
    };
    const auto it = active_.find(key);
    if (it == active_.end()) return readDefault();
    if (it->is_boolean()) return it->get<bool>();
    engine::log::Warn("remote_config", std::string(key) + " is " + it->type_name() +
                                           ", not a boolean; read as its default");
    return readDefault();
}

}  // namespace pkg::remote_config
