#pragma once
// Pages of small bitmaps (text glyphs) packed side by side, so every string of every size draws
// from a few textures and the UI's text merges into a few draws. A bitmap is copied in once; the
// part of each page that changed since the last Flush is what the renderer uploads. Packing is in
// shelves: rows of the height of their first bitmap, a new row when none has room.
//
// Pages hold one byte per pixel, the glyph's coverage: the renderer shows a page as white with
// that coverage as alpha, so a glyph is drawn like any tinted image, at a quarter of the memory an
// RGBA page would take on both sides of the driver. A one-pixel transparent gap keeps filtering
// from picking up a neighbour.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::render {

// One page's pixels: coverage bytes, rows top to bottom.
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // width * height bytes

    std::uint8_t At(int x, int y) const {
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

// A rectangle of a page in whole pixels.
struct AtlasRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The smallest region holding both (an empty one adds nothing).
    AtlasRegion United(const AtlasRegion& other) const;
};

struct AtlasSlot {
    int page = -1;  // -1: not placed (an empty bitmap, or one larger than a page)
    AtlasRegion region;
    glm::vec4 uv{0.0f};  // u0, v0 (top-left), u1, v1 of `region` in its page
};

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int page_size_px = 1024);

    // Copies `alpha` (width * height coverage bytes, rows top to bottom) into a free spot.
    AtlasSlot Add(int width, int height, const std::uint8_t* alpha);
    // Forgets every bitmap and page; slots handed out before are stale.
    void Clear();

    int PageCount() const { return static_cast<int>(pages_.size()); }
    int PageSize() const { return page_size_; }
    const AtlasPage& Page(int page) const { return pages_[static_cast<std::size_t>(page)].image; }
    // What changed on `page` since the last TakeChanged for it (empty when nothing did).
    AtlasRegion TakeChanged(int page);

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used_width = 0;
    };
    struct Sheet {
        AtlasPage image;
        std::vector<Shelf> shelves;
        int used_height = 0;
        AtlasRegion changed;
    };
    // Where a width x height bitmap (gap included) fits, opening a shelf or a page if needed.
    bool Place(int width, int height, int& page, int& x, int& y);

    int page_size_;
    std::vector<Sheet> pages_;
};

}  // namespace engine::render
