/*
 * Parses the values file once, starts the server on it, then sleeps in a loop until a signal sets
 * the shared flag, and stops the server before reporting its answer count.
 */
#include "app/remote_config_server_command.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/prefs/small_file.h"
#include "packages/remote_config/remote_config_server.h"
#include "packages/remote_config/remote_values.h"

namespace {

// A signal handler may do very little, so it only sets this flag; the wait loop sees it within
// about 50 ms.
std::atomic<bool> stopRequested{false};

void RequestStop(int) {
    stopRequested = true;
}

}  // namespace

int RunRemoteConfigServer(const RemoteConfigServerOptions& options) {
    // Checked once here so a tester's typo shows at once; served as it is from then on.
    const auto text = engine::ReadSmallFile(options.valuesFile);
    // Kept when the read fails, because || then skips the parser.
    std::string problem = "cannot read it";
    if (!text || !pkg::remote_config::ParseRemoteValues(*text, problem)) {
        std::fprintf(stderr, "parking: remote-config-server: %s: %s\n",
                     options.valuesFile.string().c_str(), problem.c_str());
        return 2;
    }
    pkg::remote_config::RemoteConfigServer server(
        {options.port, options.valuesFile, options.delay_s, options.status});
    if (!server.Start(problem)) {
        std::fprintf(stderr, "parking: remote-config-server: %s\n", problem.c_str());
        return 2;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::printf("serving %s on http://127.0.0.1:%d/ (Ctrl+C stops)\n",
                options.valuesFile.string().c_str(), server.port());
    // Stdout to a pipe is block-buffered, so without this a waiting script would not see the line
    // while the server runs.
    std::fflush(stdout);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Stop();
    std::printf("stopped after %d answers\n", server.answered());
    return 0;
}
