// The car-test command over the shipped car table.

#include "game/tools/car_test.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/content_paths.h"
#include "game/progress/initial_tables.h"

namespace game {
namespace {

TEST(CarTestTool, PrintsOneLinePerShippedCarWithFiguresInTheirRanges) {
    const GameData tables = LoadInitialTables(DefaultContentDir() / "progress" / "initial_game_state.json");
    ASSERT_FALSE(tables.data.characterModelT20.empty());
    std::ostringstream out;
    EXPECT_EQ(RunCarTest(tables, out), 0);

    const std::regex line(R"(car (\d+) (\w[\w ]*): turning circle (\d+\.\d) m; stop from 50 km/h (\d+\.\d) m; )"
                          R"(0-50 km/h (\d+\.\d) s; top speed (\d+\.\d) km/h)");
    std::istringstream lines(out.str());
    std::vector<std::string> names;
    std::string text;
    while (std::getline(lines, text)) {
        SCOPED_TRACE(text);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line));
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(names.size()));
        names.push_back(m[2]);
        EXPECT_EQ(m[2], CarName(std::stoi(m[1])));
        const float turning = std::stof(m[3]), stop = std::stof(m[4]), launch = std::stof(m[5]);
        EXPECT_GE(turning, 10.0f);
        EXPECT_LE(turning, 11.0f);
        EXPECT_GE(stop, 10.0f);
        EXPECT_LE(stop, 13.0f);
        EXPECT_GE(launch, 4.0f);
        EXPECT_LE(launch, 5.0f);
        EXPECT_GT(std::stof(m[6]), 100.0f);
    }
    EXPECT_EQ(names.size(), tables.data.characterModelT20.size());
    EXPECT_EQ(names.front(), "Hatch");
}

}  // namespace
}  // namespace game
