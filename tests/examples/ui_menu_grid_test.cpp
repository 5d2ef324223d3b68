// The menu-grid example draws a real picture: the scrolled grid of level buttons dimmed under the
// popup, the popup's card with its two buttons, and the focus ring on the first of them. The copy
// of its picture kept in docs/ is checked the same way.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/image.h"
#include "tests/examples/example_picture.h"

namespace {

using engine::render::Image;

// Where the example's popup card and its PLAY button sit in a 1280x720 frame.
constexpr int kCardLeft = 330, kCardTop = 200, kCardRight = 950, kCardBottom = 520;
constexpr int kPlayLeft = 400, kPlayTop = 420, kPlayRight = 636, kPlayBottom = 500;

struct Look {
    size_t colours = 0;  // distinct colours of the whole frame, 5 bits a channel
    int focusRing = 0;   // yellow pixels around the PLAY button
    int dimBlue = 0;     // pixels of the dimmed level buttons outside the card
    int cardPixels = 0;  // the card's own flat colour inside it
};

Look LookAt(const Image& picture) {
    Look look;
    std::set<uint32_t> all;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const glm::u8vec4 p = picture.Pixel(x, y);
            all.insert((uint32_t(p.r >> 3) << 10) | (uint32_t(p.g >> 3) << 5) | (p.b >> 3));
            const bool inCard =
                x >= kCardLeft && x < kCardRight && y >= kCardTop && y < kCardBottom;
            const bool nearPlay =
                x >= kPlayLeft && x < kPlayRight && y >= kPlayTop && y < kPlayBottom;
            look.focusRing += nearPlay && p.r > 200 && p.g > 160 && p.b < 140 ? 1 : 0;
            look.dimBlue += !inCard && p.b > p.r + 20 && p.b > 40 && p.b < 110 ? 1 : 0;
            look.cardPixels += inCard && p.r < 40 && p.b > p.r && p.b < 60 ? 1 : 0;
        }
    look.colours = all.size();
    return look;
}

void ExpectTheMenuPicture(const Look& look) {
    EXPECT_GT(look.colours, 60u) << "a drawn picture, not a blank or flat frame";
    EXPECT_GT(look.focusRing, 300) << "the focus ring around PLAY";
    EXPECT_GT(look.dimBlue, 20000) << "the level buttons under the shade";
    EXPECT_GT(look.cardPixels, 50000) << "the popup's card";
}

TEST(UiMenuGridExample, EndsOnThePopupOverTheScrolledGrid) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    const Image shot = examples_test::RunForPicture(EXAMPLE_UI_MENU_GRID, "", "ui_menu_grid_test");
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    ExpectTheMenuPicture(LookAt(shot));
}

TEST(UiMenuGridDocs, KeptScreenshotIsADrawnPicture) {
    const Image kept =
        engine::render::LoadImageFile(std::filesystem::path(PARKING_DOCS_DIR) / "ui_menu_grid.png");
    ASSERT_FALSE(kept.IsEmpty());
    ExpectTheMenuPicture(LookAt(kept));
}

}  // namespace
