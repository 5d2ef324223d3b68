// The drawn advert is a real picture: the card in its network's colour with white writing, over
// the car park it froze, which stays visible round it. The copies kept in docs/ are checked the
// same way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <string>

#include "engine/render/image.h"
#include "tests/examples/example_picture.h"

namespace {

using engine::render::Image;

// Where the card sits in a 1280x720 frame.
constexpr int kCardLeft = 260, kCardTop = 125, kCardRight = 1020, kCardBottom = 595;

// One advert to check. Its kind goes into the example's command line, the name of the run's temp
// folder and the name of the kept picture, so all of these must agree with it.
struct Advert {
    const char* kind;
    glm::ivec3 card;  // the network's colour, 0..255
};
const Advert kAdverts[] = {
    {"interstitial", {217, 102, 51}},
    {"rewarded", {217, 102, 51}},
    {"app_open", {64, 140, 89}},
};

// Checks one picture by counting pixels rather than comparing it with a stored one. A failed size
// check returns from here only, so the caller's loop goes on to the next advert.
void ExpectTheAdvertPicture(const Image& picture, glm::ivec3 card) {
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    std::set<uint32_t> outside;
    int cardPixels = 0, writing = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Signed components let the subtraction below go negative before abs; unsigned bytes
            // would not.
            const glm::ivec3 p(picture.Pixel(x, y));
            const bool inCard =
                x >= kCardLeft && x < kCardRight && y >= kCardTop && y < kCardBottom;
            // Keeps the top 5 bits of each channel in one key, so shades that differ only slightly
            // mostly count as one colour. For example, (217, 102, 51) becomes 27, 12, 6.
            if (!inCard)
                outside.insert((uint32_t(p.r >> 3) << 10) | (uint32_t(p.g >> 3) << 5) |
                               uint32_t(p.b >> 3));
            const glm::ivec3 d = glm::abs(p - card);
            // Each channel may be off by up to 11, so a red of 217 accepts 206 to 228.
            cardPixels += inCard && d.r < 12 && d.g < 12 && d.b < 12 ? 1 : 0;
            writing += inCard && p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
        }
    // The card's area is 760 x 470 = 357200 pixels, so over half of it must be in the plain
    // colour, leaving room for writing and other details.
    EXPECT_GT(cardPixels, 200000) << "the card in the network's colour";
    EXPECT_GT(writing, 3000) << "the card's writing";
    EXPECT_GT(outside.size(), 12u) << "the frozen scene shows round the card, not a flat frame";
}

TEST(AdsSimulatedServicesExample, DrawsEachAdvertOverTheFrozenScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    for (const Advert& advert : kAdverts) {
        SCOPED_TRACE(advert.kind);
        ExpectTheAdvertPicture(
            examples_test::RunForPicture(EXAMPLE_ADS_SIMULATED_SERVICES,
                                         std::string("--advert ") + advert.kind + " --at 3.2",
                                         std::string("ads_example_test_") + advert.kind),
            advert.card);
    }
}

TEST(AdsSimulatedServicesDocs, KeptScreenshotsAreDrawnPictures) {
    for (const Advert& advert : kAdverts) {
        SCOPED_TRACE(advert.kind);
        const Image kept = engine::render::LoadImageFile(
            std::filesystem::path(PARKING_DOCS_DIR) / ("ads_" + std::string(advert.kind) + ".png"));
        // Stops the whole test at the first picture that can't be loaded, before its pixels are
        // read.
        ASSERT_FALSE(kept.IsEmpty());
        ExpectTheAdvertPicture(kept, advert.card);
    }
}

}  // namespace
