// remote_config_fetch: remote settings from a server on this machine. The example serves a small
// values file on 127.0.0.1 (as `parking remote-config-server` does), registers defaults, fetches
// and activates, and reads the switches before and after; then it starts again with the server
// gone, and the values of the first run are still in force from the cache before any fetch.
//
//   example_remote_config_fetch [--frames N] [--headless]
//
// --headless is accepted for the example runner; the example never opens a window.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "packages/remote_config/remote_config.h"
#include "packages/remote_config/remote_config_server.h"

using namespace engine;
using pkg::remote_config::FetchOutcome;
using pkg::remote_config::RemoteConfig;

namespace {

// One start of the game: fetch-and-activate, then the switches.
bool RunOnce(const char* title, const pkg::remote_config::RemoteConfigSettings& settings,
             const std::filesystem::path& dataDir, int frames) {
    Engine engine;
    auto& remote = engine.AddSystem(std::make_unique<RemoteConfig>(
        engine, pkg::remote_config::RemoteConfigDef{settings, dataDir}));
    remote.SetDefaults({{"showStartAdvert", true}, {"showBackgroundAdvert", true}});
    const auto print = [&](const char* when) {
        std::printf("%s %-14s showStartAdvert=%d showBackgroundAdvert=%d\n", title, when,
                    remote.GetBoolean("showStartAdvert"),
                    remote.GetBoolean("showBackgroundAdvert"));
    };
    print("before fetch:");
    std::optional<FetchOutcome> outcome;
    remote.FetchAndActivate([&](const FetchOutcome& o) { outcome = o; });
    // Loop: frames at 60 a second of wall time until the answer is in.
    for (int i = 0; i < frames && !outcome; ++i) {
        engine.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    if (!outcome) return false;
    std::printf("%s fetch %s%s\n", title,
                outcome->succeeded ? "succeeded" : "failed: ", outcome->reason.c_str());
    print("after fetch:");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Remote settings fetched from a local server, then an offline start"};
    int frames = 600;
    bool headless = false;
    app.add_option("--frames", frames, "Most frames to wait for each fetch");
    app.add_flag("--headless", headless, "Accepted for the example runner");
    CLI11_PARSE(app, argc, argv);

    // Init: a values file and a server for it, on any free port of 127.0.0.1.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("example_remote_config_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "values.json") << R"({"showStartAdvert": false})";
    auto server = std::make_unique<pkg::remote_config::RemoteConfigServer>(
        pkg::remote_config::RemoteConfigServerDef{0, dir / "values.json"});
    std::string problem;
    if (!server->Start(problem)) {
        std::fprintf(stderr, "remote_config_fetch: %s\n", problem.c_str());
        return 1;
    }
    pkg::remote_config::RemoteConfigSettings settings;
    settings.httpAddress = {"127.0.0.1", server->port(), "/remote-config"};
    settings.address = "http://127.0.0.1:" + std::to_string(server->port()) + "/remote-config";

    const bool online = RunOnce("[online] ", settings, dir / "data", frames);
    server.reset();  // the next start finds nothing listening
    const bool offline = RunOnce("[offline]", settings, dir / "data", frames);

    // De-init.
    std::filesystem::remove_all(dir);
    return online && offline ? 0 : 1;
}
