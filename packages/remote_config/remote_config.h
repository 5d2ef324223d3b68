#pragma once
// RemoteConfig: the simulated remote-settings service. Values come from an HTTP server (the
// address setting; `parking remote-config-server` is one) as one JSON object of keys and values.
// A fetch runs on the service's own thread with the settings' timeouts and size limit; every
// result reaches the game through the main-thread queue, never inside the call, and a result
// whose receiver component is gone by then is dropped.
//
//     RemoteConfig& remote = engine.AddSystem(std::make_unique<RemoteConfig>(engine, def));
//     remote.CheckAndFixDependencies([&](DependencyStatus status) { ... });
//     remote.SetDefaults({{"showStartAdvert", true}});
//     remote.FetchAndActivate([&](const FetchOutcome& outcome) { ... }, this);
//     bool show = remote.GetBoolean("showStartAdvert");
//
// Values are fetched, then activated: only activated values are read. The activated values are
// cached in the data folder and are in force from the next start on, before any fetch.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/core/utc_clock.h"
#include "packages/remote_config/fetch_worker.h"
#include "packages/remote_config/remote_config_settings.h"
#include "packages/remote_config/remote_values.h"

namespace pkg::remote_config {

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
std::string_view ToString(LastFetchStatus status);

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    // When the values last fetched successfully were sent (this run or a cached earlier one);
    // the epoch when never.
    engine::UtcTime fetchTime{};
    std::string failureReason;  // of the last failed fetch
};

struct FetchOutcome {
    bool succeeded = false;  // values arrived (or the cache was young enough)
    bool activated = false;  // fetch-and-activate: the activation changed the values in force
    std::string reason;      // why it failed
};

struct RemoteConfigDef {
    RemoteConfigSettings settings;
    std::filesystem::path dataDir;  // where the activated values are cached
};

class RemoteConfig : public engine::EngineSystem {
  public:
    using FetchDone = std::function<void(const FetchOutcome&)>;

    // Reads the cache: values activated in an earlier run are in force at once.
    RemoteConfig(engine::Engine& engine, RemoteConfigDef def);
    // Aborts a fetch in flight; its result is dropped.
    ~RemoteConfig() override;

    // The instance the game's code reaches; null when the engine has none.
    static RemoteConfig* DefaultInstance(engine::Engine& engine);

    // Reports the settings' dependency status, later, through the queue.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done,
                                 engine::Component* receiver = nullptr);
    // Values read when no activated value has the key; replaces earlier defaults.
    void SetDefaults(std::vector<std::pair<std::string, nlohmann::json>> defaults);

    // Fetches and, on success, activates.
    void FetchAndActivate(FetchDone done, engine::Component* receiver = nullptr);
    // Fetches unless the last successful fetch is younger than `cacheExpiration` (zero: always
    // asks the server). Fetched values wait for Activate.
    void Fetch(std::chrono::seconds cacheExpiration, FetchDone done,
               engine::Component* receiver = nullptr);
    // Puts the fetched values in force and caches them; `done(true)` when that changed anything.
    void Activate(std::function<void(bool changed)> done, engine::Component* receiver = nullptr);

    const FetchInfo& info() const { return info_; }
    // The activated value, else the default, else false. A value of another type reads as the
    // default, with a log line.
    bool GetBoolean(std::string_view key) const;

    // One line per call received and per event sent, oldest first.
    const std::vector<std::string>& journal() const { return journal_; }

  private:
    // Runs `deliver` on the main thread at the queue's next run, unless `receiver` was given and
    // is gone by then.
    // A continuation's receiver: `given` tells "none named" apart from "named and gone".
    struct Receiver {
        explicit Receiver(const engine::Handle<engine::Component>& h)
            : handle(h), given(static_cast<bool>(h)) {}
        engine::Handle<engine::Component> handle;
        bool given;
    };
    void Deliver(engine::Handle<engine::Component> receiver, std::string event,
                 std::function<void()> deliver);
    // On the main thread: runs `deliver` and journals `event`, or drops it when the receiver is
    // gone.
    void Continue(const Receiver& receiver, const std::string& event,
                  const std::function<void()>& deliver);
    void StartFetch(bool activate, FetchDone done, engine::Handle<engine::Component> receiver);
    FetchOutcome FinishFetch(const HttpAnswer& answer, bool activate);
    bool ActivateFetched();
    void Note(std::string line) { journal_.push_back(std::move(line)); }

    engine::Engine& engine_;
    RemoteConfigDef def_;
    FetchInfo info_;
    RemoteValues defaults_ = RemoteValues::object();
    RemoteValues active_ = RemoteValues::object();
    RemoteValues fetched_ = RemoteValues::object();
    engine::UtcTime fetchedTime_{};
    bool fetchedWaiting_ = false;  // fetched values not yet activated
    std::vector<std::string> journal_;
    // Set false by the destructor; results the worker posts after that are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    FetchWorker worker_;  // last: joined first, while the rest is still there
};

}  // namespace pkg::remote_config
