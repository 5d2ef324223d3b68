/*
 * Packs glyph bitmaps into pages. Add asks Place for a spot, copies the rows there, works out the
 * texture coordinates and widens the page's changed rectangle, which TakeChanged hands over and
 * resets. Place reserves the space as it finds it, so its answer must be used at once.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>

namespace engine::render {
namespace {

constexpr int kGap_px = 1;
// A bitmap joins a shelf at most this much taller than itself, so short glyphs (dots, dashes)
// don't waste the height of a tall row.
constexpr float kShelfSlack = 1.3f;

}  // namespace

AtlasRegion AtlasRegion::United(const AtlasRegion& other) const {
    // Empty regions are sorted out first, or their 0, 0 corner would stretch the result to the
    // page's origin.
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    const int x0 = std::min(x, other.x);
    const int y0 = std::min(y, other.y);
    const int x1 = std::max(x + width, other.x + other.width);
    const int y1 = std::max(y + height, other.y + other.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

GlyphAtlas::GlyphAtlas(int page_size_px) : page_size_(std::max(16, page_size_px)) {}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // The gap is added on the right and bottom only, which is enough to part neighbours. A 1024
    // page therefore takes bitmaps up to 1023 a side.
    const int w = width + kGap_px;
    const int h = height + kGap_px;
    if (w > page_size_ || h > page_size_) return false;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        Sheet& sheet = pages_[p];
        for (Shelf& shelf : sheet.shelves) {
            // A shelf 20 high takes h = 16 (limit 20.8) but not h = 15 (limit 19.5).
            const bool fits = h <= shelf.height && static_cast<float>(shelf.height) <=
                                                       static_cast<float>(h) * kShelfSlack;
            if (fits && shelf.used_width + w <= page_size_) {
                page = static_cast<int>(p);
                x = shelf.used_width;
                y = shelf.y;
                shelf.used_width += w;
                return true;
            }
        }
        if (sheet.used_height + h <= page_size_) {
            sheet.shelves.push_back({sheet.used_height, h, w});
            page = static_cast<int>(p);
            x = 0;
            y = sheet.used_height;
            sheet.used_height += h;
            return true;
        }
    }
    // Reached only when no existing page has room. The zero fill is what makes the gaps
    // transparent.
    Sheet sheet;
    sheet.image = {page_size_, page_size_,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(page_size_) * page_size_, 0)};
    sheet.shelves.push_back({0, h, w});
    sheet.used_height = h;
    pages_.push_back(std::move(sheet));
    page = static_cast<int>(pages_.size()) - 1;
    x = 0;
    y = 0;
    return true;
}

AtlasSlot GlyphAtlas::Add(int width, int height, const std::uint8_t* alpha) {
    AtlasSlot slot;
    if (width <= 0 || height <= 0) return slot;
    int page = 0, x = 0, y = 0;
    if (!Place(width, height, page, x, y)) return slot;
    Sheet& sheet = pages_[static_cast<std::size_t>(page)];
    for (int row = 0; row < height; ++row) {
        std::copy_n(alpha + static_cast<std::size_t>(row) * width, width,
                    &sheet.image.alpha[static_cast<std::size_t>(y + row) * page_size_ + x]);
    }
    slot.page = page;
    slot.region = {x, y, width, height};
    const float size = static_cast<float>(page_size_);
    slot.uv = glm::vec4(x, y, x + width, y + height) / size;
    // One rectangle covers all changes, so it may include untouched pixels between two glyphs.
    sheet.changed = sheet.changed.United(slot.region);
    return slot;
}

void GlyphAtlas::Clear() {
    pages_.clear();
}

AtlasRegion GlyphAtlas::TakeChanged(int page) {
    AtlasRegion changed;
    // The swap leaves an empty region behind, so the next changes start afresh.
    std::swap(changed, pages_[static_cast<std::size_t>(page)].changed);
    return changed;
}

}  // namespace engine::render
