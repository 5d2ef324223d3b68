// The services follow their settings: fill, latency and failures over many loads, through the
// real services on the stepped clock (the simulation behind `parking ads-sim`).

#include "packages/ads/ads_sim.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/packages/ads/ads_test_support.h"

namespace {

using pkg::ads::AdFormat;
using pkg::ads::AdKindReport;
using pkg::ads::AdSettings;

struct Profile {
    const char* name;
    double fillRate, failureRate, latencyMin_ms, latencyMax_ms;
};

AdSettings SettingsOf(const Profile& p) {
    AdSettings s = pkg::ads::testing::OneSureNetwork();
    // Both the mediation network and the mobile ads network get the same profile, so one set of
    // expectations fits every advert format in the report.
    for (pkg::ads::NetworkSettings* n : {&s.networks[0], &s.mobileAds.network}) {
        n->fillRate = p.fillRate;
        n->loadFailureRate = p.failureRate;
        n->latencyMin_ms = p.latencyMin_ms;
        n->latencyMax_ms = p.latencyMax_ms;
    }
    s.rewardedRetryMin_s = 1;
    s.rewardedRetryMax_s = 4;
    return s;
}

TEST(AdsSim, FillLatencyAndFailuresFollowTheSettings) {
    const Profile profiles[] = {
        {"no fill", 0.0, 0.0, 100, 300},
        {"instant", 1.0, 0.0, 0, 0},
        {"steady", 0.8, 0.0, 200, 900},
        {"flaky", 1.0, 0.5, 50, 3000},
    };
    constexpr int kRequests = 300;
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.name);
        const pkg::ads::AdsSimReport report = RunAdsSim(SettingsOf(p), kRequests);
        ASSERT_EQ(report.kinds.size(), 4u);
        for (const AdKindReport& k : report.kinds) {
            SCOPED_TRACE(std::string(ToString(k.format)));
            EXPECT_EQ(k.loads, kRequests);
            // A load fills only if it doesn't fail first: the flaky profile gives 1.0 * (1 - 0.5)
            // = 0.5. With 300 loads, chance moves such a share by about 0.03, so the margin of
            // 0.08 leaves room for it.
            const double expectedFill = p.fillRate * (1 - p.failureRate);
            EXPECT_NEAR(static_cast<double>(k.filled) / k.loads, expectedFill, 0.08);
            EXPECT_NEAR(static_cast<double>(k.failedWithError) / k.loads, p.failureRate, 0.08);
            // Every load records a latency, including those that fail or find no advert.
            ASSERT_EQ(k.latencies_ms.size(), static_cast<size_t>(kRequests));
            EXPECT_GE(*std::min_element(k.latencies_ms.begin(), k.latencies_ms.end()),
                      p.latencyMin_ms);
            EXPECT_LE(*std::max_element(k.latencies_ms.begin(), k.latencies_ms.end()),
                      p.latencyMax_ms);
            // The median should lie near the middle of the range, within a tenth of its width:
            // 1525 ms give or take 295 for the flaky profile. The instant profile has no width, so
            // the tiny extra term keeps its margin above zero.
            EXPECT_NEAR(k.MedianLatency_ms(), (p.latencyMin_ms + p.latencyMax_ms) / 2,
                        0.1 * (p.latencyMax_ms - p.latencyMin_ms) + 1e-9);
            EXPECT_EQ(k.shown, k.filled) << "every filled advert is shown";
            EXPECT_EQ(k.rewarded, k.format == AdFormat::RewardedVideo ? k.filled : 0);
        }
    }
}

TEST(AdsSim, TheSameSettingsGiveTheSameReport) {
    // Two separate runs are compared as formatted text, so state carried over from the first run,
    // or randomness that isn't repeatable, would show as a difference.
    const AdSettings settings = SettingsOf({"steady", 0.8, 0.1, 200, 900});
    EXPECT_EQ(FormatAdsSimReport(RunAdsSim(settings, 50)),
              FormatAdsSimReport(RunAdsSim(settings, 50)));
}

}  // namespace
