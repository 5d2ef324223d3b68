/*
 * Checks which backdrop picture a window width gets, and that the coin badge spins on being shown
 * and then comes to rest. The coin test uses the fixture's Load and Step, while the backdrop test
 * builds a separate engine for each width. In both, the window size is set before the scene loads,
 * and the scene callback hands out the pointers that the checks read.
 */
#include "game/scenes/menu_look.h"

#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/ui/animator.h"
#include "engine/ui/ui_rect.h"
#include "game/scenes/menu_textures.h"

using namespace engine;

namespace game::menu {
namespace {

// A panel with the shared backdrop and coin badge, in a window `width_px` wide.
class MenuLookTest : public ::testing::Test {
  protected:
    void Load(int width_px) {
        DeviceOf(engine).SetScreenSize({width_px, 720});
        engine.AddSceneToBuild("Menu", [&](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            canvas.AddComponent<ui::UiRect>();
            panel = &canvas.CreateChild("Panel");
            panel->AddComponent<ui::UiRect>();
            AddBackdrop(*panel);
            coins = &AddCoinBalance(*panel, "120");
        });
        engine.LoadSceneNow("Menu");
    }
    void Step(double seconds) {
        // Whole frames of 0.05 seconds; the margin stops a rounded sum from running one too many.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) engine.Frame(0.05);
    }
    Engine engine;
    GameObject* panel = nullptr;
    ui::Text* coins = nullptr;
};

TEST_F(MenuLookTest, TheBackdropIsTheTallPictureUpTo720DrawablePixelsAndTheWideOneAbove) {
    // The two widths sit on either side of the switch: 720 still takes the narrow picture and 721
    // already takes the wide one.
    for (const auto& [width_px, picture] :
         {std::pair{720, kBackdropNarrowTexture}, std::pair{721, kBackdropTexture}}) {
        Engine fresh;
        DeviceOf(fresh).SetScreenSize({width_px, 720});
        // Points into the scene owned by this pass's engine, so it must be read before the pass
        // ends.
        ui::Image* image = nullptr;
        fresh.AddSceneToBuild("Menu", [&](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            canvas.AddComponent<ui::UiRect>();
            AddBackdrop(canvas);
            image = canvas.Find("Backdrop")->GetComponent<ui::Image>();
        });
        fresh.LoadSceneNow("Menu");
        fresh.Frame(0.05);
        EXPECT_STREQ(image->sprite.c_str(), picture) << width_px << " px";
    }
}

TEST_F(MenuLookTest, TheCoinSpinsForAMomentEachTimeTheBadgeShowsThenRestsAtItsSize) {
    Load(1280);
    EXPECT_EQ(coins->text, "120");
    GameObject& coin = *panel->Find("CoinBalance/Coin");
    auto* animator = coin.GetComponent<ui::Animator>();
    Step(0.4);
    EXPECT_LT(coin.transform().localScale.x, 0.5f) << "turned edge-on";
    Step(3.0);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(coin.transform().localScale.x, 1.0f);
    // Hiding and showing the parent panel is enough to restart the spin, with no frame in between,
    // and the clip must again be the coin's own.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->currentClip()->name, kCoinSpinClip);
}

}  // namespace
}  // namespace game::menu
