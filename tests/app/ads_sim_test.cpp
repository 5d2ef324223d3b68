// `parking ads-sim`: the simulated advert services asked many times over on a stepped clock; the
// profiles give the numbers their settings say.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/parking_process_support.h"

namespace {

namespace fs = std::filesystem;

fs::path Profile(const char* name) {
    return fs::path(PARKING_SOURCE_DIR) / "content" / "services" / name;
}

// getline strips the newline and adds no entry for a final one, so "a\nb\n" gives two lines; an
// empty line in the middle stays as an empty string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(AdsSim, TheInstantProfileFillsEveryLoadAtOnceAndPaysEveryWatchedVideo) {
    TestFolder folder("ads_sim_instant");
    const ProcessEnd end =
        RunParking({"ads-sim", "--services", Profile("instant.json").string(), "--requests", "200"},
                   folder.path());
    ASSERT_EQ(end.exitCode, 0) << end.err;
    // One network filling every load after 0 ms with 0.01 USD a shown advert.
    EXPECT_EQ(Lines(end.out),
              (std::vector<std::string>{"interstitial: 200 loads, 200 filled (100.0%), median "
                                        "latency 0 ms, 200 shown, 0 rewarded, revenue 2.0000",
                                        "rewarded_video: 200 loads, 200 filled (100.0%), median "
                                        "latency 0 ms, 200 shown, 200 rewarded, revenue 2.0000",
                                        "banner: 200 loads, 200 filled (100.0%), median latency 0 "
                                        "ms, 200 shown, 0 rewarded, revenue 2.0000",
                                        "app_open: 200 loads, 200 filled (100.0%), median latency "
                                        "0 ms, 200 shown, 0 rewarded, revenue 2.0000"}));
}

TEST(AdsSim, TheNoFillProfileFillsNothingAfterAskingEveryNetwork) {
    TestFolder folder("ads_sim_no_fill");
    const ProcessEnd end =
        RunParking({"ads-sim", "--services", Profile("no_fill.json").string(), "--requests", "200"},
                   folder.path());
    ASSERT_EQ(end.exitCode, 0) << end.err;
    const std::vector<std::string> lines = Lines(end.out);
    // Has to stop the test on a mismatch, since the loop below indexes lines[0] to lines[3]
    // unchecked.
    ASSERT_EQ(lines.size(), 4u) << end.out;
    struct Expected {
        const char* kind;
        // The middle of 200..600 is 400, and two networks asked in turn add up to about 800. The
        // bounds leave 100 ms either side of that, or 50 ms for the single network, for the spread
        // of a median over 200 random loads.
        int lowest_ms, highest_ms;  // the median of the tries' summed latencies
    };
    // Two mediated networks of 200..600 ms each (median near 800), one mobile network (near 400).
    const Expected expected[] = {{"interstitial", 700, 900},
                                 {"rewarded_video", 700, 900},
                                 {"banner", 700, 900},
                                 {"app_open", 350, 450}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(lines[i]);
        // Holds the 31 characters that %31[^:] may store plus the terminator; change the two
        // together, or sscanf can write past the end.
        char kind[32] = {};
        int loads = 0, filled = 0, latency = 0, shown = 0, rewarded = 0;
        double share = -1, revenue = -1;
        // sscanf returns the number of fields it converted, so 8 means the line matched right
        // through to the revenue. The assert keeps the checks below from reading the initial
        // values of fields that were never parsed.
        ASSERT_EQ(std::sscanf(lines[i].c_str(),
                              "%31[^:]: %d loads, %d filled (%lf%%), median latency %d ms, %d "
                              "shown, %d rewarded, "
                              "revenue %lf",
                              kind, &loads, &filled, &share, &latency, &shown, &rewarded, &revenue),
                  8);
        EXPECT_STREQ(kind, expected[i].kind);
        EXPECT_EQ(loads, 200);
        EXPECT_EQ(filled, 0);
        // Counts aren't negative, so a zero sum means both are zero.
        EXPECT_EQ(shown + rewarded, 0);
        EXPECT_DOUBLE_EQ(revenue, 0);
        EXPECT_GE(latency, expected[i].lowest_ms);
        EXPECT_LE(latency, expected[i].highest_ms);
    }
}

TEST(AdsSim, ABadAdvertSettingNamesTheFileAndTheMember) {
    TestFolder folder("ads_sim_bad");
    std::ifstream shipped(Profile("flaky.json"));
    std::stringstream text;
    text << shipped.rdbuf();
    std::string edited = text.str();
    const std::string rate = "\"fillRate\": 0.5";
    // Without this guard a missing setting would make replace throw out_of_range at npos instead
    // of failing with a clear cause.
    ASSERT_NE(edited.find(rate), std::string::npos);
    // Only the first match changes, and the message expected below places it at networks[0] of the
    // mediation; an earlier 0.5 rate in the profile would shift that index.
    edited.replace(edited.find(rate), rate.size(), "\"fillRate\": 5");
    const fs::path bad = folder.path() / "bad.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // process reads it.
    std::ofstream(bad) << edited;

    const ProcessEnd sim = RunParking({"ads-sim", "--services", bad.string()}, folder.path());
    EXPECT_EQ(sim.exitCode, 2);
    EXPECT_NE(
        sim.err.find(bad.string() + ": ads.mediation.networks[0].fillRate: 5 is outside 0..1"),
        std::string::npos)
        << sim.err;
    // The frame limit ends the run even if the game wrongly accepts the file, so the test fails
    // rather than hangs.
    const ProcessEnd game = RunParking({"--data-dir", (folder.path() / "data").string(),
                                        "--services", bad.string(), "--headless", "--frames", "2"},
                                       folder.path());
    EXPECT_EQ(game.exitCode, 2) << "the game does not start either";
    EXPECT_NE(game.err.find("ads.mediation.networks[0].fillRate"), std::string::npos) << game.err;
}

}  // namespace
