/*
 * Lays text out into runs of textured quads, drawing glyphs into a shared atlas and caching both
 * glyphs and whole runs. Layout finds a run by its key, or breaks the text into lines, sizes the
 * block and places the glyphs; Measure goes through the same line and block code, so the two agree
 * on size. Flush belongs after the frame's Layout calls and before drawing, and EndFrame after
 * both. The reference Layout returns points into the run cache, which EndFrame may erase from.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <glm/common.hpp>

#include "engine/log/log.h"

namespace engine::render {
namespace {

// The letter and the bar end the two numbers, so digits at the start of the text can't be taken
// for part of them: "5" at size 16, regular, unwrapped, gives "16r0|5".
std::string Key(std::string_view text, int size_px, FontStyle style, int wrap_width_px) {
    std::string key;
    key.reserve(text.size() + 16);
    key += std::to_string(size_px);
    key += style == FontStyle::Bold ? 'b' : 'r';
    key += std::to_string(wrap_width_px);
    key += '|';
    key += text;
    return key;
}

// The next code point of UTF-8 `text` from `at` (advanced past it); a broken sequence reads as
// U+FFFD so a bad byte shows as a box instead of ending the line.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    if (extra < 0) return 0xFFFD;
    // The mask strips the length bits from the lead byte, and each further byte adds six bits. For
    // C3 A9, extra is 1, the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call starts at it and a
        // good character there is still read.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) >> 6) != 2) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    return cp;
}

}  // namespace

// atlas_ is built from def_, not from the moved-from parameter, so def_ must be declared before
// atlas_ in the class.
TextCache::TextCache(TextCacheDef def) : def_(std::move(def)), atlas_(def_.page_size_px) {
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) {
        log::Error("render", std::string("text: can't start SDL_ttf: ") + TTF_GetError());
    }
}

TextCache::~TextCache() {
    ReleasePages();
    // Fonts have to be closed before TTF_Quit, which itself runs only if TTF_Init succeeded.
    for (auto& [key, face] : faces_) {
        if (face.font != nullptr) TTF_CloseFont(face.font);
        if (face.symbol != nullptr) TTF_CloseFont(face.symbol);
    }
    if (ttf_ready_) TTF_Quit();
}

void TextCache::OpenSymbolFont(Face& face, int size_px) {
    if (def_.symbol_font.empty()) return;
    face.symbol = TTF_OpenFont(def_.symbol_font.c_str(), size_px);
    if (face.symbol != nullptr) {
        face.symbol_ascent = TTF_FontAscent(face.symbol);
    } else if (!symbol_missing_told_) {
        // Each new face tries the symbol font again at its own size; the flag keeps a missing file
        // down to one warning.
        symbol_missing_told_ = true;
        log::Warn("render", def_.symbol_font.string() + ": can't open symbol font (" +
                                TTF_GetError() + "); icons are not drawn");
    }
}

TextCache::Face* TextCache::FaceFor(int size_px, FontStyle style) {
    const auto key = std::make_pair(static_cast<int>(style), size_px);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        Face face;
        if (ttf_ready_) {
            const std::filesystem::path& path =
                style == FontStyle::Bold ? def_.bold_font : def_.regular_font;
            face.font = TTF_OpenFont(path.c_str(), size_px);
            if (face.font == nullptr) {
                log::Warn("render", path.string() + ": can't open font (" + TTF_GetError() +
                                        "); text is skipped");
            } else {
                face.height = TTF_FontHeight(face.font);
                face.ascent = TTF_FontAscent(face.font);
                face.line_skip = TTF_FontLineSkip(face.font);
                OpenSymbolFont(face, size_px);
            }
        }
        // A face whose font failed to open is stored too, so the file is not tried again, nor the
        // warning repeated, for that style and size. Callers get null for it.
        it = faces_.emplace(key, std::move(face)).first;
    }
    return it->second.font ? &it->second : nullptr;
}

TextCache::Glyph& TextCache::GlyphOf(Face& face, std::uint32_t codepoint) {
    auto [it, added] = face.glyphs.try_emplace(codepoint);
    Glyph& glyph = it->second;
    if (added) {
        glyph.provided = TTF_GlyphIsProvided32(face.font, codepoint) != 0;
        // Control characters (the line break) keep the text font's metrics.
        if (!glyph.provided && codepoint > ' ' && face.symbol != nullptr &&
            TTF_GlyphIsProvided32(face.symbol, codepoint) != 0) {
            glyph.provided = glyph.from_symbol = true;
        }
        TTF_Font* font = glyph.from_symbol ? face.symbol : face.font;
        int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, codepoint, &min_x, &max_x, &min_y, &max_y, &advance) == 0) {
            // ttf's bitmap of one glyph spans from the pen (or the ink, if that starts left of
            // it) to the advance (or the ink, if that ends right of it).
            glyph.advance = advance;
            glyph.cell_left = std::min(0, min_x);
            glyph.cell_right = std::max(advance, max_x);
            // ttf measures ink upwards from the baseline, while rows here count down from the top
            // of the line. With an ascent of 20, ink from 14 above the baseline to 4 below it
            // spans rows 6 to 24. Symbol glyphs use the text font's ascent too, so both kinds
            // share one baseline.
            glyph.ink_top = face.ascent - max_y;
            glyph.ink_bottom = face.ascent - min_y;
        }
    }
    return glyph;
}

void TextCache::Rasterise(Face& face, std::uint32_t codepoint, Glyph& glyph) {
    // Set before anything can fail, so a glyph without a picture is not tried again for every new
    // run.
    glyph.rasterised = true;
    TTF_Font* font = glyph.from_symbol ? face.symbol : face.font;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // SDL_FreeSurface accepts null, so a failed render needs no test of its own here.
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return;  // a space, or a code point the font has no picture for
    ++rasterised_;
    // RGBA32 means the bytes lie in the order R, G, B, A on every platform, hence the offset of 3.
    // Rows are pitch bytes apart, which can be more than four times the width.
    auto alpha = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // Only the inked part goes into the atlas.
    glm::ivec2 lo(rgba->w, rgba->h), hi(-1, -1);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (alpha(x, y) == 0) continue;
            lo = glm::min(lo, glm::ivec2(x, y));
            hi = glm::max(hi, glm::ivec2(x, y));
        }
    }
    // hi is still -1 when no pixel had ink; a blank picture then takes no room in the atlas.
    if (hi.x >= lo.x) {
        const glm::ivec2 size = hi - lo + 1;
        std::vector<std::uint8_t> ink(static_cast<std::size_t>(size.x) * size.y);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) ink[y * size.x + x] = alpha(lo.x + x, lo.y + y);
        }
        // ttf draws a glyph with its font's ascent above the baseline, and with more room above
        // when its ink rises higher; a symbol glyph then moves to the text font's baseline.
        const int font_ascent = glyph.from_symbol ? face.symbol_ascent : face.ascent;
        // Say the text ascent is 20, the symbol ascent 18, and a symbol's ink rises 19 above the
        // baseline. ttf adds one row above, so the ink starts at row 0 of the bitmap; the offset
        // is 0 - 1 + (20 - 18) = 1, which equals ink_top (20 - 19).
        const int ink_above_baseline = face.ascent - glyph.ink_top;
        glyph.ink_offset = lo - glm::ivec2(0, std::max(0, ink_above_baseline - font_ascent)) +
                           glm::ivec2(0, face.ascent - font_ascent);
        glyph.slot = atlas_.Add(size.x, size.y, ink.data());
    }
    SDL_FreeSurface(rgba);
}

std::vector<TextCache::Line> TextCache::BreakLines(Face& face, std::string_view text,
                                                   int wrap_width_px) {
    // A line grows glyph by glyph; at a space it remembers how to end there, and a glyph that
    // would take the line past the wrap width ends it at the last space instead.
    struct Builder {
        Line line;
        int pen = 0;
        void Add(std::uint32_t cp, const Glyph& g) {
            line.left = std::min(line.left, pen + g.cell_left);
            line.right = std::max(line.right, pen + g.cell_right);
            line.top = std::min(line.top, g.ink_top);
            line.bottom = std::max(line.bottom, g.ink_bottom);
            line.codepoints.push_back(cp);
            pen += g.advance;
        }
    };
    std::vector<Line> lines;
    std::size_t at = 0;
    while (true) {
        Builder b;
        Line before_spaces;            // the line up to the last run of spaces
        std::size_t after_spaces = 0;  // where the words after that run start
        bool may_break = false;
        std::uint32_t previous = 0;
        while (at < text.size() && text[at] != '\n') {
            const std::uint32_t cp = NextCodepoint(text, at);
            const Glyph& g = GlyphOf(face, cp);
            if (cp == ' ') {
                // Only the first space of a run saves the line, so the spaces at a break don't
                // count in its width. after_spaces moves on with each space: in "ab  cd" the saved
                // line is "ab" and after_spaces ends at 4, the index of 'c'.
                if (previous != ' ') before_spaces = b.line;
                after_spaces = b.line.codepoints.size() + 1;
                may_break = !before_spaces.codepoints.empty();  // never a line of spaces alone
            } else if (wrap_width_px > 0 && may_break &&
                       std::max(b.line.right, b.pen + g.cell_right) -
                               std::min(b.line.left, b.pen + g.cell_left) >
                           wrap_width_px) {
                // rest is the start of the word that didn't fit; it moves to a new line, and the
                // current glyph follows it below. may_break then stays false until another space,
                // so a word wider than the wrap width runs past it instead of being split.
                const std::vector<std::uint32_t> rest(b.line.codepoints.begin() + after_spaces,
                                                      b.line.codepoints.end());
                lines.push_back(std::move(before_spaces));
                b = Builder{};
                // These code points already have entries, so GlyphOf inserts nothing here and g
                // stays valid for the Add below.
                for (std::uint32_t r : rest) b.Add(r, GlyphOf(face, r));
                may_break = false;
            }
            b.Add(cp, g);
            previous = cp;
        }
        lines.push_back(std::move(b.line));
        // Tested after the line is stored, so text that ends in a line break gets an empty last
        // line: "a\n" makes two lines.
        if (at >= text.size()) break;
        ++at;  // the '\n'
    }
    return lines;
}

TextCache::Block TextCache::BlockOf(Face& face, std::string_view text,
                                    const std::vector<Line>& lines) {
    // Starting from 0 and the font's height keeps every line at least that tall, whatever its ink;
    // taller ink widens the range.
    int highest = 0;
    int lowest = face.height;
    for (const Line& line : lines) {
        highest = std::min(highest, line.top);
        lowest = std::max(lowest, line.bottom);
    }
    // BreakLines drops the line breaks, so their metrics have to join the block here.
    if (text.find('\n') != std::string_view::npos) {
        const Glyph& line_break = GlyphOf(face, '\n');
        highest = std::min(highest, line_break.ink_top);
        lowest = std::max(lowest, line_break.ink_bottom);
    }
    // The extremes of all lines are used together, whichever line they come from. With highest -2,
    // lowest 24, a line skip of 25 and three lines, the text moves down 2 and the height is 26 +
    // 50 = 76.
    return {-highest, lowest - highest + face.line_skip * (static_cast<int>(lines.size()) - 1)};
}

glm::ivec2 TextCache::Measure(std::string_view text, int size_px, FontStyle style,
                              int wrap_width_px) {
    // Runs are not consulted, so each call breaks the lines afresh; it needs only glyph metrics
    // and puts nothing in the atlas.
    Face* face = text.empty() || size_px <= 0 ? nullptr : FaceFor(size_px, style);
    if (face == nullptr) return {0, 0};
    const std::vector<Line> lines = BreakLines(*face, text, wrap_width_px);
    glm::ivec2 size(0, BlockOf(*face, text, lines).height);
    for (const Line& line : lines) size.x = std::max(size.x, line.right - line.left);
    return size;
}

bool TextCache::CanDraw(std::string_view text, FontStyle style) {
    // Which glyphs a font has doesn't depend on its size.
    constexpr int kProbeSize_px = 16;
    Face* face = FaceFor(kProbeSize_px, style);
    if (face == nullptr) return false;
    for (std::size_t at = 0; at < text.size();) {
        const std::uint32_t cp = NextCodepoint(text, at);
        // Spaces and line breaks pass even if the font lacks them. A broken sequence is looked up
        // as U+FFFD, so the answer then depends on that glyph.
        if (cp != ' ' && cp != '\n' && !GlyphOf(*face, cp).provided) return false;
    }
    return true;
}

const TextRun& TextCache::Layout(std::string_view text, int size_px, FontStyle style,
                                 int wrap_width_px) {
    static const TextRun kNothing;
    if (text.empty() || size_px <= 0) return kNothing;
    std::string key = Key(text, size_px, style, wrap_width_px);
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.last_used = frame_;
        return it->second.run;
    }
    // Stored before the font is known to open, so text without a font is cached as an empty run.
    Run& entry = runs_[std::move(key)];
    entry.last_used = frame_;
    Face* face = FaceFor(size_px, style);
    if (face == nullptr) return entry.run;
    const std::vector<Line> lines = BreakLines(*face, text, wrap_width_px);
    TextRun& run = entry.run;
    const Block block = BlockOf(*face, text, lines);
    run.size_px.y = block.height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        run.size_px.x = std::max(run.size_px.x, line.right - line.left);
        // Each line starts at the block's left edge.
        glm::ivec2 pen(-line.left, block.shift_down + static_cast<int>(i) * face->line_skip);
        for (std::uint32_t cp : line.codepoints) {
            Glyph& g = GlyphOf(*face, cp);
            if (!g.rasterised) Rasterise(*face, cp, g);
            if (g.slot.page >= 0) {
                // ink_offset leads from the cell's left edge to the first inked pixel: pen 30,
                // cell_left -1 and an offset of 2 put the quad at 31.
                const glm::vec2 at(pen + glm::ivec2(g.cell_left, 0) + g.ink_offset);
                const glm::vec2 size(g.slot.region.width, g.slot.region.height);
                run.glyphs.push_back({{at, at + size}, g.slot.uv, PageTexture(g.slot.page)});
            }
            pen.x += g.advance;
        }
    }
    return run;
}

TextureId TextCache::PageTexture(int page) {
    // page_textures_ is indexed by page, so earlier pages without a texture are uploaded first.
    while (static_cast<int>(page_textures_.size()) <= page) {
        const int next = static_cast<int>(page_textures_.size());
        atlas_.TakeChanged(next);  // the upload carries everything so far
        page_textures_.push_back(def_.upload(atlas_.Page(next)));
    }
    return page_textures_[static_cast<std::size_t>(page)];
}

// Glyphs added to a page after its texture was uploaded are in the atlas only; without this step
// their quads would show stale pixels.
void TextCache::Flush() {
    for (int page = 0; page < static_cast<int>(page_textures_.size()); ++page) {
        const AtlasRegion changed = atlas_.TakeChanged(page);
        if (!changed.IsEmpty() && def_.update) {
            def_.update(page_textures_[static_cast<std::size_t>(page)], atlas_.Page(page), changed);
        }
    }
}

void TextCache::ReleasePages() {
    if (def_.release) {
        for (TextureId texture : page_textures_) {
            if (!texture.IsNull()) def_.release(texture);
        }
    }
    // Emptied even without a release callback, so PageTexture uploads every page anew.
    page_textures_.clear();
}

void TextCache::EndFrame() {
    // A run last used in frame 10 with keep_frames at 60 goes at the end of frame 70.
    std::erase_if(runs_, [&](const auto& entry) {
        return frame_ - entry.second.last_used >= static_cast<std::uint64_t>(def_.keep_frames);
    });
    // Checked here and not in Layout, because runs handed out during the frame refer to these
    // pages; a single frame may therefore exceed max_pages. Runs hold texture ids and atlas
    // coordinates, so they must go with the atlas. Glyph metrics come from the font and stay; only
    // the pictures are drawn again on next use.
    if (atlas_.PageCount() > def_.max_pages) {
        ReleasePages();
        atlas_.Clear();
        runs_.clear();
        for (auto& [key, face] : faces_) {
            for (auto& [cp, glyph] : face.glyphs) {
                glyph.rasterised = false;
                glyph.slot = {};
            }
        }
    }
    // Advanced last, so a run used this frame had age 0 in the check above.
    ++frame_;
}

}  // namespace engine::render
