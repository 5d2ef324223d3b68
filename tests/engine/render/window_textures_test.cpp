// The pictures of a building's windows: by day every pane is glass or a blind, never black; after
// dark a share of the windows glows, in warm and cool light, with wall and dark panes black; day
// and glow pictures keep one layout.

#include "engine/render/window_textures.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

glm::u8vec4 At(const Image& image, int x, int y) {
    const std::size_t i = static_cast<std::size_t>((y * image.width + x) * 4);
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

TEST(WindowTextures, AShareOfTheWindowsGlowsWarmOrCoolAndTheRestIsDark) {
    WindowGridDef def;
    def.windows = 8;
    def.cell_px = 32;
    for (std::uint32_t seed : {1U, 29U, 404U}) {
        def.seed = seed;
        SCOPED_TRACE(seed);
        const Image day = MakeWindowGrid(def), glow = MakeWindowGlow(def);
        ASSERT_EQ(day.width, 256);
        ASSERT_EQ(day.height, 256);
        ASSERT_EQ(glow.width, day.width);
        ASSERT_EQ(glow.height, day.height);
        int lit = 0, warm = 0, cool = 0;
        for (int wy = 0; wy < def.windows; ++wy)
            for (int wx = 0; wx < def.windows; ++wx) {
                // The middle of the pane, and the wall at the cell's corner.
                const int px = wx * def.cell_px + def.cell_px / 2,
                          py = wy * def.cell_px + def.cell_px * 3 / 4;
                const glm::u8vec4 pane = At(glow, px, py),
                                  wall = At(glow, wx * def.cell_px, wy * def.cell_px);
                EXPECT_EQ(wall, glm::u8vec4(0, 0, 0, 255)) << "walls never glow";
                const glm::u8vec4 glass = At(day, px, py);
                EXPECT_GT(glass.r + glass.g + glass.b, 90)
                    << "by day a pane reads as glass, not a hole";
                if (WindowLit(def, wx, wy)) {
                    ++lit;
                    EXPECT_GT(pane.r + pane.g + pane.b, 120);
                    (pane.r > pane.b ? warm : cool) += 1;
                } else {
                    EXPECT_EQ(pane, glm::u8vec4(0, 0, 0, 255));
                }
            }
        const int all = def.windows * def.windows;
        EXPECT_GT(lit, all / 4);
        EXPECT_LT(lit, all * 3 / 4) << "some windows stay dark";
        EXPECT_GT(warm, cool) << "mostly lamplight";
        EXPECT_GT(cool, 0);
    }
}

TEST(WindowTextures, TheSamePicturesComeFromTheSameSeed) {
    WindowGridDef def;
    def.seed = 7;
    EXPECT_EQ(MakeWindowGlow(def).rgba, MakeWindowGlow(def).rgba);
    EXPECT_EQ(MakeShopGlow(128, 64, 3).rgba, MakeShopGlow(128, 64, 3).rgba);
    WindowGridDef other = def;
    other.seed = 8;
    EXPECT_NE(MakeWindowGlow(def).rgba, MakeWindowGlow(other).rgba);
}

}  // namespace
}  // namespace engine::render
