/*
 * Turns the "ads" JSON section into AdSettings by starting from the defaults and overwriting just
 * the members that are present. Each object reader first refuses unknown member names, then
 * fetches its members through IfPresent with the bounds written beside them. Readers that take
 * their settings by value return a merged copy; those that take a reference write in place.
 * ParseAdSettings is the entry point and hands the nested objects down to the others.
 */
#include "packages/ads/ad_settings.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/json/json_field.h"

namespace pkg::ads {
namespace {

using engine::json::JsonField;
using engine::json::ShortNumber;

constexpr double kLongest_ms = 60'000;    // a load slower than a minute is a typo
constexpr double kLongest_s = 24 * 3600;  // expiries of a day at most
constexpr double kMostRevenue_usd = 100;

// Reads `name` of `object` with `read` when it is there; the default stays otherwise.
template <class Read>
void IfPresent(const JsonField& object, std::string_view name, Read&& read) {
    if (std::optional<JsonField> member = object.Find(name)) read(*member);
}

// Replaces both ends from one member, so a range is either wholly the file's or wholly the default
// and never a mix of the two.
void ReadRange(const JsonField& object, std::string_view name, double min, double max, double& low,
               double& high) {
    IfPresent(object, name, [&](const JsonField& f) { std::tie(low, high) = f.Range(min, max); });
}

// The size is checked before any element is read, so a fourth number is refused rather than
// dropped. Components are fractions: a value such as 217 fails the 0..1 bound.
glm::vec3 Colour(const JsonField& f) {
    if (f.Size() != 3) f.Fail("expected 3 numbers in 0..1");
    return {static_cast<float>(f.At(0).Number(0, 1)), static_cast<float>(f.At(1).Number(0, 1)),
            static_cast<float>(f.At(2).Number(0, 1))};
}

// The result replaces the default list as a whole. An empty list is refused, so a network keeps at
// least one creative name to draw.
std::vector<std::string> Texts(const JsonField& f) {
    if (f.Size() == 0) f.Fail("expected at least one name");
    std::vector<std::string> out;
    for (size_t i = 0; i < f.Size(); ++i) out.push_back(f.At(i).NonEmptyString());
    return out;
}

// The incoming `n` supplies the values of absent members, so the caller picks the defaults:
// ReadMediation passes a fresh NetworkSettings, ReadMobileAds the network it already holds.
NetworkSettings ReadNetwork(const JsonField& f, NetworkSettings n) {
    f.AllowOnly({"name", "instance", "colour", "fillRate", "latency_ms", "loadFailureRate",
                 "revenue_usd", "noRevenueShare", "creatives"});
    IfPresent(f, "name", [&](const JsonField& v) { n.name = v.NonEmptyString(); });
    IfPresent(f, "instance", [&](const JsonField& v) { n.instanceName = v.NonEmptyString(); });
    IfPresent(f, "colour", [&](const JsonField& v) { n.colour = Colour(v); });
    IfPresent(f, "fillRate", [&](const JsonField& v) { n.fillRate = v.Number(0, 1); });
    ReadRange(f, "latency_ms", 0, kLongest_ms, n.latencyMin_ms, n.latencyMax_ms);
    IfPresent(f, "loadFailureRate",
              [&](const JsonField& v) { n.loadFailureRate = v.Number(0, 1); });
    ReadRange(f, "revenue_usd", 0, kMostRevenue_usd, n.revenueMin_usd, n.revenueMax_usd);
    IfPresent(f, "noRevenueShare", [&](const JsonField& v) { n.noRevenueShare = v.Number(0, 1); });
    IfPresent(f, "creatives", [&](const JsonField& v) { n.creatives = Texts(v); });
    return n;
}

AdvertTiming ReadTiming(const JsonField& f, AdvertTiming t) {
    f.AllowOnly({"length_s", "closeAfter_s", "expiry_s"});
    IfPresent(f, "length_s", [&](const JsonField& v) { t.length_s = v.Number(0, 600); });
    IfPresent(f, "closeAfter_s", [&](const JsonField& v) { t.closeAfter_s = v.Number(0, 600); });
    IfPresent(f, "expiry_s", [&](const JsonField& v) { t.expiry_s = v.Number(1, kLongest_s); });
    // Checked after merging, because either value may be a default. An interstitial starts at 5
    // and 5, so giving only length_s 3 leaves closeAfter_s at 5 and fails; both must be lowered
    // together. Equal values pass.
    if (t.closeAfter_s > t.length_s)
        f.Fail("closeAfter_s " + ShortNumber(t.closeAfter_s) + " is past length_s " +
               ShortNumber(t.length_s));
    return t;
}

void ReadUnits(const JsonField& f, MediationUnits& u) {
    f.AllowOnly({"banner", "rectangle", "interstitial", "cpInterstitial", "rewarded"});
    // Only the first entry spells out std::pair: it fixes the element type, and the braces after
    // it convert to that. A new unit needs an entry here and its name in AllowOnly above, or it is
    // refused before it is read.
    for (auto [name, slot] : {std::pair{"banner", &u.banner},
                              {"rectangle", &u.rectangle},
                              {"interstitial", &u.interstitial},
                              {"cpInterstitial", &u.cpInterstitial},
                              {"rewarded", &u.rewarded}})
        IfPresent(f, name, [&](const JsonField& v) { *slot = v.NonEmptyString(); });
}

void ReadMediation(const JsonField& f, AdSettings& s) {
    f.AllowOnly({"appKey", "initLatency_ms", "units", "rewardedRetry_s", "networks"});
    IfPresent(f, "appKey", [&](const JsonField& v) { s.mediationAppKey = v.NonEmptyString(); });
    IfPresent(f, "initLatency_ms",
              [&](const JsonField& v) { s.mediationInitLatency_ms = v.Number(0, kLongest_ms); });
    IfPresent(f, "units", [&](const JsonField& v) { ReadUnits(v, s.units); });
    // The lower bound keeps the first delay above zero; a delay of zero would stay zero however
    // often it doubled.
    ReadRange(f, "rewardedRetry_s", 0.1, kLongest_s, s.rewardedRetryMin_s, s.rewardedRetryMax_s);
    IfPresent(f, "networks", [&](const JsonField& v) {
        if (v.Size() == 0) v.Fail("expected at least one network");
        // The file's list replaces the default network instead of following it. Every entry starts
        // from plain defaults, not from the entry before, and file order is kept because it is the
        // priority order.
        s.networks.clear();
        for (size_t i = 0; i < v.Size(); ++i) s.networks.push_back(ReadNetwork(v.At(i), {}));
    });
}

void ReadMobileAds(const JsonField& f, MobileAdsSettings& m) {
    f.AllowOnly({"applicationId", "bannerUnitId", "appOpenStartUnitId", "appOpenBackgroundUnitId",
                 "appOpenTestMode", "appOpenStartWindow_s", "initLatency_ms", "network"});
    for (auto [name, slot] : {std::pair{"applicationId", &m.applicationId},
                              {"bannerUnitId", &m.bannerUnitId},
                              {"appOpenStartUnitId", &m.appOpenStartUnitId},
                              {"appOpenBackgroundUnitId", &m.appOpenBackgroundUnitId}})
        IfPresent(f, name, [&](const JsonField& v) { *slot = v.NonEmptyString(); });
    IfPresent(f, "appOpenTestMode", [&](const JsonField& v) { m.appOpenTestMode = v.Bool(); });
    IfPresent(f, "appOpenStartWindow_s", [&](const JsonField& v) {
        // The bounds are far inside int32_t, so the cast cannot lose anything.
        m.appOpenStartWindow_s = static_cast<int32_t>(v.Integer(0, 3600));
    });
    IfPresent(f, "initLatency_ms",
              [&](const JsonField& v) { m.initLatency_ms = v.Number(0, kLongest_ms); });
    // Merges over the mobile network's own defaults: a file that gives only fillRate keeps the
    // name "Orchard Mobile" and its colour.
    IfPresent(f, "network", [&](const JsonField& v) { m.network = ReadNetwork(v, m.network); });
}

void ReadAdverts(const JsonField& f, AdSettings& s) {
    f.AllowOnly({"interstitial", "rewarded", "appOpen"});
    // Each kind passes its own timing in as the defaults, so a rewarded advert given only length_s
    // 20 still closes from 5 s. The slot is assigned after ReadTiming returns, hence only with a
    // timing that passed its check.
    for (auto [name, slot] : {std::pair{"interstitial", &s.interstitial},
                              {"rewarded", &s.rewarded},
                              {"appOpen", &s.appOpen}})
        IfPresent(f, name, [&](const JsonField& v) { *slot = ReadTiming(v, *slot); });
}

}  // namespace

// Works on a local AdSettings, so a value that throws leaves the caller with no half-read
// settings. The order of the reads does not matter, as no section depends on another.
AdSettings ParseAdSettings(const nlohmann::json& section, const std::string& file) {
    AdSettings s;
    const JsonField root(section, "ads", file);
    root.AllowOnly({"debugLogs", "interCount", "autoViewer", "mediation", "mobileAds", "adverts"});
    IfPresent(root, "debugLogs", [&](const JsonField& v) { s.debugLogs = v.Bool(); });
    IfPresent(root, "interCount", [&](const JsonField& v) {
        s.interCount = static_cast<int32_t>(v.Integer(0, 1'000'000));
    });
    IfPresent(root, "autoViewer", [&](const JsonField& v) {
        static constexpr std::pair<std::string_view, AutoViewer> kModes[] = {
            {"watch_to_end", AutoViewer::WatchToEnd},
            {"close_at_first_moment", AutoViewer::CloseAtFirstMoment}};
        s.autoViewer = v.OneOf<AutoViewer>(kModes);
    });
    IfPresent(root, "mediation", [&](const JsonField& v) { ReadMediation(v, s); });
    IfPresent(root, "mobileAds", [&](const JsonField& v) { ReadMobileAds(v, s.mobileAds); });
    IfPresent(root, "adverts", [&](const JsonField& v) { ReadAdverts(v, s); });
    return s;
}

// Gives the same spellings that ParseAdSettings accepts for "autoViewer"; a new mode needs an
// entry in both places.
std::string_view ToString(AutoViewer viewer) {
    return viewer == AutoViewer::WatchToEnd ? "watch_to_end" : "close_at_first_moment";
}

}  // namespace pkg::ads
