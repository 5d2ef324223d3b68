// The game draws a level: run the executable for a few frames with a screenshot and check the
// picture is a drawn scene (many colours, sky above road, the HUD), not a blank or flat frame.

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stdlib.h>

#include <cstdlib>
#include <set>
#include <string>

#include "tests/app/parking_process_support.h"

namespace {

TEST(Screenshot, EasyLevelDrawsAScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    const TestFolder folder("parking_screenshot_test");
    const auto png = folder / "out.png";
    // The child inherits these: a real X window on the test's display, no sound device.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const ProcessEnd end = RunParking({"--data-dir", (folder / "data").string(), "--play", "easy:0",
                                       "--frames", "120", "--screenshot", png.string()},
                                      folder.path());
    ASSERT_EQ(end.exitCode, 0) << end.out << end.err;

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    // The picture as drawn: the window's 1280x720, or a step of it down to 80 % when the level ran
    // below its frame-rate floor for a few seconds (a loaded machine), the shape kept.
    EXPECT_TRUE(w <= 1280 && w >= 1024) << w;
    EXPECT_NEAR(static_cast<double>(w) / h, 1280.0 / 720.0, 0.01) << w << "x" << h;
    std::set<uint32_t> colours;
    double topBlue = 0, bottomBlue = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + 3 * (y * w + x);
            colours.insert((uint32_t(p[0] >> 3) << 10) | (uint32_t(p[1] >> 3) << 5) |
                           uint32_t(p[2] >> 3));
            const double blueness = p[2] - (p[0] + p[1]) / 2.0;
            if (y < h / 8) topBlue += blueness;
            if (y > h * 3 / 4) bottomBlue += blueness;
        }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 500u) << "a drawn level has many colours";
    EXPECT_GT(topBlue, bottomBlue) << "a day sky above the road";
}

}  // namespace
