// The installed services are the engine's, set up from the settings, and keep their files in the
// data folder they were given.

#include "packages/services/services_install.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "packages/remote_config/remote_config_cache.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallServices, TheEngineHoldsThemAndTheyUseTheDataFolder) {
    const fs::path dataDir =
        fs::temp_directory_path() / ("services_install_test_" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left, which would otherwise be
    // read as stored answers.
    fs::remove_all(dataDir);
    // Both files must be in place before InstallServices, because the checks below expect the
    // services to know their contents without any further call.
    pkg::consent::StoreAnswer(dataDir, pkg::consent::ConsentAnswer::Personalised);
    pkg::remote_config::SaveCachedValues(dataDir, {{{"showStartAdvert", false}}, {}});

    pkg::services::ServicesSettings settings;
    settings.remoteConfig.dependencies = pkg::remote_config::DependencyStatus::UnavailableDisabled;
    engine::Engine engine;
    const auto installed = pkg::services::InstallServices(engine, settings, dataDir, {});

    // Comparing addresses shows that the engine and the returned struct refer to the same objects,
    // not to copies.
    EXPECT_EQ(engine.system<pkg::consent::ConsentService>(), &installed.consent);
    EXPECT_EQ(pkg::remote_config::RemoteConfig::DefaultInstance(engine), &installed.remoteConfig);
    EXPECT_EQ(engine.system<pkg::analytics::Analytics>(), &installed.analytics);

    EXPECT_TRUE(installed.consent.CanRequestAds()) << "the stored answer was read";
    EXPECT_FALSE(installed.remoteConfig.GetBoolean("showStartAdvert")) << "the cache was read";
    std::optional<pkg::remote_config::DependencyStatus> status;
    installed.remoteConfig.CheckAndFixDependencies([&](auto s) { status = s; });
    // The status is delivered through the engine's queue, so it arrives only with a frame.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(status, pkg::remote_config::DependencyStatus::UnavailableDisabled);
    installed.analytics.LogEvent("level_end", {});
    // No frame runs after LogEvent, so the event file has to exist as soon as the call returns.
    EXPECT_TRUE(fs::exists(pkg::analytics::AnalyticsFile(dataDir)));
    fs::remove_all(dataDir);
}

}  // namespace
