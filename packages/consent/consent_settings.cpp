#include "packages/consent/consent_settings.h"

#include <tuple>

#include "engine/platform/link_opener.h"

namespace pkg::consent {

namespace {

// A form that takes longer than this is a typo in the file, not a slow network.
constexpr double kLongestLatency_s = 60;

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
    if (!engine::platform::IsOpenableLink(settings.privacyPolicyUrl))
        policy.Fail("expected an http, https or market address");
    return settings;
}

}  // namespace pkg::consent
