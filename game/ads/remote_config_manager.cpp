/*
 * Runs a chain of asynchronous steps in which one completion starts the next: fetch-and-activate,
 * a second fetch, an activation, then the app-open advert load. The remote service is looked up
 * again at each stage, and a null result ends the chain without an error. Awake settles which
 * instance Instance() returns, so the chain is meant to be started after it.
 */
#include "game/ads/remote_config_manager.h"

#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/log/log.h"
#include "game/ads/app_open_ad_manager.h"

namespace game {

engine::InstanceCache<RemoteConfigManager> RemoteConfigManager::instance_;

namespace {

// "2026-12-25 08:00:00 UTC"
std::string FormatUtc(engine::UtcTime time) {
    // Whole seconds convert implicitly to the system clock's own resolution, which a finer time
    // point might not; dropping the fraction loses nothing the text would show.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::seconds>(time));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // With a four-digit year the text takes 23 characters plus the terminator, so 32 leaves room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

}  // namespace

RemoteConfigManager* RemoteConfigManager::Instance(engine::Engine& engine) {
    return instance_.Registered(engine);
}

void RemoteConfigManager::Awake() {
    instance_.KeepFirst(*this);
}

pkg::remote_config::RemoteConfig* RemoteConfigManager::Remote() const {
    return pkg::remote_config::RemoteConfig::DefaultInstance(engine());
}

void RemoteConfigManager::InitializeRemoteConfig() {
    pkg::remote_config::RemoteConfig* remote = Remote();
    if (!remote) return;
    remote->SetDefaults({{kShowOpenAppSwitch, true},
                         {kShowOpenAppBackgroundSwitch, true},
                         {kInterstitialPlaySwitch, true}});
    RemoteFetchTask task;
    // The lambda is mutable because Complete is a non-const call on the captured copy of the task.
    remote->FetchAndActivate(
        [this, task](const pkg::remote_config::FetchOutcome& outcome) mutable {
            // Complete records failed outcomes as well as good ones, and the second fetch follows
            // in either case.
            task.Complete(outcome);
            engine::log::Write(std::string("Remote config Activated: ") +
                               (task.IsCompleted() ? "True" : "False"));
            FetchDataAsync();
        },
        this);
}

RemoteFetchTask RemoteConfigManager::FetchDataAsync() {
    engine::log::Write("Fetching data...");
    RemoteFetchTask task;
    pkg::remote_config::RemoteConfig* remote = Remote();
    // Without the service the returned task stays pending, since no callback will complete it.
    if (!remote) return task;
    remote->Fetch(
        std::chrono::seconds(0),
        [this, task](const pkg::remote_config::FetchOutcome& outcome) mutable {
            task.Complete(outcome);
            FetchComplete(task);
        },
        this);
    return task;
}

void RemoteConfigManager::FetchComplete(const RemoteFetchTask& fetchTask) {
    // FetchDataAsync completes the task before passing it in, so this check lets its call through.
    if (!fetchTask.IsCompleted()) {
        engine::log::Error("remote config", "Retrieval hasn't finished.");
        return;
    }
    pkg::remote_config::RemoteConfig* remote = Remote();
    if (!remote) return;
    const pkg::remote_config::FetchInfo& info = remote->info();
    // Success is judged by the service's own fetch information, not by the outcome stored in the
    // task.
    if (info.lastFetchStatus != pkg::remote_config::LastFetchStatus::Success) {
        engine::log::Error("remote config", std::string("FetchComplete") + " was unsuccessful\n" +
                                                "LastFetchStatus" + ": " +
                                                std::string(ToString(info.lastFetchStatus)));
        return;
    }
    remote->Activate(
        [this](bool /*changed*/) {
            pkg::remote_config::RemoteConfig* r = Remote();
            if (!r) return;
            engine::log::Write("Remote data loaded and ready for use. Last fetch time " +
                               FormatUtc(r->info().fetchTime) + ".");
            // The load starts whether or not activation changed a value; a failed fetch returns
            // earlier and never gets this far.
            if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance(engine()))
                appOpen->LoadAd(false);
        },
        this);
}

}  // namespace game
