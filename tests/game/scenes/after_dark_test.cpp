// Levels after dark as a player first sees them: the chase view at the start of every night level
// shows the moon, whole, in the upper part of the frame and above the horizon; windows (the far
// town's, a shop's) glow at night and are plain glass by day or under rain.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/render_data.h"
#include "engine/render/camera_view.h"
#include "game/scenes/windows_after_dark.h"
#include "packages/vehicle/player_camera.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

constexpr glm::vec2 kScreen_px{1280, 720};
constexpr float kMoonRadius_rad = 0.04f;  // as the renderer draws the disc

TEST(NightSky, EveryNightLevelStartsWithTheMoonInTheChaseView) {
    const GameContent& content = testing::ShippedContent();
    int nights = 0;
    // Goes through the values 0 to 4 of LevelListKind; another list would be covered only by
    // raising this bound.
    for (int list = 0; list < 5; ++list) {
        const auto kind = static_cast<LevelListKind>(list);
        for (int index = 0; index < content.Count(kind); ++index) {
            const auto& plan = content.Slot(kind, index).plan;
            // A slot may have no plan, so that is ruled out before the weather is read.
            if (!plan || plan->weather != Weather::Night) continue;
            SCOPED_TRACE(std::string(ToString(kind)) + " " + std::to_string(index));
            ++nights;
            std::unique_ptr<engine::Engine> engine = testing::StartLevel({kind, index});
            auto* follow = engine->FindObjectOfType<pkg::vehicle::PlayerCamera>();
            ASSERT_NE(follow, nullptr);
            // Chosen before Snap() and the frame, so that the camera measured below is the one of
            // the chase view.
            follow->view = pkg::vehicle::CameraView::Chase;
            follow->Snap();
            engine->Frame(testing::kLevelFrame_s);
            const auto* camera = follow->gameObject().GetComponent<engine::Camera>();
            const auto& sky = engine->activeScene()->renderSettings.skybox;
            ASSERT_TRUE(camera && sky);
            // A direction of zero length can't be normalised; the result would not be a number and
            // the checks on it would tell nothing.
            ASSERT_GT(glm::length(sky->moonDirection), 0.0f);

            const engine::render::CameraView view = engine::render::ViewOf(*camera);
            const glm::vec3 toMoon = glm::normalize(sky->moonDirection);
            // The moon is a direction, so any point along it from the camera lands on the same
            // spot of the screen. The 50 units affect only the depth.
            const glm::vec3 moon =
                engine::render::WorldToScreen(view, kScreen_px, view.position + toMoon * 50.0f);
            // The disc's radius on screen, from a point one radius off its centre.
            const glm::vec3 side = glm::normalize(glm::cross(toMoon, glm::vec3(0, 1, 0)));
            // At 50 units the offset is 50 * 0.04 = 2 units sideways; for so small an angle the
            // sideways offset and the angle are practically equal.
            const glm::vec3 rim = engine::render::WorldToScreen(
                view, kScreen_px, view.position + (toMoon + side * kMoonRadius_rad) * 50.0f);
            const float radius_px = glm::length(glm::vec2(rim - moon));
            // Without its vertical part the view direction is level, and a point at the camera's
            // own height lies on the horizon at any distance.
            glm::vec3 ahead = CameraForward(view);
            ahead.y = 0;
            const glm::vec3 horizon = engine::render::WorldToScreen(
                view, kScreen_px, view.position + glm::normalize(ahead) * 50.0f);

            EXPECT_GT(moon.z, 0.0f) << "in front of the camera";
            EXPECT_LT(moon.z, 1.0f);
            EXPECT_GT(moon.x - radius_px, 0.0f) << "whole within the frame's sides";
            EXPECT_LT(moon.x + radius_px, kScreen_px.x);
            // Screen y grows downwards from 0 at the top, so the upper edge of the disc is y minus
            // the radius.
            EXPECT_GT(moon.y - radius_px, 0.0f) << "below the frame's top";
            EXPECT_LT(moon.y, kScreen_px.y / 2) << "in the sky part of the view";
            // Leaves at least three radii of sky under the disc: with a radius of 20 px and the
            // horizon at 400, the centre has to be above 320.
            EXPECT_LT(moon.y + radius_px, horizon.y - 3 * radius_px) << "well above the horizon";
            engine->Shutdown();
        }
    }
    // Without this, lists that held no night level would pass with nothing checked.
    EXPECT_GE(nights, 5) << "the shipped lists have several night levels";
}

TEST(WindowsAfterDark, GlowAtNightOnlyInTheTownAndTheShop) {
    const struct {
        int easyIndex;
        Weather weather;
    } cases[] = {{0, Weather::Normal},
                 {1, Weather::Normal},
                 {7, Weather::Hail},
                 {5, Weather::Night},
                 {8, Weather::Night}};
    for (const auto& c : cases) {
        SCOPED_TRACE("easy " + std::to_string(c.easyIndex));
        // Makes sure the level still has the weather the case was written for, so that rearranged
        // levels fail here and not as a puzzling glow.
        ASSERT_EQ(testing::ShippedContent().Slot(LevelListKind::Easy, c.easyIndex).plan->weather,
                  c.weather);
        std::unique_ptr<engine::Engine> engine =
            testing::StartLevel({LevelListKind::Easy, c.easyIndex});
        engine->Frame(testing::kLevelFrame_s);
        // Collected over all the components found; if one of the two objects were missing, the
        // loop alone would pass without noticing.
        bool town = false, shop = false;
        for (const WindowsAfterDark* lit : engine->FindObjectsOfType<WindowsAfterDark>()) {
            town |= lit->gameObject().name() == "Town";
            shop |= lit->gameObject().name() == "shop_front";
            // An empty list would skip the glow checks below.
            ASSERT_FALSE(lit->windows.empty());
            for (const auto& m : lit->windows) {
                // The length of the emission colour gives one brightness: exactly 0 by day and in
                // hail, above 0.5 at night.
                const float glow = glm::length(m->emission());
                if (c.weather == Weather::Night)
                    EXPECT_GT(glow, 0.5f) << lit->gameObject().name();
                else
                    EXPECT_EQ(glow, 0.0f) << lit->gameObject().name();
            }
        }
        EXPECT_TRUE(town && shop) << "the town on the horizon and the station's shop both";
        engine->Shutdown();
    }
}

}  // namespace
}  // namespace game
