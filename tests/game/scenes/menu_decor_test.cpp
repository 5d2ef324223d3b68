/*
 * Builds a small menu panel in a bare engine and checks the picture behind it, the coin badge's
 * spin and the generated pictures themselves. Load sets the window size, registers a scene whose
 * callback fills the fixture's pointers, then loads it, so those pointers are null until Load has
 * run. Step then advances time in fixed frames, which is what moves the coin's animation. The
 * picture test needs no engine and reads pixels directly.
 */
#include "game/scenes/menu_decor.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/ui/animator.h"
#include "engine/ui/ui_rect.h"
#include "game/scenes/menu_pictures.h"

using namespace engine;

namespace game {
namespace {

class MenuDecorTest : public ::testing::Test {
  protected:
    void Load(int screenWidth_px) {
        DeviceOf(engine).SetScreenSize({screenWidth_px, 720});
        engine.AddSceneToBuild("Menu", [&](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            canvas.AddComponent<ui::UiRect>();
            panel = &canvas.CreateChild("Panel");
            panel->AddComponent<ui::UiRect>();
            background = &AddMenuBackground(*panel);
            balance = &AddCoinBadge(*panel, hud::At(hud::kTopRight, {-20, 20}, {220, 56}), "120");
        });
        engine.LoadSceneNow("Menu");
    }
    void Step(double seconds) {
        // The small margin keeps rounding in the running sum from adding a frame: 0.4 seconds is
        // eight frames of 0.05.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) engine.Frame(0.05);
    }
    Engine engine;
    GameObject* panel = nullptr;
    GameObject* background = nullptr;
    ui::Text* balance = nullptr;
};

TEST_F(MenuDecorTest, TheBackgroundIsThePicturePickedForTheWindowWidth) {
    Load(1280);
    Step(0.05);
    EXPECT_EQ(background->GetComponent<ui::Image>()->sprite, kMenuBackgroundWide);
    EXPECT_FALSE(background->GetComponent<ui::Image>()->raycastTarget);
    EXPECT_EQ(&panel->GetChild(0), background) << "behind everything added after it";
}

TEST_F(MenuDecorTest, TheCoinSpinsEachTimeTheBadgeIsShownAndThenRestsAtItsSize) {
    Load(1280);
    EXPECT_EQ(balance->text, "120");
    GameObject& coin = *balance->gameObject().parent()->Find("Coin");
    auto* animator = coin.GetComponent<ui::Animator>();
    // The spin is sampled part way through, where the coin's width is squeezed below half; 3.4
    // seconds in, it must have ended at full width.
    Step(0.4);
    EXPECT_LT(coin.transform().localScale.x, 0.5f) << "turned edge-on";
    Step(3.0);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(coin.transform().localScale.x, 1.0f);
    // No frame runs between hiding and showing, so the activation itself has to switch the
    // animator back on.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(animator->enabled());
}

TEST(MenuPicturesTest, TheBackgroundsAreScenesNotFlatFillsAndTheCoinIsRound) {
    for (const auto& picture : {MakeMenuBackground(256, 128), MakeMenuBackground(128, 256)}) {
        EXPECT_EQ(picture.rgba, (picture.width == 256 ? MakeMenuBackground(256, 128)
                                                      : MakeMenuBackground(128, 256))
                                    .rgba)
            << "the same size gives the same picture";
        std::set<uint32_t> colours;
        // Every fourth pixel both ways gives 2048 samples for either shape, and a flat fill would
        // leave a single colour in the set.
        for (int y = 0; y < picture.height; y += 4)
            for (int x = 0; x < picture.width; x += 4) {
                const glm::u8vec4 p = picture.Pixel(x, y);
                colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        EXPECT_GT(colours.size(), 300u);
        const glm::u8vec4 sky = picture.Pixel(picture.width / 2, 2);
        const glm::u8vec4 ground = picture.Pixel(2, picture.height - 3);
        EXPECT_GT(sky.b, sky.r) << "a blue sky at the top";
        EXPECT_NE(sky, ground);
    }
    const auto coin = MakeCoinPicture(64);
    EXPECT_EQ(coin.Pixel(0, 0).a, 0) << "transparent outside the disc";
    EXPECT_EQ(coin.Pixel(32, 32).a, 255);
    EXPECT_GT(coin.Pixel(32, 40).r, coin.Pixel(32, 40).b) << "gold";
}

}  // namespace
}  // namespace game
