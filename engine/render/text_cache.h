#pragma once
// Text lines rasterised with SDL2_ttf into textures and kept while they are in use. Rasterising and
// uploading a line costs about a millisecond, so a line is drawn once and reused until its string
// changes. Glyphs are rendered white and tinted when drawn, so a colour change costs nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/image.h"
#include "engine/render/ids.h"
#include "engine/render/ui_draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct TextTexture {
    TextureId texture;        // none for an empty string or a missing font
    glm::ivec2 size_px{0};
};

struct TextCacheDef {
    std::filesystem::path regular_font = kDefaultFontPath;
    std::filesystem::path bold_font = kDefaultBoldFontPath;
    std::function<TextureId(const Image&)> upload;  // required: turns a rasterised line into a texture
    std::function<void(TextureId)> release;         // optional: frees a texture the cache dropped
    int keep_frames = 90;                           // unused lines live this many EndFrame() calls
};

class TextCache {
public:
    explicit TextCache(TextCacheDef def);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for this string, rasterised on first use; marks it used this frame.
    TextTexture Get(std::string_view text, int size_px, FontStyle style = FontStyle::Regular);
    // Size the string would take, without rasterising it.
    glm::ivec2 Measure(std::string_view text, int size_px, FontStyle style = FontStyle::Regular);
    // Ends a frame: lines unused for `keep_frames` frames are released.
    void EndFrame();

    int RasterisedCount() const { return rasterised_; }  // lines drawn by ttf so far
    std::size_t CachedCount() const { return entries_.size(); }

private:
    struct Entry {
        TextTexture texture;
        std::uint64_t last_used = 0;
    };
    TTF_Font* Font(int size_px, FontStyle style);

    TextCacheDef def_;
    bool ttf_ready_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (style, size) -> font, null when it failed
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
    int rasterised_ = 0;
};

}  // namespace engine::render
