/*
 * Holds the two spellings of each advert kind, with a fallback after each switch for values
 * outside the enumeration.
 */
#include "packages/ads/ad_types.h"

namespace pkg::ads {

// These strings also serve as keys: the simulation matches them against ImpressionData::adUnit to
// credit revenue to a kind.
std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded_video";
        case AdFormat::AppOpen:
            return "app_open";
    }
    return "unknown";
}

std::string_view DisplayName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedVideo:
            return "Rewarded video";
        case AdFormat::AppOpen:
            return "App-open advert";
    }
    return "Advert";
}

}  // namespace pkg::ads
