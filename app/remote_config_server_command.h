#pragma once
// `parking remote-config-server --port N --values FILE [--delay S] [--status CODE]`: serves a
// values file on 127.0.0.1 for testers and tests until Ctrl+C or SIGTERM.

#include <filesystem>

struct RemoteConfigServerOptions {
    int port = 8377;
    std::filesystem::path valuesFile;
    double delay_s = 0;
    int status = 200;
};

// Exit code: 0 after a signal, 2 when the file or the port is refused.
int RunRemoteConfigServer(const RemoteConfigServerOptions& options);
