/*
 * Decides whether a link may be opened and hands it to a launcher. OpenLink sends file links
 * through ResolveFileLink, which needs a scope and yields a real path, and other links through
 * IsOpenableLink, which checks their form; a refusal is logged and returns false.
 * LaunchWithXdgOpen starts the desktop's handler in a separate process.
 */
#include "engine/platform/link_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/log/log.h"

namespace engine::platform {
namespace {

// The size test comes first so that std::equal can't read past the end of text. The casts are
// needed because tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
    // Refuses spaces, control characters and DEL anywhere in the link; bytes above 0x7f pass.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) {
        return false;
    }
    static constexpr std::array<std::string_view, 3> kPrefixes = {"http://", "https://", "market://"};
    return std::any_of(kPrefixes.begin(), kPrefixes.end(), [url](std::string_view prefix) {
        return StartsWithNoCase(url, prefix) && url.size() > prefix.size() && url[prefix.size()] != '/';
    });
}

std::optional<std::filesystem::path> ResolveFileLink(std::string_view url, const FileLinkScope& scope) {
    constexpr std::string_view kScheme = "file:";
    if (!StartsWithNoCase(url, kScheme) || url.find('\0') != std::string_view::npos) return std::nullopt;
    std::string_view rest = url.substr(kScheme.size());
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        if (!rest.starts_with('/')) return std::nullopt;  // "file://host/...": another machine's file
    }
    if (rest.empty()) return std::nullopt;
    const std::filesystem::path named(rest);
    std::error_code ec;
    // Resolves ".." and symbolic links and fails if the file doesn't exist, so the comparison
    // below sees where the file really lies.
    const std::filesystem::path file = std::filesystem::canonical(named.is_absolute() ? named : scope.base / named, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const std::filesystem::path folder = std::filesystem::canonical(scope.folder, ec);
    if (ec) return std::nullopt;
    // Inside: the folder's components are a prefix of the file's.
    auto f = file.begin();
    // Whole components are compared, so /docs2/a.html is not inside /docs, as a plain text prefix
    // would have it.
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
        if (f == file.end() || *f != *d) return std::nullopt;
    return file;
}

bool LaunchWithXdgOpen(const std::string& url) {
    // Fork twice so the handler is adopted by init and never lingers as our zombie.
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            // The link is passed as one argument with no shell in between, so its characters need
            // no quoting.
            char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
            execvp(program, argv);
            // Reached only if execvp fails. _exit skips the exit handlers and buffers copied from
            // the parent.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Waits for the first child, which exits at once, and not for the handler.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OpenLink(std::string_view url, const LinkLauncher& launcher, const FileLinkScope* files) {
    std::string target(url);
    if (StartsWithNoCase(url, "file:")) {
        const auto file = files ? ResolveFileLink(url, *files) : std::nullopt;
        if (!file) {
            log::Warn("platform", "refused to open link \"" + target + "\": not a file of " +
                                      (files ? files->folder.string() : std::string("the application's documents")));
            return false;
        }
        // The launcher gets the resolved path, the one that was checked, instead of the link's own
        // text.
        target = file->string();
    } else if (!IsOpenableLink(url)) {
        log::Warn("platform", "refused to open link \"" + target + "\": only http, https and market links");
        return false;
    }
    if (!launcher(target)) {
        log::Warn("platform", "could not start a handler for \"" + std::string(url) + "\"");
        return false;
    }
    return true;
}

}  // namespace engine::platform
