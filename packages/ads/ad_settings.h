#pragma once
// AdSettings: everything the simulated advert services are told by the services settings file's
// "ads" section (docs/services.md): the mediation application key and ad units, the mobile-ads
// unit ids and app-open rules, each simulated network's fill, latency, failures and revenue, how
// long adverts run and when they may be closed, when a loaded advert expires, how the headless
// viewer behaves, and the seed every chance is drawn from. Defaults are a plausible phone.

#include <cstdint>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pkg::ads {

// One simulated ad network, as the waterfall meets it.
struct NetworkSettings {
    std::string name = "Kestrel Ads";
    std::string instanceName = "kestrel_default";
    glm::vec3 colour{0.85f, 0.4f, 0.2f};  // the drawn advert's card
    double fillRate = 0.8;                // 0..1: share of loads it answers with an advert
    double latencyMin_ms = 200;           // each try takes a time drawn from this range
    double latencyMax_ms = 900;
    double loadFailureRate = 0.0;   // 0..1: share of tries that fail with an error, not a no-fill
    double revenueMin_usd = 0.002;  // per impression
    double revenueMax_usd = 0.02;
    double noRevenueShare = 0.0;  // 0..1: share of impressions reported without revenue
    std::vector<std::string> creatives{"Summer sale"};  // names drawn on the card
};

// How long one kind of full-screen advert runs and when it may be closed.
struct AdvertTiming {
    double length_s = 5;      // countdown to the end (the reward, for rewarded videos)
    double closeAfter_s = 5;  // the close button shows from here (0: at once)
    double expiry_s = 3600;   // a loaded advert not shown by then can no longer be shown
};

enum class AutoViewer {
    WatchToEnd,          // watches every advert to its end, then closes it
    CloseAtFirstMoment,  // closes as soon as the close button shows (gives rewards up)
};

struct MediationUnits {
    std::string banner = "sim-banner";
    std::string rectangle = "sim-rectangle";
    std::string interstitial = "sim-interstitial";
    std::string cpInterstitial = "sim-cp-interstitial";
    std::string rewarded = "sim-rewarded";
};

struct MobileAdsSettings {
    std::string applicationId = "sim-pub-0000000000000000~0000000000";
    std::string bannerUnitId = "sim-pub-0000000000000000/0000000001";
    std::string appOpenStartUnitId = "sim-pub-0000000000000000/0000000002";
    std::string appOpenBackgroundUnitId = "sim-pub-0000000000000000/0000000003";
    bool appOpenTestMode = false;  // both app-open ids take the test unit, remote switches ignored
    int32_t appOpenStartWindow_s = 8;  // a start advert may show only this long after start
    double initLatency_ms = 200;
    NetworkSettings network{"Orchard Mobile", "orchard_main", {0.25f, 0.55f, 0.35f}};
};

struct AdSettings {
    uint64_t seed = 1;  // the services file's seed
    bool debugLogs = false;
    int32_t interCount = 0;  // the interstitial hook's counter at start
    AutoViewer autoViewer = AutoViewer::WatchToEnd;

    // Mediation.
    std::string mediationAppKey = "sim-app-key";
    MediationUnits units;
    double mediationInitLatency_ms = 300;
    // A failed rewarded load is retried after the first delay, doubling up to the second.
    double rewardedRetryMin_s = 2;
    double rewardedRetryMax_s = 64;
    std::vector<NetworkSettings> networks{NetworkSettings{}};  // in priority order

    MobileAdsSettings mobileAds;

    AdvertTiming interstitial{5, 5, 3600};
    AdvertTiming rewarded{15, 5, 3600};
    AdvertTiming appOpen{5, 0, 4 * 3600};
};

// Reads the "ads" section of the services settings file `file` (named in messages; member paths
// start at "ads"). Absent members keep their defaults; unknown members are refused, so a
// misspelt one is not silently ignored. A malformed or out-of-range value throws
// engine::json::Error naming the file and the member:
//
//     content/services.json: ads.mediation.networks[1].fillRate: 1.5 is outside 0..1
//
// The seed is not part of the section: the caller takes the file's one seed.
AdSettings ParseAdSettings(const nlohmann::json& section, const std::string& file);

std::string_view ToString(AutoViewer viewer);

}  // namespace pkg::ads
