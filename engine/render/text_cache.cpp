#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/log/log.h"

namespace engine::render {
namespace {

std::string Key(std::string_view text, int size_px, FontStyle style) {
    std::string key;
    key.reserve(text.size() + 8);
    key += std::to_string(size_px);
    key += style == FontStyle::Bold ? 'b' : 'r';
    key += '|';
    key += text;
    return key;
}

}  // namespace

TextCache::TextCache(TextCacheDef def) : def_(std::move(def)) {
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) {
        log::Error("render", std::string("text: can't start SDL_ttf: ") + TTF_GetError());
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (def_.release && !entry.texture.texture.IsNull()) {
            def_.release(entry.texture.texture);
        }
    }
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (ttf_ready_) {
        TTF_Quit();
    }
}

TTF_Font* TextCache::Font(int size_px, FontStyle style) {
    const auto key = std::make_pair(static_cast<int>(style), size_px);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (ttf_ready_) {
        const std::filesystem::path& path = style == FontStyle::Bold ? def_.bold_font : def_.regular_font;
        font = TTF_OpenFont(path.c_str(), size_px);
        if (font == nullptr) {
            log::Warn("render", path.string() + ": can't open font (" + TTF_GetError() + "); text is skipped");
        }
    }
    fonts_[key] = font;
    return font;
}

TextTexture TextCache::Get(std::string_view text, int size_px, FontStyle style) {
    if (text.empty() || size_px <= 0) {
        return {};
    }
    std::string key = Key(text, size_px, style);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.last_used = frame_;
        return it->second.texture;
    }
    Entry entry{{}, frame_};
    if (TTF_Font* font = Font(size_px, style)) {
        const std::string line(text);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba != nullptr) {
            Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
            for (int y = 0; y < rgba->h; ++y) {
                std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                            static_cast<std::size_t>(rgba->w) * 4);
            }
            entry.texture = {def_.upload(image), {rgba->w, rgba->h}};
            ++rasterised_;
        } else {
            log::Warn("render", "text: can't rasterise \"" + line + "\": " + TTF_GetError());
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(rendered);
    }
    entries_.emplace(std::move(key), entry);
    return entry.texture;
}

glm::ivec2 TextCache::Measure(std::string_view text, int size_px, FontStyle style) {
    TTF_Font* font = text.empty() || size_px <= 0 ? nullptr : Font(size_px, style);
    if (font == nullptr) {
        return {0, 0};
    }
    // Lines are measured one by one, as the wrapped renderer stacks them.
    glm::ivec2 size{0, 0};
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(font, line.empty() ? " " : line.c_str(), &w, &h);
        size.x = std::max(size.x, line.empty() ? 0 : w);
        size.y += TTF_FontLineSkip(font);
        start = end + 1;
    }
    return size;
}

void TextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.last_used >= static_cast<std::uint64_t>(def_.keep_frames)) {
            if (def_.release && !it->second.texture.texture.IsNull()) {
                def_.release(it->second.texture.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::render
