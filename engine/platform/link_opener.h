#pragma once
// Opening web and store links in the system's handler. Only http, https and market addresses are
// handed on, and "file:" addresses of files inside one folder the caller names (the application's
// own documents); anything else (other files, javascript:, bare words that a handler might take
// for options) is refused with a log line.

#include <filesystem>
#include <functional>
#include <optional>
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

// Where "file:" addresses may lead: "file:<relative path>" is taken from `base`, "file:<absolute
// path>" and "file://<absolute path>" as they are; the file must exist and lie inside `folder` once
// every link on the way is followed.
struct FileLinkScope {
    std::filesystem::path base;
    std::filesystem::path folder;
};

// The file a "file:" address names, links followed, when it is a regular file inside the scope's
// folder; nullopt for every other address.
std::optional<std::filesystem::path> ResolveFileLink(std::string_view url,
                                                     const FileLinkScope& scope);

// Checks the address and passes it to `launcher` (a file as its absolute path); false when
// refused or the launch failed. Without `files` every "file:" address is refused.
bool OpenLink(std::string_view url, const LinkLauncher& launcher = LaunchWithXdgOpen,
              const FileLinkScope* files = nullptr);

}  // namespace engine::platform
