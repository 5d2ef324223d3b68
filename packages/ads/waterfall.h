#pragma once
// The waterfall: one advert load asks the networks in priority order until one fills. Each try
// takes its network's latency; a try either fills, answers with no advert, or fails with an
// error, by the network's fill and failure rates. The load's latency is the sum of its tries.

#include <optional>
#include <string>
#include <vector>

#include "packages/ads/ad_settings.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/seeded_chance.h"

namespace pkg::ads {

struct WaterfallTry {
    enum class Outcome { Filled, NoFill, Failed };
    size_t network = 0;  // index into the settings' networks
    Outcome outcome = Outcome::NoFill;
    double latency_ms = 0;
};

struct WaterfallResult {
    std::optional<size_t> filledBy;  // the network that filled, if any
    std::vector<WaterfallTry> tries;
    double latency_ms = 0;
    AdError error;  // when nothing filled: kLoadFailed if any try failed, else kNoFill
};

WaterfallResult RunWaterfall(const std::vector<NetworkSettings>& networks, SeededChance& chance);

// The advert that network `index` filled the load with, for `format` and `unitId`.
AdInfo FilledAdvert(const std::vector<NetworkSettings>& networks, size_t index, AdFormat format,
                    const std::string& unitId, SeededChance& chance);

// One impression of `ad`: the network's revenue, or none for its unreported share.
ImpressionData Impression(const NetworkSettings& network, const AdInfo& ad, SeededChance& chance);

// The settings of the network named in `ad` (the first one when none matches).
const NetworkSettings& NetworkOf(const std::vector<NetworkSettings>& networks, const AdInfo& ad);

}  // namespace pkg::ads
