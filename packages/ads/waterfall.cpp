/*
 * Plays out an advert load against simulated networks and fills in the advert and its revenue. All
 * randomness comes from the caller's SeededChance, so the number and order of draws are part of
 * the result: adding, removing or swapping one changes what a given seed produces afterwards.
 */
#include "packages/ads/waterfall.h"

namespace pkg::ads {

WaterfallResult RunWaterfall(const std::vector<NetworkSettings>& networks, SeededChance& chance) {
    WaterfallResult result;
    std::string failures;
    for (size_t i = 0; i < networks.size(); ++i) {
        const NetworkSettings& n = networks[i];
        WaterfallTry attempt{i, WaterfallTry::Outcome::NoFill,
                             chance.Between(n.latencyMin_ms, n.latencyMax_ms)};
        // The fill rate applies only to tries that did not fail: with a failure rate of 0.2 and a
        // fill rate of 0.5, 0.8 * 0.5 = 40% of tries fill.
        if (chance.Chance(n.loadFailureRate))
            attempt.outcome = WaterfallTry::Outcome::Failed;
        else if (chance.Chance(n.fillRate))
            attempt.outcome = WaterfallTry::Outcome::Filled;
        result.tries.push_back(attempt);
        result.latency_ms += attempt.latency_ms;
        if (attempt.outcome == WaterfallTry::Outcome::Filled) {
            result.filledBy = i;
            return result;
        }
        if (attempt.outcome == WaterfallTry::Outcome::Failed)
            failures += (failures.empty() ? "" : ", ") + n.name + ": network error";
    }
    // An empty network list also ends here, as no fill with zero latency.
    if (failures.empty())
        result.error = {error_code::kNoFill, "No fill: no network had an advert"};
    else
        result.error = {error_code::kLoadFailed,
                        "Load failed (" + failures + ") and no other network filled"};
    return result;
}

AdInfo FilledAdvert(const std::vector<NetworkSettings>& networks, size_t index, AdFormat format,
                    const std::string& unitId, SeededChance& chance) {
    // The index must be in range and the network must have at least one creative, as Index needs a
    // count above zero.
    const NetworkSettings& n = networks[index];
    return {format, n.name, n.instanceName, n.creatives[chance.Index(n.creatives.size())], unitId};
}

ImpressionData Impression(const NetworkSettings& network, const AdInfo& ad, SeededChance& chance) {
    ImpressionData impression{ad.network, ad.instanceName, std::string(ToString(ad.format)),
                              std::nullopt};
    // An unreported impression keeps nullopt, which is distinct from zero revenue, and skips the
    // revenue draw.
    if (!chance.Chance(network.noRevenueShare))
        impression.revenue_usd = chance.Between(network.revenueMin_usd, network.revenueMax_usd);
    return impression;
}

const NetworkSettings& NetworkOf(const std::vector<NetworkSettings>& networks, const AdInfo& ad) {
    for (const NetworkSettings& n : networks)
        if (n.name == ad.network) return n;
    // Needs a non-empty list; the returned reference points into it.
    return networks.front();
}

}  // namespace pkg::ads
