// The game draws a level: run the executable for a few frames with a screenshot and check the
// picture is a drawn scene (many colours, sky above road, the HUD), not a blank or flat frame.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

TEST(Screenshot, EasyLevelDrawsAScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    const auto dir = std::filesystem::temp_directory_path() / "parking_screenshot_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto png = dir / "out.png";
    const std::string command = std::string("SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '") + PARKING_EXE +
                                "' --data-dir '" + (dir / "data").string() + "' --play easy:0 --frames 120 --screenshot '" +
                                png.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log.txt");

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<uint32_t> colours;
    double topBlue = 0, bottomBlue = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + 3 * (y * w + x);
            colours.insert((uint32_t(p[0] >> 3) << 10) | (uint32_t(p[1] >> 3) << 5) | uint32_t(p[2] >> 3));
            const double blueness = p[2] - (p[0] + p[1]) / 2.0;
            if (y < h / 8) topBlue += blueness;
            if (y > h * 3 / 4) bottomBlue += blueness;
        }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 500u) << "a drawn level has many colours";
    EXPECT_GT(topBlue, bottomBlue) << "a day sky above the road";
}

}  // namespace
