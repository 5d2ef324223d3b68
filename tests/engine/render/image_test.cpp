#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log.h"
#include "engine/render/procedural_textures.h"

namespace engine::render {
namespace {

TEST(Image, PngRoundTripKeepsPixelsAndMissingFilesNameTheirPath) {
    Image picture = SolidImage(5, 3, {10, 20, 30, 255});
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

TEST(ProceduralTextures, AreDeterministicAndTile) {
    EXPECT_EQ(MakeAsphalt(64, 3).rgba, MakeAsphalt(64, 3).rgba);
    EXPECT_NE(MakeAsphalt(64, 3).rgba, MakeAsphalt(64, 4).rgba);

    const Image checker = MakeChecker(8, 2, {0, 0, 0, 255}, {255, 255, 255, 255});
    EXPECT_EQ(checker.Pixel(0, 0).r, 0);
    EXPECT_EQ(checker.Pixel(2, 0).r, 255);
    EXPECT_EQ(checker.Pixel(2, 2).r, 0);

    // Diagonal bands continue across the wrap: stepping right off the edge lands on the pixel the
    // band pattern expects, one row lower as for any diagonal step.
    const Image stripes = MakeStripes(32, 8, {0, 0, 0, 255}, {255, 255, 255, 255});
    for (int y = 0; y + 1 < 32; ++y) {
        EXPECT_EQ(stripes.Pixel(31, y + 1).r, stripes.Pixel(0, y).r) << y;
    }

    const Image ring = MakeRing(64, 0.25f);
    EXPECT_EQ(ring.Pixel(32, 32).a, 0) << "hollow centre";
    EXPECT_EQ(ring.Pixel(2, 32).a, 255) << "solid band";
    EXPECT_EQ(ring.Pixel(0, 0).a, 0) << "clear corners";
}

}  // namespace
}  // namespace engine::render
