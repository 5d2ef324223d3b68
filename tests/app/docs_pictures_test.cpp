// The pictures of the game in docs/ that are taken by hand are real frames of the game: the full
// window, many colours, and what each is meant to show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/image.h"

namespace {

// Pixels near `colour` (0..255) inside the rectangle.
int CountNear(const engine::render::Image& image, int x0, int y0, int x1, int y1, int r, int g,
              int b) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::u8vec4 p = image.Pixel(x, y);
            n += std::abs(p.r - r) + std::abs(p.g - g) + std::abs(p.b - b) < 60 ? 1 : 0;
        }
    return n;
}

TEST(DocsPictures, TheDoubledRewardPanelIsADrawnDialogOverTheLevel) {
    const auto file = std::filesystem::path(PARKING_SOURCE_DIR) / "docs" / "reward_doubled.png";
    const engine::render::Image image = engine::render::LoadImageFile(file);
    ASSERT_EQ(image.width, 1280) << file;
    ASSERT_EQ(image.height, 720);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "a level under the dialog, not a flat frame";
    // The dialog's green header, its gold total and its green NEXT button.
    EXPECT_GT(CountNear(image, 360, 120, 920, 215, 40, 150, 65), 20000) << "the header";
    EXPECT_GT(CountNear(image, 760, 350, 880, 410, 255, 209, 64), 200) << "the gold total";
    EXPECT_GT(CountNear(image, 420, 460, 860, 560, 40, 150, 65), 3000) << "the buttons";
}

}  // namespace
