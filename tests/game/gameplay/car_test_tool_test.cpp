// The car-test command over the shipped car table.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/content_paths.h"
#include "game/progress/initial_tables.h"
#include "game/tools/car_test.h"

namespace game {
namespace {

TEST(CarTestTool, PrintsOneLinePerShippedCarWithFiguresInTheirRanges) {
    const GameData tables =
        LoadInitialTables(DefaultContentDir() / "progress" / "initial_game_state.json");
    ASSERT_FALSE(tables.data.characterModelT20.empty());
    std::ostringstream out;
    EXPECT_EQ(RunCarTest(tables, out), 0);

    const std::regex line(
        R"(car (\d+) (\w[\w ]*): turning circle (\d+\.\d) m; stop from 50 km/h (\d+\.\d) m; )"
        R"(0-50 km/h (\d+\.\d) s; top speed (\d+\.\d) km/h)");
    std::istringstream lines(out.str());
    std::vector<std::string> names;
    std::vector<std::array<float, 3>> figures;  // turning circle, stop, 0-50
    std::string text;
    while (std::getline(lines, text)) {
        SCOPED_TRACE(text);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line));
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(names.size()));
        names.push_back(m[2]);
        EXPECT_EQ(m[2], CarName(std::stoi(m[1])));
        const float turning = std::stof(m[3]), stop = std::stof(m[4]), launch = std::stof(m[5]);
        // Real compact cars: kerb-to-kerb 9-12 m, 50-0 in 9-13 m, 0-50 in 3-5.5 s.
        EXPECT_GE(turning, 9.0f);
        EXPECT_LE(turning, 12.0f);
        EXPECT_GE(stop, 9.0f);
        EXPECT_LE(stop, 13.0f);
        EXPECT_GE(launch, 3.0f);
        EXPECT_LE(launch, 5.5f);
        EXPECT_GT(std::stof(m[6]), 100.0f);
        figures.push_back({turning, stop, launch});
    }
    EXPECT_EQ(names.size(), tables.data.characterModelT20.size());
    ASSERT_EQ(names, (std::vector<std::string>{"Hatch", "Sedan", "Coupe", "Sport"}));
    // Each car its own character: the hatch turns tightest, the sport is quickest off the line and
    // turns widest, and no two cars share all three figures.
    for (std::size_t i = 0; i < figures.size(); ++i) {
        EXPECT_LT(figures[0][0], figures[i][0] + (i == 0 ? 1.0f : 0.0f)) << names[i];
        EXPECT_GT(figures[3][0], figures[i][0] - (i == 3 ? 1.0f : 0.0f)) << names[i];
        EXPECT_LT(figures[3][2], figures[i][2] + (i == 3 ? 1.0f : 0.0f)) << names[i];
        for (std::size_t j = 0; j < i; ++j) {
            float largest = 0.0f;
            for (int k = 0; k < 3; ++k)
                largest = std::max(largest, std::abs(figures[i][k] - figures[j][k]));
            EXPECT_GE(largest, 0.3f) << names[j] << " and " << names[i] << " drive alike";
        }
    }
}

}  // namespace
}  // namespace game
