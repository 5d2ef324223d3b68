// The showroom's cameras show its car close enough that it is drawn at full detail.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/render_data.h"
#include "engine/render/camera_view.h"
#include "engine/render/detail_levels.h"
#include "packages/vehicle/car_model.h"
#include "tests/game/menus/showroom_scene.h"

namespace game {
namespace {

TEST(ShowroomDetail, TheCarOnDisplayLooksTooBigForItsFarOffBuild) {
    testing::ShowroomMenu showroom;
    showroom.OpenCars();
    showroom.engine.Frame(1.0 / 60);
    int bodies = 0;
    for (const engine::MeshRenderer* r :
         showroom.engine.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || r->detailLevels.empty() || !r->mesh.ends_with("/Body"))
            continue;
        ++bodies;
        // Half the smallest car's box diagonal: no car looks smaller than this.
        constexpr float kCarRadius_m = 2.2f;
        const glm::vec3 car = r->transform().position();
        float share = 0.0f;
        for (const engine::Camera* camera : showroom.engine.FindObjectsOfType<engine::Camera>()) {
            if (!camera->isActiveAndEnabled()) continue;
            const engine::render::CameraView view = engine::render::ViewOf(*camera);
            share = std::max(share, engine::render::ScreenHeightShare(
                                        view, glm::length(car - view.position), kCarRadius_m));
        }
        EXPECT_GT(share, pkg::vehicle::kFarCarShare * (1.0f + engine::render::kDetailMargin))
            << r->mesh;
    }
    EXPECT_GE(bodies, 1) << "a car is on display";
}

}  // namespace
}  // namespace game
