#pragma once
// The plain values the simulated advert services hand to the game: which kind of advert, which
// network served it, what an impression earned, what a rewarded video pays, what went wrong.

#include <optional>
#include <string>
#include <string_view>

namespace pkg::ads {

enum class AdFormat { Banner, Interstitial, RewardedVideo, AppOpen };

// "banner", "interstitial", "rewarded_video", "app_open" (the impression reports' ad unit).
std::string_view ToString(AdFormat format);
// "Banner", "Interstitial", "Rewarded video", "App-open advert" (what the drawn card says).
std::string_view DisplayName(AdFormat format);

// Failure codes the services report.
namespace error_code {
inline constexpr int kNoFill = 509;          // every network answered without an advert
inline constexpr int kLoadFailed = 510;      // a network failed (and none filled)
inline constexpr int kNotReady = 520;        // a show with nothing loaded, or one already shown
inline constexpr int kExpired = 521;         // a show of an advert loaded too long ago
inline constexpr int kAlreadyShowing = 522;  // a full-screen advert is already up
inline constexpr int kNotInitialised = 530;
}  // namespace error_code

struct AdError {
    int code = 0;
    std::string message;
};

// The advert a load produced.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string network;       // the network's name ("Kestrel Ads")
    std::string instanceName;  // the network's instance in the waterfall
    std::string creative;      // what the card shows
    std::string unitId;        // the ad unit it was loaded for
};

// One impression, as the mediation reports it after an advert showed.
struct ImpressionData {
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;                 // ToString(format)
    std::optional<double> revenue_usd;  // absent for the networks' share of unreported impressions
};

// What a rewarded video pays, named by the placement it was shown for.
struct Placement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
};

}  // namespace pkg::ads
