#pragma once
// The advert simulation behind `parking ads-sim`: the real services on a stepped clock, asked for
// `requests` loads of each kind of advert, each filled one shown and handled by the auto viewer
// of the settings. Deterministic: the same settings give the same report.
//
//     interstitial: 200 loads, 161 filled (80.5%), median latency 540 ms, 161 shown, 0 rewarded,
//     revenue 1.7712

#include <string>
#include <vector>

#include "packages/ads/ad_settings.h"
#include "packages/ads/ad_types.h"

namespace pkg::ads {

struct AdKindReport {
    AdFormat format = AdFormat::Interstitial;
    int loads = 0;
    int filled = 0;
    int failedWithError = 0;           // loads that ended in a network error rather than no fill
    std::vector<double> latencies_ms;  // the networks' time of every load, in order
    int shown = 0;
    int rewarded = 0;
    double revenue_usd = 0;
    double MedianLatency_ms() const;
};

struct AdsSimReport {
    std::vector<AdKindReport> kinds;  // interstitial, rewarded video, banner, app-open
};

AdsSimReport RunAdsSim(const AdSettings& settings, int requests);
// One line per kind, as above.
std::string FormatAdsSimReport(const AdsSimReport& report);

}  // namespace pkg::ads
