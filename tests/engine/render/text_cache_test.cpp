#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/ui_geometry_internal.h"

namespace engine::render {
namespace {

// Keeps a copy of each atlas page as the cache sends it, instead of touching GL.
struct FakeTextures {
    std::uint32_t next = 0;
    std::map<std::uint32_t, AtlasPage> pages;
    int uploads = 0;
    std::vector<TextureId> released;

    TextCacheDef Def(int keep_frames = 3) {
        TextCacheDef def;
        def.upload = [this](const AtlasPage& page) {
            ++uploads;
            pages[++next] = page;
            return TextureId{next};
        };
        def.update = [this](TextureId id, const AtlasPage& sent, AtlasRegion region) {
            AtlasPage& page = pages.at(id.index);
            for (int y = region.y; y < region.y + region.height; ++y)
                for (int x = region.x; x < region.x + region.width; ++x)
                    page.alpha[static_cast<std::size_t>(y) * page.width + x] = sent.At(x, y);
        };
        def.release = [this](TextureId id) { released.push_back(id); };
        def.keep_frames = keep_frames;
        return def;
    }

    // The run's coverage as the GPU would blend its glyph quads, from the pages as sent.
    std::vector<int> Draw(const TextRun& run) {
        std::vector<int> alpha(static_cast<std::size_t>(run.size_px.x) * run.size_px.y, 0);
        for (const GlyphQuad& g : run.glyphs) {
            const AtlasPage& page = pages.at(g.texture.index);
            const glm::ivec2 at(g.rect.min);
            const glm::ivec2 texel(g.uv.x * page.width, g.uv.y * page.height);
            for (int y = 0; y < g.rect.Size().y; ++y) {
                for (int x = 0; x < g.rect.Size().x; ++x) {
                    const int X = at.x + x, Y = at.y + y;
                    if (X < 0 || Y < 0 || X >= run.size_px.x || Y >= run.size_px.y) continue;
                    const int a = page.At(texel.x + x, texel.y + y);
                    int& out = alpha[static_cast<std::size_t>(Y) * run.size_px.x + X];
                    out = a + out * (255 - a) / 255;
                }
            }
        }
        return alpha;
    }
};

// SDL2_ttf's own rendering of the whole string, as text was drawn before the atlas.
Image TtfLine(const char* text, int size_px, FontStyle style) {
    TTF_Init();
    TTF_Font* font =
        TTF_OpenFont(style == FontStyle::Bold ? kDefaultBoldFontPath : kDefaultFontPath, size_px);
    Image out;
    if (SDL_Surface* line = TTF_RenderUTF8_Blended_Wrapped(font, text, {255, 255, 255, 255}, 0)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
        out = SolidImage(rgba->w, rgba->h, {0, 0, 0, 0});
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                out.rgba[(static_cast<std::size_t>(y) * rgba->w + x) * 4 + 3] =
                    static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(line);
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return out;
}

TEST(TextCache, GlyphsAreRasterisedOnceAndSharedByEveryString) {
    FakeTextures textures;
    TextCache cache(textures.Def());
    const TextRun& first = cache.Layout("0:45", 32, FontStyle::Bold);
    ASSERT_EQ(first.glyphs.size(), 4u) << "DejaVu fonts are part of the setup";
    EXPECT_GT(first.size_px.x, 0);
    EXPECT_GT(first.size_px.y, 0);
    EXPECT_EQ(cache.RasterisedCount(), 4);

    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(&cache.Layout("0:45", 32, FontStyle::Bold), &first) << "laid out once";
        cache.EndFrame();
    }
    const TextRun& changed = cache.Layout("0:54", 32, FontStyle::Bold);
    EXPECT_EQ(changed.glyphs.size(), 4u);
    EXPECT_EQ(cache.RasterisedCount(), 4) << "a new string of known glyphs rasterises nothing";
    // Size and style are part of what was drawn.
    cache.Layout("0:54", 20, FontStyle::Bold);
    cache.Layout("0:54", 32, FontStyle::Regular);
    EXPECT_EQ(cache.RasterisedCount(), 12);
    EXPECT_EQ(textures.uploads, 1) << "all of them on one page";
    for (const TextRun* run : {&first, &changed})
        for (const GlyphQuad& g : run->glyphs) EXPECT_EQ(g.texture, TextureId{1});
}

// Pages carry coverage only (the renderer shows it as white, so any tint works): a glyph's ink
// reaches the page, and the rest of the page stays clear.
TEST(TextCache, GlyphsLeaveTheirCoverageOnThePage) {
    FakeTextures textures;
    TextCache cache(textures.Def());
    cache.Layout("W", 40);
    cache.Flush();
    ASSERT_EQ(textures.pages.size(), 1u);
    const AtlasPage& page = textures.pages.begin()->second;
    ASSERT_EQ(page.alpha.size(), static_cast<std::size_t>(page.width) * page.height);
    int opaque = 0, inked_rows = 0;
    for (int y = 0; y < page.height; ++y) {
        bool inked = false;
        for (int x = 0; x < page.width; ++x) {
            opaque += page.At(x, y) > 200 ? 1 : 0;
            inked = inked || page.At(x, y) > 0;
        }
        inked_rows += inked ? 1 : 0;
    }
    EXPECT_GT(opaque, 20);
    EXPECT_LT(inked_rows, 60) << "one glyph of 40 px, not a page of ink";
}

// Glyph by glyph from the atlas, text covers the pixels SDL2_ttf's whole-line rendering covers:
// the same block size, and the same coverage but where two glyphs' ink overlaps.
TEST(TextCache, LooksAsTtfDrawsTheWholeLine) {
    struct Case {
        const char* text;
        int size_px;
        FontStyle style;
    };
    const Case cases[] = {
        {"Drive into the marked bay and hold still until the bar fills.", 22, FontStyle::Regular},
        {"CHOOSE A LEVEL", 48, FontStyle::Bold},
        {"To", 22, FontStyle::Regular},           // the first glyph's ink starts left of the pen
        {"AV", 30, FontStyle::Bold},              // the last glyph's ink ends right of its advance
        {"0:45 Wy,.;j", 12, FontStyle::Regular},  // font height above the line skip
        {"The countdown ran out.\nTry that one again!", 17, FontStyle::Bold},
        {"YAHOO! \n \n Medium Mode Unlocked", 36, FontStyle::Regular},
        {"Ünïcödé – ok", 26, FontStyle::Regular},
    };
    FakeTextures textures;
    TextCache cache(textures.Def());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Image ttf = TtfLine(c.text, c.size_px, c.style);
        const TextRun& run = cache.Layout(c.text, c.size_px, c.style);
        cache.Flush();
        ASSERT_EQ(run.size_px, glm::ivec2(ttf.width, ttf.height));
        EXPECT_EQ(cache.Measure(c.text, c.size_px, c.style), run.size_px);
        const std::vector<int> drawn = textures.Draw(run);
        int differing = 0;
        for (int y = 0; y < ttf.height; ++y)
            for (int x = 0; x < ttf.width; ++x)
                differing += std::abs(drawn[static_cast<std::size_t>(y) * ttf.width + x] -
                                      ttf.Pixel(x, y).a) > 8;
        EXPECT_LE(differing, 3);
    }
}

TEST(TextCache, WrapBreaksBetweenWordsToFitTheWidth) {
    FakeTextures textures;
    TextCache cache(textures.Def());
    auto width = [&](const char* text) { return cache.Measure(text, 22); };
    struct Case {
        const char* text;
        int wrap_px;
        const char* lines;  // the same text broken by hand
    };
    const Case cases[] = {
        {"Drive into the bay", width("Drive into the").x, "Drive into the\nbay"},
        {"Drive into the bay", width("Drive into the").x - 1, "Drive into\nthe bay"},
        {"two   spaces", width("two").x, "two\nspaces"},  // the spaces at a break go
        {"Unbreakable word", 10, "Unbreakable\nword"},    // a long word stays whole
        {"kept\nas written", 10000, "kept\nas written"},
        {"  indented", width("  ").x, "  indented"},  // never a line of spaces alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextRun& wrapped = cache.Layout(c.text, 22, FontStyle::Regular, c.wrap_px);
        const TextRun& by_hand = cache.Layout(c.lines, 22);
        EXPECT_EQ(cache.Measure(c.text, 22, FontStyle::Regular, c.wrap_px), by_hand.size_px);
        ASSERT_EQ(wrapped.size_px, by_hand.size_px);
        ASSERT_EQ(wrapped.glyphs.size(), by_hand.glyphs.size());
        for (std::size_t i = 0; i < wrapped.glyphs.size(); ++i)
            EXPECT_EQ(wrapped.glyphs[i].rect, by_hand.glyphs[i].rect) << "glyph " << i;
    }
}

TEST(TextCache, DropsRunsUnusedForKeepFramesAndStartsOverPastItsPageBudget) {
    FakeTextures textures;
    TextCacheDef def = textures.Def(2);
    def.page_size_px = 64;
    def.max_pages = 2;
    TextCache cache(def);
    cache.Layout("old", 24);
    for (int frame = 0; frame < 3; ++frame) {
        cache.Layout("kept", 24);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.CachedCount(), 1u) << "only the string still drawn";
    EXPECT_TRUE(textures.released.empty()) << "its glyphs stay in the atlas";

    // Many sizes at once: the small pages overflow, and after the frame they go.
    for (int size = 20; size < 40; ++size) cache.Layout("Ag", size);
    const int pages = cache.PageCount();
    EXPECT_GT(pages, 2);
    cache.EndFrame();
    EXPECT_EQ(cache.PageCount(), 0);
    EXPECT_EQ(static_cast<int>(textures.released.size()), pages);
    EXPECT_EQ(cache.CachedCount(), 0u);
    const TextRun& again = cache.Layout("kept", 24);
    EXPECT_EQ(again.glyphs.size(), 4u) << "glyphs come back as they are drawn";
    EXPECT_EQ(again.glyphs[0].texture, TextureId{static_cast<std::uint32_t>(pages + 1)});
}

TEST(TextCache, EmptyStringOrMissingFontDrawsNothing) {
    FakeTextures textures;
    TextCacheDef def = textures.Def();
    def.regular_font = "no/such/font.ttf";
    log::Capture capture;
    TextCache cache(def);
    EXPECT_TRUE(cache.Layout("", 24).glyphs.empty());
    EXPECT_TRUE(cache.Layout("hello", 24).glyphs.empty());
    EXPECT_EQ(cache.Measure("hello", 24), glm::ivec2(0));
    EXPECT_TRUE(capture.Contains("no/such/font.ttf"));
    EXPECT_FALSE(cache.Layout("hello", 24, FontStyle::Bold).glyphs.empty())
        << "the bold font is still there";
    EXPECT_EQ(textures.uploads, 1);
}

// Rows of `alpha` (a run drawn by FakeTextures) with ink in columns [x0, x1): first and last.
glm::ivec2 InkRows(const std::vector<int>& alpha, glm::ivec2 size, int x0, int x1) {
    glm::ivec2 rows(size.y, -1);
    for (int y = 0; y < size.y; ++y)
        for (int x = x0; x < x1; ++x)
            if (alpha[static_cast<std::size_t>(y) * size.x + x] > 0)
                rows = {std::min(rows.x, y), y};
    return rows;
}

// Private-use code points (icons) come from the symbol font: the symbol's own picture, sized and
// standing on the words' baseline.
TEST(TextCache, IconsComeFromTheSymbolFontOnTheWordsBaseline) {
    constexpr char kPause[] = "\uf04c";
    constexpr int kSize_px = 40;
    FakeTextures textures;
    TextCache cache(textures.Def());
    EXPECT_TRUE(cache.CanDraw(kPause));
    EXPECT_TRUE(cache.CanDraw("\uf04c PAUSE\nnext", FontStyle::Bold));

    TTF_Init();
    TTF_Font* symbols = TTF_OpenFont(kDefaultSymbolFontPath, kSize_px);
    ASSERT_NE(symbols, nullptr) << kDefaultSymbolFontPath << ": the fonts-font-awesome package";
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    TTF_GlyphMetrics32(symbols, 0xf04c, &min_x, &max_x, &min_y, &max_y, &advance);
    TTF_CloseFont(symbols);
    TTF_Quit();

    const TextRun& run = cache.Layout("H\uf04c", kSize_px);
    cache.Flush();
    ASSERT_EQ(run.glyphs.size(), 2u);
    const glm::ivec2 icon(run.glyphs[1].rect.Size());
    EXPECT_NEAR(icon.x, max_x - min_x, 1);
    EXPECT_NEAR(icon.y, max_y - min_y, 1);
    // The H stands on the baseline; the pause bars go as far below it as the font says.
    const std::vector<int> alpha = textures.Draw(run);
    const int iconLeft = static_cast<int>(run.glyphs[1].rect.min.x);
    const glm::ivec2 h = InkRows(alpha, run.size_px, 0, iconLeft);
    const glm::ivec2 bars = InkRows(alpha, run.size_px, iconLeft, run.size_px.x);
    EXPECT_NEAR(bars.y, h.y - min_y, 1);
    EXPECT_NEAR(bars.x, h.y - max_y + 1, 1);
}

TEST(TextCache, WithoutTheSymbolFontIconsAreToldUndrawable) {
    FakeTextures textures;
    TextCacheDef def = textures.Def();
    def.symbol_font = "no/such/icons.ttf";
    log::Capture capture;
    TextCache cache(def);
    EXPECT_FALSE(cache.CanDraw("\uf04c"));
    EXPECT_FALSE(cache.CanDraw("PAUSE \uf04c"));
    EXPECT_TRUE(cache.CanDraw("PAUSE \u25B6"));  // the text font has that one
    EXPECT_TRUE(capture.Contains("no/such/icons.ttf"));
    cache.Measure("again", 30);
    EXPECT_EQ(capture.Count("no/such/icons.ttf"), 1) << "told once, not for every size";
}

TEST(TextCache, MeasureMatchesTheLaidOutRun) {
    FakeTextures textures;
    TextCache cache(textures.Def());
    const glm::ivec2 measured = cache.Measure("RESTART", 20, FontStyle::Bold);
    EXPECT_EQ(measured, cache.Layout("RESTART", 20, FontStyle::Bold).size_px);
    EXPECT_GT(cache.Measure("two\nlines", 20).y, measured.y * 3 / 2);
    EXPECT_EQ(textures.uploads, 1) << "measuring alone makes no texture";
}

// The point of the atlas: labels over their buttons, however many, draw in a few batches (the
// panel behind, blended; the buttons, opaque, so drawn without blending; then all the text)
// instead of one per label.
TEST(TextCache, LabelsOverButtonsDrawInThreeBatches) {
    FakeTextures textures;
    TextCache cache(textures.Def());
    UiDrawList list;
    list.Rect({{0.0f, 0.0f}, {480.0f, 200.0f}}, {0.0f, 0.0f, 0.0f, 0.85f});
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 at(static_cast<float>(i % 8) * 60.0f, static_cast<float>(i / 8) * 40.0f);
        const UiRect cell{at, at + glm::vec2(50.0f, 30.0f)};
        list.Rect(cell, {0.2f, 0.4f, 0.8f, 1.0f}, 6.0f);
        list.Text({cell, std::to_string(i + 1), 18, glm::vec4(1.0f), FontStyle::Bold});
    }
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    EXPECT_EQ(BuildUiGeometry(list, &cache, vertices, batches), 81);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_FALSE(batches[0].opaque) << "the see-through panel blends";
    EXPECT_TRUE(batches[1].opaque && batches[1].texture.IsNull());
    EXPECT_EQ(batches[2].texture, TextureId{1});
    EXPECT_FALSE(batches[2].opaque);
}

}  // namespace
}  // namespace engine::render
