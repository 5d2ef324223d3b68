#include "packages/consent/consent_settings.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <tuple>

#include "engine/platform/link_opener.h"

namespace pkg::consent {

namespace {

// A form that takes longer than this is a typo in the file, not a slow network.
constexpr double kLongestLatency_s = 60;

// "file:" and a path relative to the game's folder, without ".." steps: a page the game ships
// (whether it exists, and lies in the shipped documents, the link opener checks when it opens).
bool IsShippedFileLink(std::string_view url) {
    constexpr std::string_view kScheme = "file:";
    if (!url.starts_with(kScheme)) return false;
    const std::string_view path = url.substr(kScheme.size());
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    const bool clean = std::none_of(path.begin(), path.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return false;
    for (const auto& step : std::filesystem::path(path))
        if (step == "..") return false;
    return true;
}

}  // namespace

ConsentSettings ParseConsentSettings(const engine::json::JsonField& section) {
    section.AllowOnly({"formRequired", "failureRate", "latency_s", "privacyPolicyUrl"});
    ConsentSettings settings;
    settings.formRequired = section.Get("formRequired").Bool();
    settings.failureRate = section.Get("failureRate").Number(0, 1);
    std::tie(settings.minLatency_s, settings.maxLatency_s) =
        section.Get("latency_s").Range(0, kLongestLatency_s);
    const engine::json::JsonField policy = section.Get("privacyPolicyUrl");
    settings.privacyPolicyUrl = policy.String();
    if (!engine::platform::IsOpenableLink(settings.privacyPolicyUrl) &&
        !IsShippedFileLink(settings.privacyPolicyUrl))
        policy.Fail("expected an http, https or market address, or file: and a relative path");
    return settings;
}

}  // namespace pkg::consent
