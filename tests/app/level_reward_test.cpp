// The level reward through the real executable: a completed level pays its total at once; with
// the double button pressed, the rewarded video is watched by the headless viewer and the balance
// grows by three times the first total. Each run appends its advert events to analytics.jsonl.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/parking_process_support.h"

namespace {

int StoredCoins(const std::filesystem::path& data, const std::filesystem::path& out) {
    const ProcessEnd dump = RunParking({"prefs", "dump", "--data-dir", data.string()}, out);
    std::smatch m;
    const std::regex coins(R"re("Coins":\{"type":"int","value":(-?\d+)\})re");
    return std::regex_search(dump.out, m, coins) ? std::stoi(m[1]) : -1;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelReward, ACompletedLevelPaysItsTotalAndAWatchedVideoTwiceThatOnTop) {
    const std::string services = std::string(PARKING_SOURCE_DIR) + "/content/services/instant.json";
    for (const bool press : {false, true}) {
        SCOPED_TRACE(press ? "with DoubleReward pressed" : "without");
        TestFolder dir(press ? "reward_doubled" : "reward_plain");
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(),
                                         "--services", services,     "--play",
                                         "easy:0",     "--autopilot"};
        if (press) args.insert(args.end(), {"--press", "DoubleReward"});
        const ProcessEnd run = RunParking(args, dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const int gained = StoredCoins(dir / "data", dir.path()) - 100;
        const int first = press ? gained / 3 : gained;
        EXPECT_GE(first, 225) << run.out;
        EXPECT_LE(first, 297);
        if (press) {
            EXPECT_EQ(gained % 3, 0) << "the first total plus twice it";
            EXPECT_NE((run.out + run.err).find("RewardedVideoAdRewardedEvent"), std::string::npos)
                << run.out << run.err;
            EXPECT_NE(Read(dir / "data" / "analytics.jsonl").find("\"name\":\"ad_impression\""),
                      std::string::npos);
        }
    }
}

}  // namespace
