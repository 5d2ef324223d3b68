#pragma once
// CPU-side RGBA8 pictures: texture sources, procedural textures and screenshots.
// Rows run top to bottom.

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool IsEmpty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    // Colour at (x, y) as 0..255 channels; x, y must lie inside the picture.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 colour);
};

// An image filled with one colour.
Image SolidImage(int width, int height, glm::u8vec4 colour);
// An opaque pixel from 0..255 channels worked out in floats (clamped, fractions dropped).
glm::u8vec4 OpaquePixel(glm::vec3 rgb);

// The next mipmap level: half the width and height (at least 1), each pixel the mean of the 2x2
// block above it, rounded as the GL driver's own mipmap generation rounds (each row's pair, then
// the two rows, each halved rounding up), so levels made here look as the driver's would while
// costing no shader compile. For sides that are powers of two; other sizes filter differently.
Image HalfSize(const Image& image);
bool IsPowerOfTwo(int side);
// The mipmap level below `image` at any size: HalfSize where both sides are powers of two, else
// half of each side rounded down (at least 1), each pixel the picture's linear filtering at that
// pixel's centre, as the driver's own generation samples it. The driver makes such levels with a
// blit whose program it compiles on first use (a tenth of a second on software GL), so a picture
// of any size is mipmapped here instead.
Image MipLevelBelow(const Image& image);

// Reads a PNG/JPEG/TGA/BMP file. A missing or broken file logs its path and gives an empty image.
Image LoadImageFile(const std::filesystem::path& path);

// Writes a PNG, creating the folder if needed. Returns false (and logs) on failure.
bool WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace engine::render
