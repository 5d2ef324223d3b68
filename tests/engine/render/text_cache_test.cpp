#include "engine/render/text_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"

namespace engine::render {
namespace {

// Counts uploads and releases instead of touching GL.
struct FakeTextures {
    std::uint32_t next = 0;
    std::vector<Image> uploaded;
    std::vector<TextureId> released;

    TextCacheDef Def(int keep_frames = 3) {
        TextCacheDef def;
        def.upload = [this](const Image& image) {
            uploaded.push_back(image);
            return TextureId{++next};
        };
        def.release = [this](TextureId id) { released.push_back(id); };
        def.keep_frames = keep_frames;
        return def;
    }
};

TEST(TextCache, ReusesTheTextureUntilTheStringChanges) {
    FakeTextures textures;
    TextCache cache(textures.Def());
    const TextTexture first = cache.Get("0:45", 32, FontStyle::Bold);
    ASSERT_FALSE(first.texture.IsNull()) << "DejaVu fonts are part of the setup";
    EXPECT_GT(first.size_px.x, 0);
    EXPECT_GT(first.size_px.y, 0);
    EXPECT_EQ(textures.uploaded.size(), 1u);
    EXPECT_EQ(textures.uploaded[0].width, first.size_px.x);

    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(cache.Get("0:45", 32, FontStyle::Bold).texture, first.texture);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.RasterisedCount(), 1);

    const TextTexture changed = cache.Get("0:44", 32, FontStyle::Bold);
    EXPECT_NE(changed.texture, first.texture);
    EXPECT_EQ(cache.RasterisedCount(), 2);
    // Size and style are part of what was drawn.
    EXPECT_NE(cache.Get("0:44", 20, FontStyle::Bold).texture, changed.texture);
    EXPECT_NE(cache.Get("0:44", 32, FontStyle::Regular).texture, changed.texture);
    EXPECT_EQ(cache.RasterisedCount(), 4);
}

TEST(TextCache, GlyphsAreWhiteSoAnyTintWorks) {
    FakeTextures textures;
    TextCache cache(textures.Def());
    cache.Get("W", 40);
    ASSERT_EQ(textures.uploaded.size(), 1u);
    const Image& glyph = textures.uploaded[0];
    int opaque = 0;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const glm::u8vec4 p = glyph.Pixel(x, y);
            if (p.a > 200) {
                ++opaque;
                EXPECT_EQ(p.r, 255);
                EXPECT_EQ(p.g, 255);
            }
        }
    }
    EXPECT_GT(opaque, 20);
}

TEST(TextCache, ReleasesLinesUnusedForKeepFrames) {
    FakeTextures textures;
    TextCache cache(textures.Def(2));
    const TextureId old_line = cache.Get("old", 24).texture;
    const TextureId kept = cache.Get("kept", 24).texture;
    for (int frame = 0; frame < 3; ++frame) {
        cache.Get("kept", 24);
        cache.EndFrame();
    }
    ASSERT_EQ(textures.released.size(), 1u);
    EXPECT_EQ(textures.released[0], old_line);
    EXPECT_EQ(cache.CachedCount(), 1u);
    EXPECT_EQ(cache.Get("kept", 24).texture, kept);
}

TEST(TextCache, EmptyStringOrMissingFontGivesNoTexture) {
    FakeTextures textures;
    TextCacheDef def = textures.Def();
    def.regular_font = "no/such/font.ttf";
    log::Capture capture;
    TextCache cache(def);
    EXPECT_TRUE(cache.Get("", 24).texture.IsNull());
    EXPECT_TRUE(cache.Get("hello", 24).texture.IsNull());
    EXPECT_TRUE(capture.Contains("no/such/font.ttf"));
    EXPECT_FALSE(cache.Get("hello", 24, FontStyle::Bold).texture.IsNull())
        << "the bold font is still there";
    EXPECT_TRUE(textures.uploaded.size() == 1u);
}

TEST(TextCache, MeasureMatchesTheRasterisedLine) {
    FakeTextures textures;
    TextCache cache(textures.Def());
    const glm::ivec2 measured = cache.Measure("RESTART", 20, FontStyle::Bold);
    const TextTexture drawn = cache.Get("RESTART", 20, FontStyle::Bold);
    EXPECT_NEAR(measured.x, drawn.size_px.x, 2);
    EXPECT_NEAR(measured.y, drawn.size_px.y, 3);
    EXPECT_GT(cache.Measure("two\nlines", 20).y, measured.y * 3 / 2);
}

}  // namespace
}  // namespace engine::render
