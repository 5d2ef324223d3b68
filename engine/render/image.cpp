/*
 * Makes, shrinks, loads and writes pictures of four bytes per pixel, stored row after row.
 * MipLevelBelow gives the next smaller level: it passes power-of-two pictures to HalfSize, which
 * averages 2 by 2 blocks in integers, and samples other sizes with weighted taps. File failures
 * are logged and come back as an empty image or false.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>
#include <system_error>

#include "engine/log/log.h"

namespace engine::render {

// The caller keeps x and y inside the picture. The index is computed as size_t so that large
// pictures don't overflow int.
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
    Image image{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        std::memcpy(&image.rgba[i], &colour, 4);
    }
    return image;
}

glm::u8vec4 OpaquePixel(glm::vec3 rgb) {
    // Clamped first, because converting a float outside the byte's range is undefined. The
    // fraction is then cut off: 254.9 becomes 254.
    const glm::vec3 c = glm::clamp(rgb, glm::vec3(0.0f), glm::vec3(255.0f));
    return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
            static_cast<std::uint8_t>(c.b), 255};
}

bool IsPowerOfTwo(int side) {
    // A power of two has a single bit set, which side - 1 clears: 64 & 63 is 0, but 96 & 95 is 64.
    // Zero would pass the bit test, so it is excluded first.
    return side > 0 && (side & (side - 1)) == 0;
}

Image HalfSize(const Image& image) {
    Image half;
    // A side of 1 stays 1, so a 4 by 1 picture becomes 2 by 1.
    half.width = std::max(image.width / 2, 1);
    half.height = std::max(image.height / 2, 1);
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    // The clamp matters when a side is 1: column 2 * x + 1 would lie outside, so the only column
    // is counted twice.
    auto at = [&image](int x, int y, int channel) {
        x = std::min(x, image.width - 1);
        y = std::min(y, image.height - 1);
        return static_cast<unsigned>(
            image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + channel]);
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Each of the three averages rounds halves up, so the result can sit above the
                // true mean: 0 and 1 over 0 and 0 gives 1, then 0, then 1.
                const unsigned top = (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + 1) / 2;
                const unsigned bottom =
                    (at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 1) / 2;
                half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((top + bottom + 1) / 2);
            }
        }
    }
    return half;
}

Image MipLevelBelow(const Image& image) {
    // With an odd side, 2 by 2 blocks would leave out the last row or column, so such sizes take
    // the weighted path below.
    if (IsPowerOfTwo(image.width) && IsPowerOfTwo(image.height)) {
        return HalfSize(image);
    }
    Image below;
    below.width = std::max(image.width / 2, 1);
    below.height = std::max(image.height / 2, 1);
    below.rgba.resize(static_cast<std::size_t>(below.width) * below.height * 4);
    // Where a level pixel's centre falls in the picture: the two columns (rows) around it and the
    // weight of the second, clamped at the edges.
    struct Tap {
        int first;
        int second;
        float weight;
    };
    auto taps = [](int from, int to) {
        std::vector<Tap> out(static_cast<std::size_t>(to));
        const float scale = static_cast<float>(from) / static_cast<float>(to);
        for (int i = 0; i < to; ++i) {
            // Maps pixel centres, not corners. From 5 to 2 the scale is 2.5: pixel 0 falls at
            // 0.75, between columns 0 and 1 with weight 0.75, and pixel 1 at 3.25, between 3 and 4
            // with weight 0.25.
            const float at = std::max((static_cast<float>(i) + 0.5f) * scale - 0.5f, 0.0f);
            const int first = std::min(static_cast<int>(at), from - 1);
            out[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1),
                                                at - static_cast<float>(first)};
        }
        return out;
    };
    // Taps depend on one axis only, so they are worked out once per column and row instead of for
    // each pixel.
    const std::vector<Tap> columns = taps(image.width, below.width);
    const std::vector<Tap> rows = taps(image.height, below.height);
    auto at = [&image](int x, int y, int channel) {
        return static_cast<float>(
            image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + channel]);
    };
    for (int y = 0; y < below.height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < below.width; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            for (int c = 0; c < 4; ++c) {
                // Blends across the two columns in both rows, then between the rows.
                const float top = at(column.first, row.first, c) * (1.0f - column.weight) +
                                  at(column.second, row.first, c) * column.weight;
                const float bottom = at(column.first, row.second, c) * (1.0f - column.weight) +
                                     at(column.second, row.second, c) * column.weight;
                const float mixed = top * (1.0f - row.weight) + bottom * row.weight;
                // Adding 0.5 before the cast rounds to the nearest value instead of down.
                below.rgba[(static_cast<std::size_t>(y) * below.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::clamp(mixed + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return below;
}

Image LoadImageFile(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, so the buffer is width *
    // height * 4 bytes; `channels` receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        log::Warn("render", path.string() + ": can't load image (" + stbi_failure_reason() + ")");
        return {};
    }
    // The pixels are copied into the vector, so stb_image's buffer can be freed right after.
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
    // The error is not examined here: if the folder couldn't be made, the write below fails and is
    // logged.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    // The last argument is the length of a row in bytes; the rows have no padding.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        log::Error("render", path.string() + ": can't write PNG");
        return false;
    }
    return true;
}

}  // namespace engine::render
