// The analytics line as it lands in the data folder, and a data folder that can't take it.

#include "packages/analytics/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest() {
        // The process id keeps test runs going at the same time out of each other's folder, and
        // the remove_all below clears what an interrupted run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("analytics_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        const auto day = std::chrono::sys_days{std::chrono::year{2026} / 12 / 25};
        auto clock =
            std::make_unique<engine::SteppedUtcClock>(engine::UtcTime(day + 6h + 30min + 125ms));
        // The raw pointer is taken before the move, since the engine owns the clock from the next
        // line on. Tests step time through it.
        utc_ = clock.get();
        engine_.SetUtcClock(std::move(clock));
    }
    ~AnalyticsTest() override { fs::remove_all(dir_); }

    // Reads the file afresh on each call and splits it at newlines, so an event that spilled a raw
    // newline would show up as an extra entry. A file that can't be opened gives an empty list.
    std::vector<std::string> Lines() const {
        std::ifstream in(pkg::analytics::AnalyticsFile(dir_));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_;
    engine::Engine engine_;
    engine::SteppedUtcClock* utc_ = nullptr;
};

TEST_F(AnalyticsTest, AnEventIsOneLineOfUtcTimeNameAndParametersInOrder) {
    pkg::analytics::Analytics analytics(engine_, {dir_});
    analytics.LogEvent("ad_impression", {{"ad_platform", "Mediation"},
                                         {"ad_source", "Quill \"Q\"\nNet"},
                                         {"ad_format", "REWARDED"},
                                         {"value", 0.0025},
                                         {"count", 3},
                                         {"currency", "USD"}});
    // 06:30:00.125 plus 90 s gives the 06:31:30.125 expected in the second line.
    utc_->Advance(90s);
    analytics.LogEvent("level_end", {});
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  R"({"time":"2026-12-25T06:30:00.125Z","name":"ad_impression",)"
                  R"("parameters":{"ad_platform":"Mediation","ad_source":"Quill \"Q\"\nNet",)"
                  R"("ad_format":"REWARDED","value":0.0025,"count":3,"currency":"USD"}})",
                  R"({"time":"2026-12-25T06:31:30.125Z","name":"level_end","parameters":{}})",
              }));
    EXPECT_EQ(analytics.eventsWritten(), 2);
    EXPECT_EQ(analytics.journal().back(), "call LogEvent level_end");
}

TEST_F(AnalyticsTest, EventsOfAnEarlierRunAreKept) {
    // The temporary is gone at the end of the statement, so the second one meets a file that
    // already exists. Opening it for anything but appending would lose first_run.
    pkg::analytics::Analytics(engine_, {dir_}).LogEvent("first_run", {});
    pkg::analytics::Analytics(engine_, {dir_}).LogEvent("second_run", {});
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("first_run"), std::string::npos);
    EXPECT_NE(lines[1].find("second_run"), std::string::npos);
}

TEST_F(AnalyticsTest, AFailedWriteIsLoggedOnceAndTheGameGoesOn) {
    // A folder where the file should be: it can't be opened for appending.
    fs::create_directories(pkg::analytics::AnalyticsFile(dir_));
    // Capturing starts before the Analytics exists, so a line logged while it is being built would
    // be counted too.
    engine::log::Capture log;
    pkg::analytics::Analytics analytics(engine_, {dir_});
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(analytics.LogEvent("level_end", {{"level", i}}));
    EXPECT_EQ(analytics.eventsWritten(), 0);
    EXPECT_EQ(log.Count("events not written"), 1) << "said once";
    EXPECT_EQ(analytics.journal().size(), 3u) << "the calls still count";

    // With the folder gone the path is free again. The count goes from 0 to 1, not to 4: the three
    // failed events are not written afterwards.
    fs::remove_all(pkg::analytics::AnalyticsFile(dir_));
    analytics.LogEvent("level_end", {{"level", 3}});
    EXPECT_EQ(analytics.eventsWritten(), 1) << "a later event tries again";
}

}  // namespace
