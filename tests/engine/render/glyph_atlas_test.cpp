/*
 * Fills a glyph atlas with random bitmaps and checks where they land, what pixels they hold and
 * which area is reported as changed. Pixels are checked only after the last bitmap is in, so a
 * later one that overwrote an earlier one's corners would show.
 */
#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine::render {
namespace {

// Edges are half-open, so neighbours may touch: x = 0 with width 4 beside x = 4 gives 4 < 4, no
// overlap.
bool Overlap(const AtlasRegion& a, const AtlasRegion& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Bitmaps of glyph-like sizes fill pages without overlapping, each keeps its pixels, and a page
// reports what changed once.
TEST(GlyphAtlas, PacksBitmapsApartAndReportsWhatChanged) {
    GlyphAtlas atlas(128);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 40);
    std::vector<AtlasSlot> slots;
    for (int i = 0; i < 120; ++i) {
        const int w = side(random), h = side(random);
        // Each bitmap has its own fill value, 1 to 120, so a pixel tells whose it is; past 255 the
        // byte would wrap and the checks below fail.
        const std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h,
                                              static_cast<std::uint8_t>(i + 1));
        const AtlasSlot slot = atlas.Add(w, h, alpha.data());
        ASSERT_GE(slot.page, 0);
        ASSERT_EQ(slot.region.width, w);
        ASSERT_EQ(slot.region.height, h);
        EXPECT_FLOAT_EQ(slot.uv.z - slot.uv.x, static_cast<float>(w) / 128.0f);
        slots.push_back(slot);
    }
    EXPECT_GT(atlas.PageCount(), 1) << "a full page opens the next";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const AtlasSlot& s = slots[i];
        const AtlasPage& page = atlas.Page(s.page);
        EXPECT_EQ(page.At(s.region.x, s.region.y), i + 1);
        EXPECT_EQ(page.At(s.region.x + s.region.width - 1, s.region.y + s.region.height - 1),
                  i + 1);
        for (std::size_t j = 0; j < i; ++j) {
            if (slots[j].page == s.page) {
                EXPECT_FALSE(Overlap(slots[j].region, s.region));
            }
        }
    }
    const AtlasRegion changed = atlas.TakeChanged(0);
    for (const AtlasSlot& s : slots) {
        if (s.page == 0) {
            // Uniting with a region already inside leaves the size alone, so growth means the
            // report missed part of this slot.
            const AtlasRegion both = changed.United(s.region);
            EXPECT_TRUE(both.width == changed.width && both.height == changed.height);
        }
    }
    EXPECT_TRUE(atlas.TakeChanged(0).IsEmpty()) << "reported once";

    const std::vector<std::uint8_t> huge(200 * 10, 1);
    EXPECT_EQ(atlas.Add(200, 10, huge.data()).page, -1) << "wider than a page";
    EXPECT_EQ(atlas.Add(0, 10, nullptr).page, -1) << "nothing to place";
}

}  // namespace
}  // namespace engine::render
