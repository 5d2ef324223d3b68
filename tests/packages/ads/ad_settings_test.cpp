/*
 * Passes JSON sections to the advert settings parser and checks both what it accepts and how it
 * refuses. One full section shows values reaching the settings and absent members keeping their
 * defaults. A table of faulty sections shows that a bad value throws an error which opens with the
 * file's name and the path to the member. The JSON is parsed from memory, and the file name is
 * passed along beside it for those messages.
 */
#include "packages/ads/ad_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/json/json_error.h"

namespace {

using nlohmann::json;
using pkg::ads::ParseAdSettings;

TEST(AdSettings, ReadsEveryMemberAndKeepsDefaultsForTheAbsent) {
    const json section = json::parse(R"({
        "debugLogs": true, "interCount": 1, "autoViewer": "close_at_first_moment",
        "mediation": {
            "appKey": "key-1", "initLatency_ms": 50, "rewardedRetry_s": [1, 8],
            "units": {"banner": "b", "rectangle": "r", "interstitial": "i", "cpInterstitial": "cp", "rewarded": "rv"},
            "networks": [
                {"name": "Kestrel Ads", "instance": "k1", "colour": [1, 0, 0], "fillRate": 0.5,
                 "latency_ms": [10, 20], "loadFailureRate": 0.1, "revenue_usd": [0.01, 0.02],
                 "noRevenueShare": 0.25, "creatives": ["One", "Two"]},
                {"name": "Moonbeam Media"}
            ]
        },
        "mobileAds": {"applicationId": "app", "bannerUnitId": "mb", "appOpenStartUnitId": "s",
                      "appOpenBackgroundUnitId": "bg", "appOpenTestMode": true, "appOpenStartWindow_s": 12,
                      "network": {"name": "Orchard Mobile", "fillRate": 1}},
        "adverts": {"rewarded": {"length_s": 20, "closeAfter_s": 4, "expiry_s": 60}}
    })");
    const pkg::ads::AdSettings s = ParseAdSettings(section, "services.json");
    EXPECT_TRUE(s.debugLogs);
    EXPECT_EQ(s.interCount, 1);
    EXPECT_EQ(s.autoViewer, pkg::ads::AutoViewer::CloseAtFirstMoment);
    EXPECT_EQ(s.mediationAppKey, "key-1");
    EXPECT_EQ(s.units.cpInterstitial, "cp");
    EXPECT_EQ(s.units.rewarded, "rv");
    // A range is written as a pair, low then high, so [1, 8] gives a longest retry wait of 8 s.
    EXPECT_DOUBLE_EQ(s.rewardedRetryMax_s, 8);
    ASSERT_EQ(s.networks.size(), 2u);
    EXPECT_EQ(s.networks[0].creatives, (std::vector<std::string>{"One", "Two"}));
    EXPECT_DOUBLE_EQ(s.networks[0].latencyMax_ms, 20);
    EXPECT_DOUBLE_EQ(s.networks[0].noRevenueShare, 0.25);
    EXPECT_EQ(s.networks[1].name, "Moonbeam Media");
    // This network gives only its name. Comparing with a freshly made settings object, and not
    // with a literal, keeps the test valid when a default changes.
    EXPECT_DOUBLE_EQ(s.networks[1].fillRate, pkg::ads::NetworkSettings{}.fillRate);
    EXPECT_FALSE(s.networks[1].creatives.empty());
    EXPECT_TRUE(s.mobileAds.appOpenTestMode);
    EXPECT_EQ(s.mobileAds.appOpenStartWindow_s, 12);
    EXPECT_EQ(s.mobileAds.network.name, "Orchard Mobile");
    EXPECT_DOUBLE_EQ(s.rewarded.length_s, 20);
    EXPECT_DOUBLE_EQ(s.rewarded.expiry_s, 60);
    // Only the rewarded advert is given in the section, so the interstitial must still have its
    // default length.
    EXPECT_DOUBLE_EQ(s.interstitial.length_s, pkg::ads::AdSettings{}.interstitial.length_s);
}

TEST(AdSettings, MalformedOrOutOfRangeValuesNameTheFileAndTheField) {
    struct Case {
        const char* section;
        const char* message;
    };
    // Each section holds a single fault, so the expected message doesn't depend on the order in
    // which members are checked. Paths start at ads and count array entries from zero, so
    // networks[1] is the second network.
    const Case cases[] = {
        {R"({"interCount": -1})", "f.json: ads.interCount: -1 is outside 0..1000000"},
        {R"({"debugLogs": 1})", "f.json: ads.debugLogs: expected true or false"},
        {R"({"autoViewer": "sometimes"})", "f.json: ads.autoViewer: unknown value \"sometimes\""},
        {R"({"seed": 7})", "f.json: ads.seed: unknown member"},
        {R"({"mediation": {"networks": [{"fillRate": 1.5}]}})",
         "f.json: ads.mediation.networks[0].fillRate: 1.5 is outside 0..1"},
        {R"({"mediation": {"networks": [{}, {"latency_ms": [900, 200]}]}})",
         "f.json: ads.mediation.networks[1].latency_ms: low 900 is above high 200"},
        {R"({"mediation": {"networks": []}})",
         "f.json: ads.mediation.networks: expected at least one network"},
        {R"({"mediation": {"units": {"interstitial": ""}}})",
         "f.json: ads.mediation.units.interstitial: expected a non-empty string"},
        {R"({"mediation": {"apKey": "x"}})", "f.json: ads.mediation.apKey: unknown member"},
        {R"({"mobileAds": {"network": {"colour": [1, 2, 0]}}})",
         "f.json: ads.mobileAds.network.colour[1]: 2 is outside 0..1"},
        {R"({"adverts": {"interstitial": {"length_s": 3, "closeAfter_s": 5}}})",
         "f.json: ads.adverts.interstitial: closeAfter_s 5 is past length_s 3"},
        {R"({"adverts": {"appOpen": {"expiry_s": 0}}})",
         "f.json: ads.adverts.appOpen.expiry_s: 0 is outside 1..86400"},
        {R"([])", "f.json: ads: expected object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        try {
            ParseAdSettings(json::parse(c.section), "f.json");
            // Reached only when nothing was thrown, so a faulty section that parses quietly fails
            // the test. An exception of another type isn't caught here and fails it as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::json::Error& e) {
            // Only the start of the message is fixed, which leaves the error free to add details
            // after it.
            EXPECT_THAT(e.what(), ::testing::StartsWith(c.message));
        }
    }
}

}  // namespace
