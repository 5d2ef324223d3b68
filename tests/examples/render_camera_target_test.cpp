// The render-target example draws a real picture: the yard, and beside it the panel where the
// turntable camera's picture shows a red car; with the panel hidden, no car. The copy of its
// picture kept in docs/ is checked the same way.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/image.h"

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
        dir_ = std::filesystem::temp_directory_path() /
               ("render_camera_target_test_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    Image Run(const std::string& flags) {
        const auto png = dir_ / "out.png";
        const std::string command = std::string("SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '") +
                                    EXAMPLE_RENDER_CAMERA_TARGET + "' --frames 20 " + flags +
                                    " --screenshot '" + png.string() + "' > '" +
                                    (dir_ / "log.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "see " << (dir_ / "log.txt");
        return engine::render::LoadImageFile(png);
    }
    std::filesystem::path dir_;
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
