#pragma once
// Text laid out from glyphs that SDL2_ttf rasterises once per font, size and character into a
// shared glyph atlas (glyph_atlas.h). A string becomes a run of glyph quads, all from the atlas's
// few page textures, so any number of labels draws in a few batches; changing a label's string
// costs a layout, never a rasterisation of glyphs already seen. Glyphs sit where SDL2_ttf's own
// line rendering puts them (advances without kerning), so text looks as a whole-line texture did.
// Glyphs are white and tinted when drawn, so a colour change costs nothing.
//
// Lines break at '\n' and, given a wrap width, between words; the lines of a run are left-aligned
// to each other, and the run as a block is what callers align.
//
// A code point the text font has no picture for (an icon in the private-use area, say) is drawn
// from the symbol font, at the same size and on the same baseline, so a label may mix icons and
// words. Without a symbol font they draw as the text font draws what it lacks (a box); CanDraw
// tells callers beforehand, so they can show words instead.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/glyph_atlas.h"
#include "engine/render/ids.h"
#include "engine/render/image.h"
#include "engine/render/ui_draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Debian's fonts-font-awesome: icons at U+F000 and up.
inline constexpr const char* kDefaultSymbolFontPath =
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

struct TextCacheDef {
    std::filesystem::path regular_font = kDefaultFontPath;
    std::filesystem::path bold_font = kDefaultBoldFontPath;
    // Where the text fonts have no picture for a code point; may be missing (one log line).
    std::filesystem::path symbol_font = kDefaultSymbolFontPath;
    // Required: makes a texture of a new atlas page.
    std::function<TextureId(const AtlasPage&)> upload;
    // Required: the pixels of `region` of a page's image changed (new glyphs); send them.
    std::function<void(TextureId, const AtlasPage&, AtlasRegion)> update;
    std::function<void(TextureId)> release;  // optional: frees a page texture the cache dropped
    int keep_frames = 90;                    // unused runs live this many EndFrame() calls
    int page_size_px = 1024;
    // More pages than this at the end of a frame (many sizes in use, say a label whose size is
    // animated) and the atlas starts over: the glyphs still in use come back as they are drawn.
    int max_pages = 4;
};

// One glyph of a run: where it goes, relative to the run's top-left corner, and where it is in
// the atlas.
struct GlyphQuad {
    UiRect rect;
    glm::vec4 uv{0.0f};
    TextureId texture;
};

struct TextRun {
    glm::ivec2 size_px{0};  // the block all lines take (what a whole-line texture measured)
    std::vector<GlyphQuad> glyphs;
};

class TextCache {
  public:
    explicit TextCache(TextCacheDef def);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The glyph quads of `text`, laid out on first use and kept while used; marks it used this
    // frame. `wrap_width_px` > 0 breaks lines between words so each fits in that width (a word
    // wider than it stays whole). The reference holds until the next EndFrame.
    const TextRun& Layout(std::string_view text, int size_px, FontStyle style = FontStyle::Regular,
                          int wrap_width_px = 0);
    // The size Layout's run would have, from glyph metrics alone (nothing is rasterised).
    glm::ivec2 Measure(std::string_view text, int size_px, FontStyle style = FontStyle::Regular,
                       int wrap_width_px = 0);
    // Whether every code point of `text` but spaces and line breaks has a picture in the text
    // font of `style` or in the symbol font (false when the text font itself is missing).
    bool CanDraw(std::string_view text, FontStyle style = FontStyle::Regular);
    // Sends the glyphs added since the last call to the page textures; call before drawing runs.
    void Flush();
    // Ends a frame: runs unused for `keep_frames` frames are dropped; an atlas over its page
    // budget starts over.
    void EndFrame();

    int RasterisedCount() const { return rasterised_; }  // glyphs drawn by ttf so far
    std::size_t CachedCount() const { return runs_.size(); }
    int PageCount() const { return atlas_.PageCount(); }

  private:
    struct Glyph {
        int advance = 0;
        int cell_left = 0;   // where ttf's bitmap of the glyph starts, from the pen (<= 0)
        int cell_right = 0;  // and where it ends
        int ink_top = 0;     // where its ink starts, from the line's top (< 0: above it)
        int ink_bottom = 0;  // and how far below the line's top it reaches
        bool rasterised = false;
        bool from_symbol = false;  // drawn from the symbol font
        bool provided = false;     // one of the two fonts has a picture for it
        glm::ivec2 ink_offset{0};  // the kept (non-transparent) part, from the cell's top-left
        AtlasSlot slot;
    };
    struct Face {
        TTF_Font* font = nullptr;  // null when the font failed to open
        TTF_Font* symbol = nullptr;  // the symbol font at the same size; null when missing
        int symbol_ascent = 0;
        int height = 0;
        int ascent = 0;
        int line_skip = 0;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
    };
    struct Run {
        TextRun run;
        std::uint64_t last_used = 0;
    };
    struct Line {
        std::vector<std::uint32_t> codepoints;
        int left = 0;    // leftmost cell edge from the line's pen origin (<= 0)
        int right = 0;   // rightmost
        int top = 0;     // highest ink, from the line's top
        int bottom = 0;  // lowest
    };
    // How ttf sizes a block of lines: room above the first line for the highest ink of any line,
    // below the last for the lowest (the line breaks count, drawn or not).
    struct Block {
        int shift_down = 0;
        int height = 0;
    };
    Block BlockOf(Face& face, std::string_view text, const std::vector<Line>& lines);
    Face* FaceFor(int size_px, FontStyle style);
    void OpenSymbolFont(Face& face, int size_px);
    Glyph& GlyphOf(Face& face, std::uint32_t codepoint);
    void Rasterise(Face& face, std::uint32_t codepoint, Glyph& glyph);
    std::vector<Line> BreakLines(Face& face, std::string_view text, int wrap_width_px);
    TextureId PageTexture(int page);
    void ReleasePages();

    TextCacheDef def_;
    bool ttf_ready_ = false;
    bool symbol_missing_told_ = false;  // its log line is written once
    GlyphAtlas atlas_;
    std::vector<TextureId> page_textures_;
    std::map<std::pair<int, int>, Face> faces_;  // (style, size) -> its font and glyphs
    std::unordered_map<std::string, Run> runs_;
    std::uint64_t frame_ = 0;
    int rasterised_ = 0;
};

}  // namespace engine::render
