#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <system_error>

#include "engine/log/log.h"

namespace engine::render {

glm::u8vec4 Image::Pixel(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 colour) {
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

Image SolidImage(int width, int height, glm::u8vec4 colour) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        std::memcpy(&image.rgba[i], &colour, 4);
    }
    return image;
}

Image LoadImageFile(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        log::Warn("render", path.string() + ": can't load image (" + stbi_failure_reason() + ")");
        return {};
    }
    Image image{width, height, {pixels, pixels + static_cast<std::size_t>(width) * height * 4}};
    stbi_image_free(pixels);
    return image;
}

bool WritePng(const std::filesystem::path& path, const Image& image) {
    if (image.IsEmpty()) {
        log::Warn("render", path.string() + ": no picture to write");
        return false;
    }
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        log::Error("render", path.string() + ": can't write PNG");
        return false;
    }
    return true;
}

}  // namespace engine::render
