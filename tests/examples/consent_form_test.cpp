// The consent-form example draws the form over the shaded scene: the card, its three buttons and
// lines of text, not a blank or flat frame. The copy of its picture in docs/ is checked the same
// way.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/image.h"
#include "tests/examples/example_picture.h"

namespace {

using engine::render::Image;

// The form's card and its button row in a 1280x720 frame.
constexpr int kCardLeft = 262, kCardTop = 172, kCardRight = 1018, kCardBottom = 548;
constexpr int kButtonTop = 460, kButtonBottom = 520;

struct Look {
    size_t colours = 0;  // distinct colours, 5 bits a channel
    int card = 0;        // the card's dark blue-grey inside it
    int buttons = 0;     // button blue in the button row
    int text = 0;        // near-white pixels on the card (title, text, labels)
    int shade = 0;       // the dimmed scene green outside the card
};

Look LookAt(const Image& picture) {
    Look look;
    std::set<uint32_t> all;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const glm::u8vec4 p = picture.Pixel(x, y);
            all.insert((uint32_t(p.r >> 3) << 10) | (uint32_t(p.g >> 3) << 5) | (p.b >> 3));
            const bool inCard =
                x >= kCardLeft && x < kCardRight && y >= kCardTop && y < kCardBottom;
            const bool inRow = inCard && y >= kButtonTop && y < kButtonBottom;
            look.card += inCard && p.r < 35 && p.b > p.r + 10 && p.b < 55 ? 1 : 0;
            look.buttons += inRow && p.b > 110 && p.b > p.r + 60 ? 1 : 0;
            look.text += inCard && p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            look.shade += !inCard && p.g > p.r && p.g > p.b && p.g < 60 ? 1 : 0;
        }
    look.colours = all.size();
    return look;
}

void ExpectTheFormPicture(const Look& look) {
    EXPECT_GT(look.colours, 30u) << "a drawn picture, not a blank or flat frame";
    EXPECT_GT(look.card, 100000) << "the form's card";
    EXPECT_GT(look.buttons, 25000) << "its three buttons";
    EXPECT_GT(look.text, 3000) << "its title, text and labels";
    EXPECT_GT(look.shade, 300000) << "the scene, shaded, around it";
}

TEST(ConsentFormExample, DrawsTheFormOverTheShadedScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    const Image shot = examples_test::RunForPicture(
        EXAMPLE_CONSENT_FORM, "--keep-form --frames 120", "consent_form_test");
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    ExpectTheFormPicture(LookAt(shot));
}

TEST(ConsentFormDocs, KeptScreenshotIsADrawnPicture) {
    const Image kept =
        engine::render::LoadImageFile(std::filesystem::path(PARKING_DOCS_DIR) / "consent_form.png");
    ASSERT_FALSE(kept.IsEmpty());
    ExpectTheFormPicture(LookAt(kept));
}

}  // namespace
