// The render-target example draws a real picture: the yard, and beside it the panel where the
// turntable camera's picture shows a red car; with the panel hidden, no car. The copy of its
// picture kept in docs/ is checked the same way.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/image.h"
#include "tests/examples/example_picture.h"

namespace {

using engine::render::Image;

// Where the example's panel shows the turntable picture, in a 1280x720 frame.
constexpr int kPanelLeft = 840, kPanelTop = 40, kPanelSize = 400;

struct Look {
    size_t colours = 0;    // distinct colours of the whole frame, 5 bits a channel
    int panelRed = 0;      // strongly red pixels inside the panel
    int panelColours = 0;  // distinct colours inside the panel
};

Look LookAt(const Image& picture) {
    Look look;
    std::set<uint32_t> all, panel;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const glm::u8vec4 p = picture.Pixel(x, y);
            const uint32_t key =
                (uint32_t(p.r >> 3) << 10) | (uint32_t(p.g >> 3) << 5) | (p.b >> 3);
            all.insert(key);
            const bool inPanel = x >= kPanelLeft && x < kPanelLeft + kPanelSize && y >= kPanelTop &&
                                 y < kPanelTop + kPanelSize;
            if (!inPanel) continue;
            panel.insert(key);
            look.panelRed += p.r > 150 && p.g < 70 && p.b < 70 ? 1 : 0;
        }
    look.colours = all.size();
    look.panelColours = static_cast<int>(panel.size());
    return look;
}

class RenderCameraTargetExample : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    }
    Image Run(const std::string& flags) {
        return examples_test::RunForPicture(EXAMPLE_RENDER_CAMERA_TARGET, "--frames 20 " + flags,
                                            "render_camera_target_test");
    }
};

TEST_F(RenderCameraTargetExample, PanelShowsTheCarOnlyWhileItIsVisible) {
    const Image shown = Run("");
    ASSERT_EQ(shown.width, 1280);
    ASSERT_EQ(shown.height, 720);
    const Look look = LookAt(shown);
    EXPECT_GT(look.colours, 300u) << "a drawn scene, not a blank or flat frame";
    EXPECT_GT(look.panelColours, 100) << "the panel holds a drawn picture";
    EXPECT_GT(look.panelRed, 2000) << "the car fills part of the picture";

    const Look hidden = LookAt(Run("--hide-view"));
    EXPECT_LT(hidden.panelRed, 100) << "no car where the hidden panel was";
}

TEST(RenderCameraTargetDocs, KeptScreenshotIsADrawnPicture) {
    const Image kept = engine::render::LoadImageFile(std::filesystem::path(PARKING_DOCS_DIR) /
                                                     "render_camera_target.png");
    ASSERT_FALSE(kept.IsEmpty());
    const Look look = LookAt(kept);
    EXPECT_GT(look.colours, 300u);
    EXPECT_GT(look.panelColours, 100);
    EXPECT_GT(look.panelRed, 2000);
}

}  // namespace
