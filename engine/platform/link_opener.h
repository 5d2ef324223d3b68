#pragma once
// Opening web and store links in the system's handler. Only http, https and market addresses are
// handed on; anything else (file:, javascript:, bare words that a handler might take for options)
// is refused with a log line.

#include <functional>
#include <string>
#include <string_view>

namespace engine::platform {

// Starts the handler for an already checked address; true when it was started.
using LinkLauncher = std::function<bool(const std::string& url)>;

// True for "http://host...", "https://host..." and "market://..." (scheme case-insensitive), with
// no spaces or control characters.
bool IsOpenableLink(std::string_view url);

// Runs `xdg-open url` detached (fork + execvp, no shell); does not wait for it.
bool LaunchWithXdgOpen(const std::string& url);

// Checks the address and passes it to `launcher`; false when refused or the launch failed.
bool OpenLink(std::string_view url, const LinkLauncher& launcher = LaunchWithXdgOpen);

}  // namespace engine::platform
