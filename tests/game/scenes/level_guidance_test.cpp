// The world guidance of a real level: chevrons toward the arrow's target, the bay outline that
// lights as the car lines up, the marker over the bay; and none of the chevrons in tricky levels.

#include "game/scenes/level_guidance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera_view.h"
#include "engine/ui/widgets.h"
#include "game/content_paths.h"
#include "game/gameplay/arrow_script.h"
#include "game/gameplay/bay_light.h"
#include "game/gameplay/ground_guide.h"
#include "game/gameplay/level_file.h"
#include "game/gameplay/level_file_geometry.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/scenes/level_labels.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/player_camera.h"
#include "packages/vehicle/vehicle.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

constexpr double kFrame = testing::kLevelFrame_s;

class LevelGuidanceTest : public ::testing::Test {
  protected:
    void Play(LevelListKind list, int index) {
        engine::log::SetQuiet(true);
        engine = testing::StartLevel({list, index}, &input);
        car = engine->FindObjectOfType<pkg::vehicle::CarController>();
        engine::log::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
    pkg::vehicle::CarController* car = nullptr;
};

TEST_F(LevelGuidanceTest, ChevronsLeadFromTheCarTowardTheArrowsTarget) {
    Play(LevelListKind::Medium, 3);
    auto* guide = engine->FindObjectOfType<GroundGuide>();
    ASSERT_TRUE(guide && car);
    Frames(2);
    engine::GameObject* target = guide->arrow->GetComponent<ArrowScript>()->Target.Get();
    ASSERT_TRUE(target);
    const glm::vec3 from = car->transform().position();
    const glm::vec3 way = glm::normalize(target->transform().position() - from);
    int shown = 0;
    for (size_t i = 0; i < guide->gameObject().childCount(); ++i) {
        const engine::GameObject& chevron = guide->gameObject().GetChild(i);
        if (!chevron.activeSelf()) continue;
        ++shown;
        const glm::vec3 at = chevron.transform().position();
        const glm::vec3 off = at - from;
        EXPECT_NEAR(glm::length(glm::cross(way, off)), 0.0f, 0.05f) << "on the line to the target";
        EXPECT_NEAR(glm::dot(chevron.transform().forward(), way), 1.0f, 1e-3f)
            << "pointing along it";
        EXPECT_GT(at.y, from.y) << "above the ground";
        EXPECT_LT(at.y, from.y + 0.1f);
        // A "V" whose tip leads: its two strips meet at their ends toward the target.
        const engine::Transform& left = chevron.Find("Left")->transform();
        const engine::Transform& right = chevron.Find("Right")->transform();
        auto gap = [&](float end) {
            return glm::distance(left.TransformPoint({0, 0, end}),
                                 right.TransformPoint({0, 0, end}));
        };
        EXPECT_LT(gap(0.5f), 0.5f * gap(-0.5f)) << "the tip toward the target";
    }
    EXPECT_GT(shown, 1);
}

// Up the garage's first ramp, toward a checkpoint at its top: the chevrons lie on the flat floor
// before it, on the ramp's slope and on the deck above, never floating over or sunk into any.
TEST_F(LevelGuidanceTest, ChevronsLieOnTheRampTheyCross) {
    Play(LevelListKind::Multi, 1);
    const LevelPlan& plan = *testing::ShippedContent().Slot(LevelListKind::Multi, 1).plan;
    auto* guide = engine->FindObjectOfType<GroundGuide>();
    ASSERT_TRUE(guide && car);
    const auto ramp = std::find_if(plan.obstacles.begin(), plan.obstacles.end(), [](const auto& o) {
        return o.kind == ObstacleKind::Ramp && o.position.y == 0;
    });
    ASSERT_NE(ramp, plan.obstacles.end());
    const glm::vec2 foot{ramp->position.x, ramp->position.z - ramp->size.z / 2};  // it climbs to +z
    car->vehicle()->PlaceAt({{foot.x, 0, foot.y - 5}, glm::quat(1, 0, 0, 0)});
    engine::GameObject* top = car->gameObject().parent()->Find("Point3");
    ASSERT_TRUE(top);
    ASSERT_GT(top->transform().position().y, 3.0f) << "the checkpoint on the deck";
    top->SetActive(true);  // as if the checkpoints before it were passed
    guide->arrow->GetComponent<ArrowScript>()->Target = top;
    Frames(2);
    const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, -ramp->ramp_rise / ramp->size.z));
    int before = 0, onRamp = 0, above = 0;
    for (size_t i = 0; i < guide->gameObject().childCount(); ++i) {
        const engine::GameObject& chevron = guide->gameObject().GetChild(i);
        if (!chevron.activeSelf()) continue;
        const glm::vec3 at = chevron.transform().position();
        const glm::vec3 up = chevron.transform().rotation() * glm::vec3(0, 1, 0);
        const float along = at.z - foot.y;
        SCOPED_TRACE("chevron " + std::to_string(i) + " at z " + std::to_string(at.z));
        if (along < -0.6f) {
            ++before;
            EXPECT_NEAR(at.y, guide->lift_m, 0.01f) << "on the floor under the deck";
            EXPECT_NEAR(up.y, 1.0f, 1e-4f);
        } else if (along > 0.6f && along < ramp->size.z - 0.6f) {
            ++onRamp;
            const float surface = ramp->ramp_rise * along / ramp->size.z;
            EXPECT_NEAR(at.y - surface, guide->lift_m, 0.01f) << "on the ramp";
            EXPECT_NEAR(glm::dot(up, slope), 1.0f, 1e-4f) << "tilted with it";
        } else if (along > ramp->size.z + 0.6f) {
            ++above;
            EXPECT_NEAR(at.y - ramp->ramp_rise, guide->lift_m, 0.01f) << "on the deck";
        }
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(onRamp, 3);
    EXPECT_GT(above, 0);
}

TEST_F(LevelGuidanceTest, TheBayOutlineTurnsGreenOnlyOnceTheCarIsInsideItsLines) {
    Play(LevelListKind::Easy, 1);
    auto* light = engine->FindObjectOfType<BayLight>();
    ASSERT_TRUE(light && car && light->outline);
    Frames(1);
    const glm::vec4 far = light->outline->color;
    const engine::physics::Pose bay{light->transform().position(), light->transform().rotation()};
    car->vehicle()->PlaceAt({bay.position + light->transform().right() * 1.2f, bay.rotation});
    Frames(1);
    const glm::vec4 near = light->outline->color;
    car->vehicle()->PlaceAt(bay);
    Frames(1);
    const glm::vec4 in = light->outline->color;
    EXPECT_GT(in.g, in.r) << "green when lined up";
    EXPECT_GT(near.r, near.b) << "amber when close";
    EXPECT_LT(far.a, near.a);
    EXPECT_LT(near.a, in.a) << "brighter as it lines up";
    EXPECT_TRUE(light->gameObject().Find("ParkMarker")) << "the marker stands over the bay";
}

// In the garage the marker hangs under the deck above its bay (found by a ray up from the bay),
// not through it, and still clear of a car's roof.
TEST_F(LevelGuidanceTest, TheMarkerKeepsUnderTheDeckAboveItsBay) {
    for (int index : {0, 1}) {  // a bay on the ground floor, one on the first floor
        SCOPED_TRACE("multi:" + std::to_string(index));
        Play(LevelListKind::Multi, index);
        Frames(2);  // a physics step, so the ray sees the level's geometry
        const engine::GameObject& bay = engine->FindObjectOfType<BayLight>()->gameObject();
        const engine::GameObject* marker = bay.Find("ParkMarker");
        ASSERT_TRUE(marker);
        engine::physics::RayDef up;
        up.from = bay.transform().position() + glm::vec3(0, 0.5f, 0);
        up.to = up.from + glm::vec3(0, 10, 0);
        up.static_only = true;
        const auto deck = engine->system<engine::physics::PhysicsSystem>()->world().Raycast(up);
        ASSERT_TRUE(deck) << "a deck over the bay";
        const float middle = marker->transform().position().y;
        EXPECT_LT(middle + 0.6f, deck->point.y) << "the board's top under the deck";
        EXPECT_GT(middle - 0.6f, bay.transform().position().y + kCarSize.y) << "over a car's roof";
    }
}

// The board reads "P", not its mirror image, from either side: looking at a face, the bowl is to
// the right of the stroke (the view is right-handed: looking along d with +Y up, right is d x Y).
TEST_F(LevelGuidanceTest, TheMarkerReadsPFromEitherSide) {
    Play(LevelListKind::Easy, 1);
    const engine::GameObject* marker =
        engine->FindObjectOfType<BayLight>()->gameObject().Find("ParkMarker");
    ASSERT_TRUE(marker);
    int faces = 0;
    for (size_t i = 0; i < marker->childCount(); ++i) {
        const engine::GameObject& stroke = marker->GetChild(i);
        if (stroke.name() != "Stroke") continue;
        const engine::GameObject* bowl = nullptr;
        for (size_t j = 0; j < marker->childCount(); ++j) {
            const engine::GameObject& o = marker->GetChild(j);
            if (o.name() == "Bowl" &&
                o.transform().localPosition.z * stroke.transform().localPosition.z > 0)
                bowl = &o;
        }
        ASSERT_TRUE(bowl);
        const glm::vec3 out = marker->transform().rotation() *
                              glm::vec3(0, 0, stroke.transform().localPosition.z > 0 ? 1 : -1);
        const glm::vec3 right = glm::cross(-out, glm::vec3(0, 1, 0));  // of a viewer facing it
        EXPECT_GT(glm::dot(bowl->transform().position() - stroke.transform().position(), right),
                  0.1f)
            << "mirrored on the face toward " << out.x << ", " << out.z;
        ++faces;
    }
    EXPECT_EQ(faces, 2);
}

// "Park here" is the board over the bay. The fixed sign stays in the scene, found by its tag, but
// shows nothing, except in the lists that warn with it when the car reaches the bay too early.
TEST_F(LevelGuidanceTest, TheFixedSignOnlyWarns) {
    struct Case {
        LevelListKind list;
        int index;
        const char* words;
    };
    for (const Case& c : {Case{LevelListKind::Easy, 0, ""}, Case{LevelListKind::Multi, 1, ""},
                          Case{LevelListKind::Tricky, 1, ""},
                          Case{LevelListKind::Medium, 3, "PASS EVERY CHECKPOINT FIRST"},
                          Case{LevelListKind::Hard, 0, "PASS EVERY CHECKPOINT FIRST"}}) {
        SCOPED_TRACE(std::string(ToString(c.list)) + ":" + std::to_string(c.index));
        Play(c.list, c.index);
        Frames(2);
        const auto* level = car->gameObject().parent()->GetComponent<LevelWarningSign>();
        ASSERT_TRUE(level && level->label);
        EXPECT_EQ(level->label->text, c.words);
        if (*c.words == 0) {
            engine::GameObject* sign = engine->FindWithTag("WarningText");
            ASSERT_TRUE(sign) << "kept, active, for the spots that look it up";
            EXPECT_EQ(sign->GetComponent<engine::ui::Text>(), level->label.Get());
            const auto* backdrop = sign->GetComponent<engine::ui::Image>();
            ASSERT_TRUE(backdrop);
            EXPECT_FALSE(backdrop->enabled()) << "no empty band over the view";
        }
        EXPECT_TRUE(engine->FindObjectOfType<BayLight>()->gameObject().Find("ParkMarker"));
    }
}

TEST_F(LevelGuidanceTest, TrickyLevelsDrawNoChevrons) {
    Play(LevelListKind::Tricky, 1);
    EXPECT_FALSE(engine->FindObjectOfType<GroundGuide>());
    EXPECT_TRUE(engine->FindObjectOfType<BayLight>()) << "the bay still lights";
}

// Where a box mesh lands on a 1280x720 frame, as the smallest screen rectangle round its corners.
struct ScreenBox {
    glm::vec2 lo{1e9f}, hi{-1e9f};
};
ScreenBox OnScreen(const engine::render::CameraView& view, const engine::GameObject& box) {
    const glm::vec3 half = box.GetComponent<engine::MeshRenderer>()->size * 0.5f;
    ScreenBox out;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                              corner & 4 ? half.z : -half.z};
        const glm::vec3 p =
            engine::render::WorldToScreen(view, {1280, 720}, box.transform().TransformPoint(local));
        out.lo = glm::min(out.lo, glm::vec2(p));
        out.hi = glm::max(out.hi, glm::vec2(p));
    }
    return out;
}

// At the start of every station level with a shop, the chase view shows the bay's marker and the
// shop's sign apart: the marker doesn't hide the sign's words.
TEST_F(LevelGuidanceTest, TheMarkerLeavesTheShopSignInSightAtTheStart) {
    int shops = 0;
    for (LevelListKind list : {LevelListKind::Easy, LevelListKind::Medium, LevelListKind::Hard}) {
        for (int index = 0; index < testing::ShippedContent().Count(list); ++index) {
            SCOPED_TRACE(std::string(ToString(list)) + " " + std::to_string(index));
            Play(list, index);
            const engine::GameObject* words = nullptr;
            for (const auto* r : engine->FindObjectsOfType<engine::MeshRenderer>())
                if (r->gameObject().name() == "SignBoard") words = &r->gameObject();
            if (!words) continue;
            ++shops;
            auto* follow = engine->FindObjectOfType<pkg::vehicle::PlayerCamera>();
            follow->view = pkg::vehicle::CameraView::Chase;
            follow->Snap();
            Frames(1);
            const engine::render::CameraView view =
                engine::render::ViewOf(*follow->gameObject().GetComponent<engine::Camera>());
            const engine::GameObject* marker =
                engine->FindObjectOfType<BayLight>()->gameObject().Find("ParkMarker");
            ASSERT_TRUE(marker && marker->Find("Board"));
            const ScreenBox p = OnScreen(view, *marker->Find("Board"));
            // The words take the middle three quarters of the board's height.
            ScreenBox w = OnScreen(view, *words);
            const float trim = (w.hi.y - w.lo.y) * 0.125f;
            w.lo.y += trim;
            w.hi.y -= trim;
            const bool apart =
                p.hi.x <= w.lo.x || p.lo.x >= w.hi.x || p.hi.y <= w.lo.y || p.lo.y >= w.hi.y;
            EXPECT_TRUE(apart) << "marker " << p.lo.x << "," << p.lo.y << " - " << p.hi.x << ","
                               << p.hi.y << "; sign " << w.lo.x << "," << w.lo.y << " - " << w.hi.x
                               << "," << w.hi.y;
        }
    }
    EXPECT_GE(shops, 10);
}

}  // namespace
}  // namespace game
