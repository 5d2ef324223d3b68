// The place gallery draws every place it names from both views, each a real picture: many colours,
// and the two views of a place unlike each other. The copies kept in docs/ are checked the same
// way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/image.h"

namespace {

using engine::render::Image;

const char* const kPlaces[] = {"easy", "medium", "hard", "garage", "tricky", "night", "rain"};

size_t Colours(const Image& picture) {
    std::set<uint32_t> seen;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const glm::u8vec4 p = picture.Pixel(x, y);
            seen.insert((uint32_t(p.r >> 3) << 10) | (uint32_t(p.g >> 3) << 5) | (p.b >> 3));
        }
    return seen.size();
}

// Share of pixels whose colour differs clearly between two pictures of one size.
double Difference(const Image& a, const Image& b) {
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec4 d = glm::ivec4(a.Pixel(x, y)) - glm::ivec4(b.Pixel(x, y));
            differ += std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 60 ? 1 : 0;
        }
    return static_cast<double>(differ) / (a.width * a.height);
}

void ExpectDrawnPair(const std::filesystem::path& folder, const std::string& place) {
    SCOPED_TRACE(place);
    const Image chase = engine::render::LoadImageFile(folder / (place + "_chase.png"));
    const Image above = engine::render::LoadImageFile(folder / (place + "_above.png"));
    ASSERT_FALSE(chase.IsEmpty());
    ASSERT_FALSE(above.IsEmpty());
    // Night and rain pictures hold fewer colours than a sunny one, but far more than a blank or
    // flat frame.
    EXPECT_GT(Colours(chase), 30u) << "a drawn scene, not a blank or flat frame";
    EXPECT_GT(Colours(above), 30u);
    ASSERT_EQ(chase.width, above.width);
    EXPECT_GT(Difference(chase, above), 0.05) << "two different views";
}

TEST(PlaceGalleryExample, DrawsEveryPlaceFromBehindTheCarAndFromAbove) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    const auto dir =
        std::filesystem::temp_directory_path() / ("place_gallery_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string command = std::string("SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '") +
                                EXAMPLE_LEVELS_PLACE_GALLERY + "' --size 320x180 --out '" +
                                dir.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << dir / "log.txt";
    for (const char* place : kPlaces) ExpectDrawnPair(dir, place);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(PlaceGalleryDocs, KeptPicturesAreDrawnPictures) {
    for (const char* place : kPlaces)
        ExpectDrawnPair(std::filesystem::path(PARKING_DOCS_DIR) / "places", place);
}

}  // namespace
