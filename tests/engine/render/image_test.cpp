/*
 * Tests image files, mipmap reduction and generated textures. The mipmap tests upload a picture,
 * let GL build its chain, then shrink the CPU copy step by step and compare at each level: exactly
 * for powers of two, within 1 per byte at the other sizes. Each level is made from the CPU's own
 * previous one, so errors can carry down the chain. Those tests need a live GL context and skip
 * without one.
 */
#include "engine/render/image.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <random>

#include "engine/log/log.h"
#include "engine/render/procedural_textures.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine::render {
namespace {

TEST(Image, PngRoundTripKeepsPixelsAndMissingFilesNameTheirPath) {
    Image picture = SolidImage(5, 3, {10, 20, 30, 255});
    // Set in the far corner of a picture with unequal sides, so swapped axes or flipped rows would
    // move it.
    picture.SetPixel(4, 2, {200, 100, 50, 255});
    const auto path = std::filesystem::temp_directory_path() / "render_image_test" / "shot.png";
    ASSERT_TRUE(WritePng(path, picture));
    const Image loaded = LoadImageFile(path);
    ASSERT_EQ(loaded.width, 5);
    ASSERT_EQ(loaded.height, 3);
    EXPECT_EQ(loaded.rgba, picture.rgba);
    EXPECT_EQ(loaded.Pixel(4, 2), glm::u8vec4(200, 100, 50, 255)) << "rows run top to bottom";
    std::filesystem::remove_all(path.parent_path());

    log::Capture capture;
    EXPECT_TRUE(LoadImageFile("no/such/picture.png").IsEmpty());
    EXPECT_TRUE(capture.Contains("no/such/picture.png"));
    EXPECT_FALSE(WritePng(path, Image{}));
}

// Mipmaps are made on the CPU to spare the driver's first-use shader compile: every level must be
// what the driver's own glGenerateMipmap gives, byte for byte, or the picture would change.
TEST(Image, HalfSizeMatchesTheDriversMipmaps) {
    // Creating the context also makes it current, which the GL calls below rely on, so it has to
    // stay in scope to the end. The default desktop kind is needed too: OpenGL ES has no
    // glGetTexImage.
    testing::GlTestContext context;
    if (!context.IsReady()) {
        GTEST_SKIP() << "no display for GL (run under xvfb-run)";
    }
    std::vector<Image> cases;
    for (const glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(64, 16), glm::ivec2(8, 32)}) {
        Image noise{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
        std::mt19937 random(7);
        for (std::uint8_t& byte : noise.rgba) {
            byte = static_cast<std::uint8_t>(random());
        }
        cases.push_back(std::move(noise));
    }
    cases.push_back(MakeAsphalt(256, 7));  // as the game's roads are made
    // A copy, as the loop below shrinks it in place down to 1x1.
    for (Image level : cases) {
        // One number carries both sides: 64x16 shows as 64016.
        SCOPED_TRACE(level.width * 1000 + level.height);
        const glm::ivec2 size(level.width, level.height);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Runs until both sides are 1: 64x16 goes 32x8, 16x4, 8x2, 4x1, 2x1, 1x1, so the last
        // steps halve one side only.
        for (int index = 1; level.width > 1 || level.height > 1; ++index) {
            level = HalfSize(level);
            std::vector<std::uint8_t> driver(level.rgba.size());
            glGetTexImage(GL_TEXTURE_2D, index, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
            EXPECT_EQ(level.rgba, driver) << "level " << index;
        }
        glDeleteTextures(1, &texture);
    }
    EXPECT_TRUE(IsPowerOfTwo(1) && IsPowerOfTwo(256) && !IsPowerOfTwo(0) && !IsPowerOfTwo(96));
}

// Levels of pictures of other sizes come out as the driver's within a step of rounding, so a
// backdrop of 640x360 looks the same at any window size whoever made its levels.
TEST(Image, MipLevelBelowFollowsTheDriverAtAnySize) {
    testing::GlTestContext context;
    if (!context.IsReady()) {
        GTEST_SKIP() << "no display for GL (run under xvfb-run)";
    }
    // Halving rounds down, and odd sides come up on the way: 40x24 reaches 5x3 and then 2x1, while
    // 33x7 goes straight to 16x3.
    for (const glm::ivec2 size : {glm::ivec2(40, 24), glm::ivec2(33, 7), glm::ivec2(64, 36)}) {
        SCOPED_TRACE(size.x * 1000 + size.y);
        // A smooth picture: sampling positions, not noise, decide the bytes.
        Image level{size.x, size.y,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // Blue wraps once x + y reaches 86 (258 % 256 = 2), which only 64x36 does.
                level.SetPixel(x, y,
                               {static_cast<std::uint8_t>(x * 255 / size.x),
                                static_cast<std::uint8_t>(y * 255 / size.y),
                                static_cast<std::uint8_t>((x + y) * 3 % 256), 255});
            }
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        for (int index = 1; level.width > 1 || level.height > 1; ++index) {
            level = MipLevelBelow(level);
            GLint width = 0, height = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, index, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, index, GL_TEXTURE_HEIGHT, &height);
            // Stops before the read below: the buffer is sized from the CPU level, and a larger GL
            // level would write past its end.
            ASSERT_EQ(glm::ivec2(level.width, level.height), glm::ivec2(width, height))
                << "level " << index;
            std::vector<std::uint8_t> driver(level.rgba.size());
            glGetTexImage(GL_TEXTURE_2D, index, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
            int worst = 0;
            for (std::size_t i = 0; i < driver.size(); ++i) {
                worst = std::max(worst, std::abs(int(driver[i]) - int(level.rgba[i])));
            }
            EXPECT_LE(worst, 1) << "level " << index;
        }
        glDeleteTextures(1, &texture);
    }
    const Image square = SolidImage(16, 16, {9, 8, 7, 6});
    EXPECT_EQ(MipLevelBelow(square).rgba, HalfSize(square).rgba) << "powers of two as HalfSize";
}

TEST(ProceduralTextures, AreDeterministicAndTile) {
    EXPECT_EQ(MakeAsphalt(64, 3).rgba, MakeAsphalt(64, 3).rgba);
    EXPECT_NE(MakeAsphalt(64, 3).rgba, MakeAsphalt(64, 4).rgba);

    // The cells are 2 pixels wide: (2, 0) is one cell across and flips colour, (2, 2) is one
    // across and one down and flips back.
    const Image checker = MakeChecker(8, 2, {0, 0, 0, 255}, {255, 255, 255, 255});
    EXPECT_EQ(checker.Pixel(0, 0).r, 0);
    EXPECT_EQ(checker.Pixel(2, 0).r, 255);
    EXPECT_EQ(checker.Pixel(2, 2).r, 0);

    // Diagonal bands continue across the wrap: stepping right off the edge lands on the pixel the
    // band pattern expects, one row lower as for any diagonal step.
    const Image stripes = MakeStripes(32, 8, {0, 0, 0, 255}, {255, 255, 255, 255});
    // For y = 0 this compares (31, 1) with (0, 0): coordinate sums 32 and 0, equal modulo the side
    // of 32. The last y is 30, so y + 1 stays inside.
    for (int y = 0; y + 1 < 32; ++y) {
        EXPECT_EQ(stripes.Pixel(31, y + 1).r, stripes.Pixel(0, y).r) << y;
    }

    // From the centre at 32, (2, 32) lies 30 pixels out, within half the side, while the corner is
    // about 45 out.
    const Image ring = MakeRing(64, 0.25f);
    EXPECT_EQ(ring.Pixel(32, 32).a, 0) << "hollow centre";
    EXPECT_EQ(ring.Pixel(2, 32).a, 255) << "solid band";
    EXPECT_EQ(ring.Pixel(0, 0).a, 0) << "clear corners";
}

}  // namespace
}  // namespace engine::render
