// What makes each car model a car, checked on its meshes: wheels where wheels go, glass where glass
// goes, lamps at both ends, surfaces that face the way they are lit, and a side view of its own.

#include "packages/vehicle/car_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/render/mesh_library.h"
#include "packages/vehicle/car_lights.h"

namespace pkg::vehicle {
namespace {

using engine::render::Bounds;
using engine::render::ComputeBounds;
using engine::render::MeshData;

const std::vector<CarModelParts>& AllParts() {
    // Built on the first call and then shared by the tests in this program, since building every
    // model is repeated work. The tests only read it, so their order doesn't matter.
    static const std::vector<CarModelParts> parts = [] {
        std::vector<CarModelParts> p;
        for (int i = 0; i < kCarModelCount; ++i) p.push_back(BuildCarModelParts(CarModel(i)));
        return p;
    }();
    return parts;
}

// The body's widest point at height range [y0, y1] within `dz` of z, from its painted vertices.
float BodyHalfWidthNear(const MeshData& paint, float z, float dz) {
    float widest = 0.0f;
    // Height plays no part: a painted vertex counts whenever its z is less than dz away. With no
    // vertex in that slice the result stays 0.
    for (const glm::vec3& p : paint.positions)
        if (std::abs(p.z - z) < dz) widest = std::max(widest, std::abs(p.x));
    return widest;
}

// The side view: which 2 cm cells of (z, y) the body and glass cover.
std::vector<bool> SideSilhouette(const CarModelParts& parts) {
    // The grid spans 300 x 0.02 = 6 m along z, from -3 to 3, and 100 x 0.02 = 2 m up from the
    // ground. Whatever sticks out of that is cut off.
    constexpr float kCell = 0.02f, kMinZ = -3.0f, kMinY = 0.0f;
    constexpr int kColumns = 300, kRows = 100;
    std::vector<bool> covered(kColumns * kRows, false);
    for (const MeshData* mesh : {&parts.paint, &parts.glass}) {
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            glm::vec2 p[3];
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 v = mesh->positions[mesh->indices[t + static_cast<std::size_t>(k)]];
                // Metres become cell units: z = 0 lands at (0 + 3) / 0.02 = 150, the middle
                // column, and y = 1 at row 50.
                p[k] = {(v.z - kMinZ) / kCell, (v.y - kMinY) / kCell};
            }
            // Twice the signed area in cell units. Its sign depends on the winding, which differs
            // between the left and right flanks when both are seen from one side.
            const float area =
                (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
            // Triangles seen edge-on cover nothing, and dividing by their area below would blow
            // up.
            if (std::abs(area) < 1e-6f) continue;
            // The cells to try are the triangle's bounding box, clamped to the grid so that the
            // index into covered stays in range.
            const int x0 =
                std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
            const int x1 = std::min(
                kColumns - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
            const int y0 =
                std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
            const int y1 = std::min(
                kRows - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    float w[3];
                    for (int k = 0; k < 3; ++k) {
                        const glm::vec2 a = p[(k + 1) % 3], b = p[(k + 2) % 3];
                        // Each weight is the signed area opposite corner k over the whole.
                        // Dividing by the signed area makes inside weights positive for either
                        // winding. For corners (0,0), (4,0), (0,4) and cell centre (1.5, 0.5) the
                        // weights are 8/16, 6/16 and 2/16: all positive, so the cell is covered.
                        w[k] = ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / area;
                    }
                    if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0)
                        covered[static_cast<std::size_t>(y * kColumns + x)] = true;
                }
            }
        }
    }
    return covered;
}

TEST(CarModel, EveryPartIsConsistentAndFacesTheWayItIsLit) {
    for (int i = 0; i < kCarModelCount; ++i) {
        const CarModelParts& parts = AllParts()[static_cast<std::size_t>(i)];
        const MeshData* meshes[] = {&parts.paint,       &parts.glass,        &parts.chrome,
                                    &parts.trim,        &parts.plates,       &parts.head_lights,
                                    &parts.tail_lights, &parts.brake_lights, &parts.reverse_lights,
                                    &parts.tyre,        &parts.rim};
        // Sums one of each part, so one tyre and one rim are already in it. The budget check after
        // the loop adds the other three wheels.
        std::size_t triangles = 0;
        for (const MeshData* mesh : meshes) {
            SCOPED_TRACE(CarModel(i).name);
            ASSERT_TRUE(mesh->IsConsistent());
            // An empty part would pass the winding check without testing anything, so each must
            // have triangles.
            ASSERT_GT(mesh->TriangleCount(), 0u);
            triangles += mesh->TriangleCount();
            // Counted rather than asserted one by one, so a failure reports how many triangles are
            // wrong in the part.
            int against = 0;
            for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
                const glm::vec3 a = mesh->positions[mesh->indices[t]];
                const glm::vec3 face = glm::cross(mesh->positions[mesh->indices[t + 1]] - a,
                                                  mesh->positions[mesh->indices[t + 2]] - a);
                if (glm::length(face) < 1e-8f) continue;
                // The sum of the corner normals stands for the triangle's lit side. On smoothly
                // shaded surfaces a single corner may lean well away from the face.
                const glm::vec3 n = mesh->normals[mesh->indices[t]] +
                                    mesh->normals[mesh->indices[t + 1]] +
                                    mesh->normals[mesh->indices[t + 2]];
                if (glm::dot(face, n) <= 0.0f) ++against;
            }
            EXPECT_EQ(against, 0)
                << "triangles wound against their normals would be culled where they are lit";
        }
        // Four wheels and the body together stay cheap for software drawing of a busy car park.
        EXPECT_LT(triangles + 3 * (parts.tyre.TriangleCount() + parts.rim.TriangleCount()), 9000u)
            << CarModel(i).name;
    }
}

TEST(CarModel, WheelsGlassAndLampsSitWhereACarHasThem) {
    for (int i = 0; i < kCarModelCount; ++i) {
        const CarModelDef& def = CarModel(i);
        const CarModelParts& parts = AllParts()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(def.name);
        const Bounds body = ComputeBounds(parts.paint);
        const Bounds tyre = ComputeBounds(parts.tyre);
        for (const glm::vec3& centre : ModelWheelCentres(def)) {
            // Outside the flank: the tyre's outer face is at least as far out as the body beside
            // it.
            const float outer = std::abs(centre.x) + tyre.max.x;
            // The body is measured within one wheel radius fore and aft of the wheel centre. A
            // tyre may be at most 5 mm inside that width.
            EXPECT_GE(outer, BodyHalfWidthNear(parts.paint, centre.z, def.wheel_radius) - 0.005f);
            // Below the shoulder, and on the ground.
            EXPECT_LT(centre.y + def.wheel_radius, def.belt_height);
            // The wheel's lowest point is its centre height less its radius, which must come to
            // zero for the tyre to touch the ground.
            EXPECT_NEAR(centre.y - def.wheel_radius, 0.0f, 1e-5f);
            EXPECT_GT(std::abs(centre.z), 0.8f);
        }
        const Bounds glass = ComputeBounds(parts.glass);
        // The 7 cm of slack leaves room for a windscreen whose lower edge dips under the belt
        // line.
        EXPECT_GE(glass.min.y, def.belt_height - 0.07f)
            << "glass starts at the belt line (the windscreen at the bonnet)";
        EXPECT_NEAR(glass.max.y, def.roof_height, 0.05f);
        const Bounds head = ComputeBounds(parts.head_lights);
        // The rearmost point of the lamps is compared, so the whole of each lamp lies within half
        // a metre of the nose. The rear lamps get the mirrored check with their foremost point.
        EXPECT_GT(head.min.z, body.max.z - 0.5f) << "head lamps at the nose";
        for (const MeshData* rear :
             {&parts.tail_lights, &parts.brake_lights, &parts.reverse_lights})
            EXPECT_LT(ComputeBounds(*rear).max.z, body.min.z + 0.5f) << "rear lamps at the tail";
        // One mesh holds the lamps of both sides, so its box must reach past 0.4 m left and right
        // of the middle.
        for (const Bounds& lamp : {head, ComputeBounds(parts.tail_lights)}) {
            EXPECT_LT(lamp.min.x, -0.4f) << "a lamp on each side";
            EXPECT_GT(lamp.max.x, 0.4f) << "a lamp on each side";
        }
        EXPECT_NEAR(body.Size().z, def.length, 0.02f);
        // Height plus lowest point is simply the highest painted point. It may lie from 2 cm under
        // roof_height to 8 cm over it.
        EXPECT_NEAR(body.Size().y + body.min.y, def.roof_height + 0.03f, 0.05f);
    }
}

TEST(CarModel, NoTwoModelsShareASideView) {
    std::vector<std::vector<bool>> sides;
    for (const CarModelParts& parts : AllParts()) sides.push_back(SideSilhouette(parts));
    for (std::size_t a = 0; a < sides.size(); ++a) {
        // b stays below a, so each pair is compared once and no model is compared with itself.
        for (std::size_t b = 0; b < a; ++b) {
            // Likeness is the cells covered by both cars over the cells covered by either.
            // Identical outlines give 1. With 8000 shared cells out of 10000 the ratio is 0.8,
            // which passes; 9000 would give 0.9 and fail.
            std::size_t both = 0, either = 0;
            for (std::size_t c = 0; c < sides[a].size(); ++c) {
                both += sides[a][c] && sides[b][c];
                either += sides[a][c] || sides[b][c];
            }
            EXPECT_LT(static_cast<double>(both) / static_cast<double>(either), 0.9)
                << CarModel(static_cast<int>(a)).name << " and "
                << CarModel(static_cast<int>(b)).name << " look alike from the side";
        }
    }
}

TEST(CarModel, ModelHandlingTakesTheBodysSizeAndEachSteersItsOwnWay) {
    // Starts above any lock a model is expected to have, so the first model has something to be
    // compared with.
    float last_lock = 90.0f;
    for (int i = 0; i < kCarModelCount; ++i) {
        const CarModelDef& def = CarModel(i);
        // The four stats are equal for every model, so what differs between the results comes from
        // the model itself.
        const CarParams params = ModelParams(i, 0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_EQ(params.name, def.name);
        EXPECT_FLOAT_EQ(params.wheelbase, def.wheelbase);
        EXPECT_FLOAT_EQ(params.track, def.track);
        EXPECT_FLOAT_EQ(params.wheel_radius, def.wheel_radius);
        EXPECT_LT(params.chassis_half_extents.z * 2.0f, def.length);
        EXPECT_LT(params.max_steer_deg, last_lock)
            << "hatch to sport: each locks less far than the one before";
        last_lock = params.max_steer_deg;
    }
}

TEST(CarModel, BuiltCarHasItsPartsAndLampsFollowTheFields) {
    engine::Engine engine;
    // The scene's build function fills this in through a reference, so it must outlive the load
    // and is read only after LoadSceneNow.
    CarModelObjects built;
    engine.AddSceneToBuild("Cars", [&](engine::Scene& s) {
        built =
            AddCarModel(s.CreateObject("Car"), 2, DefaultCarLook(MakeCarPaint({0.1f, 0.2f, 0.8f})));
    });
    engine.LoadSceneNow("Cars");
    ASSERT_TRUE(built.body && built.lights);
    const auto* renderer = built.body->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->mesh, "Cars/Models/Coupe/Body");
    // Material slots go by index, one per submesh of the body. The count is asserted first because
    // the next check reads slot 1, the glass.
    ASSERT_EQ(renderer->sharedMaterials.size(), 5u);
    EXPECT_GT(renderer->sharedMaterials[1]->reflection, 0.5f) << "glass mirrors the sky";
    const char* wheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(built.wheels[i]);
        EXPECT_EQ(built.wheels[i]->name(), wheels[i]);
        // The names and ModelWheelCentres share one order: front left, front right, rear left,
        // rear right. Swapping two entries in either would put a wheel at the wrong corner.
        EXPECT_EQ(built.wheels[i]->transform().localPosition, ModelWheelCentres(CarModel(2))[i]);
    }
    CarLights& lights = *built.lights;
    EXPECT_FALSE(lights.brake->emissionEnabled || lights.reverse->emissionEnabled ||
                 lights.head->emissionEnabled);
    // Setting a field is followed by Apply, which carries it over to the lamp materials. The test
    // calls it by hand instead of running frames.
    lights.braking = true;
    lights.Apply();
    EXPECT_TRUE(lights.brake->emissionEnabled);
    EXPECT_FALSE(lights.reverse->emissionEnabled);
    // Brake is released as reverse and low light come on, so the second Apply shows that several
    // lamps can be lit together.
    lights.braking = false;
    lights.reversing = true;
    lights.lowLight = true;
    lights.Apply();
    EXPECT_TRUE(lights.reverse->emissionEnabled && lights.head->emissionEnabled);
    EXPECT_GT(glm::length(lights.paint->rimColor), 0.1f)
        << "a rim light keeps the body's outline at night";

    // A soft dark patch on the ground under the body, on the car itself so it doesn't lean.
    const engine::GameObject* car = built.wheels[0]->parent();
    ASSERT_TRUE(car);
    const engine::GameObject* contact = car->Find("ContactShadow");
    ASSERT_TRUE(contact);
    const auto* patch = contact->GetComponent<engine::MeshRenderer>();
    // The size is part of the assertion because slot 0 is read just below.
    ASSERT_TRUE(patch && patch->sharedMaterials.size() == 1u);
    EXPECT_TRUE(patch->sharedMaterials[0]->blended());
    EXPECT_FALSE(patch->castShadows);
    EXPECT_NEAR(contact->transform().localPosition.y, 0.0f, 0.05f) << "on the ground";
}

TEST(CarModel, AStillCarHasItsWheelsInItsBody) {
    for (int i = 0; i < kCarModelCount; ++i) {
        const CarModelDef& def = CarModel(i);
        const CarModelParts& moving = AllParts()[static_cast<std::size_t>(i)];
        // In this form the wheels are merged into the body's own parts: tyres stay a part of their
        // own, and the rims go into the chrome.
        const CarModelParts still = StillCarParts(def);
        SCOPED_TRACE(def.name);
        EXPECT_TRUE(still.rim.indices.empty());
        EXPECT_EQ(still.tyre.TriangleCount(), 4 * moving.tyre.TriangleCount());
        // Triangle totals prove the merge lost and doubled nothing: the chrome grows by exactly
        // four rims, and the paint is left as it was.
        EXPECT_EQ(still.chrome.TriangleCount(),
                  moving.chrome.TriangleCount() + 4 * moving.rim.TriangleCount());
        EXPECT_EQ(still.paint.TriangleCount(), moving.paint.TriangleCount());
        // The tyres stand on the ground at the wheel centres, their outer faces out of the flanks.
        const Bounds tyres = ComputeBounds(still.tyre);
        const Bounds one = ComputeBounds(moving.tyre);
        EXPECT_NEAR(tyres.min.y, 0.0f, 0.02f);
        // A wheel centre lies half the track from the middle, and one.max.x is the tyre's reach
        // beyond its own centre. A track of 1.5 and a reach of 0.1 would give 0.85.
        EXPECT_NEAR(tyres.max.x, def.track * 0.5f + one.max.x, 1e-4f);
        EXPECT_NEAR(tyres.min.x, -(def.track * 0.5f + one.max.x), 1e-4f);
        // Front axle plus one radius. The looser 2 cm allows for a round tyre made of flat
        // segments, whose corners may not point straight ahead.
        EXPECT_NEAR(tyres.max.z, def.wheelbase * 0.5f + def.wheel_radius, 0.02f);
    }

    engine::Engine engine;
    CarModelObjects built;
    engine.AddSceneToBuild("Cars", [&](engine::Scene& s) {
        built =
            AddCarModel(s.CreateObject("Car"), 1, DefaultCarLook(MakeCarPaint({0.1f, 0.2f, 0.8f})),
                        nullptr, CarMotion::Still);
    });
    engine.LoadSceneNow("Cars");
    ASSERT_TRUE(built.body && built.lights);
    // With no wheel objects made, the array holds nulls. Code that uses wheels must check for this
    // on a still car.
    for (engine::GameObject* wheel : built.wheels) EXPECT_EQ(wheel, nullptr);
    const auto* renderer = built.body->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->mesh, "Cars/Models/Sedan/StillBody");
    // The five body slots keep their places and the tyres are added as a sixth, so indices used
    // for a moving car's body still hold.
    ASSERT_EQ(renderer->sharedMaterials.size(), 6u) << "the tyres' rubber last";
    EXPECT_LT(renderer->sharedMaterials[5]->specular, 0.1f);
}

TEST(CarModel, FartherOffACarKeepsItsOutlineAndPartsInFewerTriangles) {
    // Each model takes two turns: i / 2 picks the model and the odd turn the Distant level. So i =
    // 5 is model 2 at Distant.
    for (int i = 0; i < kCarModelCount * 2; ++i) {
        const CarModelDef& def = CarModel(i / 2);
        const CarDetail detail = i % 2 ? CarDetail::Distant : CarDetail::Far;
        SCOPED_TRACE(def.name + (i % 2 ? " distant" : " far"));
        // Each level is compared with the next nearer one: Far with Full, and Distant with Far.
        const CarModelParts near = StillCarParts(def, i % 2 ? CarDetail::Far : CarDetail::Full);
        const CarModelParts far = StillCarParts(def, detail);
        // Whole cars are compared, as single parts may shrink unevenly. If the full car has 6000
        // triangles, Far may have 3000 (3000 x 2 <= 6000) and Distant 2000 (2000 x 3 <= 3000 x 2).
        MeshData near_whole, far_whole;
        for (auto [n, f] :
             {std::pair{&near.paint, &far.paint}, std::pair{&near.glass, &far.glass},
              std::pair{&near.chrome, &far.chrome}, std::pair{&near.trim, &far.trim},
              std::pair{&near.plates, &far.plates}, std::pair{&near.tyre, &far.tyre}}) {
            EXPECT_TRUE(f->IsConsistent());
            EXPECT_GT(f->TriangleCount(), 0u) << "every part is there, so its material slot draws";
            engine::render::AppendMesh(near_whole, *n);
            engine::render::AppendMesh(far_whole, *f);
        }
        // Far off at most half the near car's triangles; in the distance, two thirds of those.
        EXPECT_LE(far_whole.TriangleCount() * (i % 2 ? 3 : 2),
                  near_whole.TriangleCount() * (i % 2 ? 2 : 1));
        const Bounds a = ComputeBounds(near_whole), b = ComputeBounds(far_whole);
        // As wide but for the mirrors, a few centimetres out of each flank.
        const glm::vec3 slack{0.07f, 0.03f, 0.03f};
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min[axis], a.min[axis], slack[axis]) << "axis " << axis;
            EXPECT_NEAR(b.max[axis], a.max[axis], slack[axis]) << "axis " << axis;
        }
        // Rims are checked on the moving form, since a still car has them inside its chrome. Each
        // must have under a quarter of the full rim's triangles.
        const CarModelParts moving_far = BuildCarModelParts(def, detail);
        EXPECT_LT(moving_far.rim.TriangleCount() * 4,
                  AllParts()[static_cast<std::size_t>(i / 2)].rim.TriangleCount())
            << "no spokes";
    }
    // Body and wheels switch to these as the car looks small; the wheels with the car.
    engine::Engine engine;
    CarModelObjects moving, still;
    engine.AddSceneToBuild("Cars", [&](engine::Scene& s) {
        moving = AddCarModel(s.CreateObject("Car"), 3, DefaultCarLook(nullptr));
        still = AddCarModel(s.CreateObject("Parked"), 0, DefaultCarLook(nullptr), nullptr,
                            CarMotion::Still);
    });
    engine.LoadSceneNow("Cars");
    auto levels = [](const engine::GameObject* o) {
        return o->GetComponent<engine::MeshRenderer>()->detailLevels;
    };
    const auto body = levels(moving.body);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].mesh, "Cars/Models/Sport/FarBody");
    EXPECT_EQ(body[1].mesh, "Cars/Models/Sport/DistantBody");
    // Levels are listed from near to far, so each later one takes over at a smaller share of the
    // screen.
    EXPECT_GT(body[0].belowScreenShare, body[1].belowScreenShare);
    EXPECT_EQ(levels(still.body)[1].mesh, "Cars/Models/Hatch/DistantStillBody");
    // The mesh sits on a child called Wheel, not on the wheel object itself.
    const auto wheel = levels(moving.wheels[0]->Find("Wheel"));
    ASSERT_EQ(wheel.size(), 2u);
    EXPECT_EQ(wheel[1].mesh, "Cars/Models/Sport/DistantWheel");
    // With the same thresholds as the body, a wheel would switch to its coarse mesh while the car
    // was still drawn in detail.
    for (std::size_t l = 0; l < 2; ++l)
        EXPECT_LT(wheel[l].belowScreenShare, body[l].belowScreenShare)
            << "a wheel looks smaller than its car";
}

TEST(CarModel, ACarCastsItsShadowFromOnePlainMeshOfItsShellAndTyres) {
    for (int i = 0; i < kCarModelCount; ++i) {
        const CarModelDef& def = CarModel(i);
        SCOPED_TRACE(def.name);
        const CarModelParts still = StillCarParts(def);
        const MeshData caster = CarCasterMesh(def);
        // The caster is made of paint, glass and tyres only. Chrome, trim and plates are left out,
        // and the box comparison below shows that the outline hardly changes without them.
        EXPECT_EQ(
            caster.TriangleCount(),
            still.paint.TriangleCount() + still.glass.TriangleCount() + still.tyre.TriangleCount());
        // The shadow has the car's outline: as long, wide and tall as the car, down to the ground.
        MeshData whole;
        for (const MeshData* part :
             {&still.paint, &still.glass, &still.chrome, &still.trim, &still.plates, &still.tyre})
            engine::render::AppendMesh(whole, *part);
        const Bounds a = ComputeBounds(whole), b = ComputeBounds(caster);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min[axis], a.min[axis], 0.03f) << "axis " << axis;
            EXPECT_NEAR(b.max[axis], a.max[axis], 0.03f) << "axis " << axis;
        }
    }
    engine::Engine engine;
    CarModelObjects built;
    engine.AddSceneToBuild("Cars", [&](engine::Scene& s) {
        built = AddCarModel(s.CreateObject("Car"), 2, DefaultCarLook(nullptr));
    });
    engine.LoadSceneNow("Cars");
    int casting = 0;
    // Goes through every renderer in the engine, so a wheel or lamp left casting would be caught
    // as well.
    for (const engine::MeshRenderer* r : engine.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!r->castShadows) continue;
        ++casting;
        // The caster path is separate from the mesh that is drawn, and is the full-detail caster
        // of this model.
        EXPECT_EQ(r->casterMesh, "Cars/Models/Coupe/Caster") << r->mesh;
    }
    EXPECT_EQ(casting, 1) << "the body alone casts, for the whole car";
}

TEST(CarModel, RegisteredModelsAreMadeWhenFirstLookedUpEachPartFromItsOwnModel) {
    engine::render::MeshLibrary library;
    RegisterCarModels(library);
    // Runs parallel to submeshes below: entry p of one belongs to entry p of the other, so both
    // must be edited together.
    const char* parts[] = {"Body",          "HeadLights", "TailLights",    "BrakeLights",
                           "ReverseLights", "Wheel",      "ContactShadow", "StillBody",
                           "Caster",        "FarBody",    "FarWheel",      "FarStillBody"};
    // A body has five submeshes, a still body six with its tyres, and a wheel two, tyre and rim.
    // The far versions keep the counts of the near ones, so the same material list fits each
    // level.
    const std::size_t submeshes[] = {5, 1, 1, 1, 1, 2, 1, 6, 1, 5, 2, 6};
    for (int model = 0; model < kCarModelCount; ++model) {
        for (std::size_t p = 0; p < std::size(parts); ++p) {
            SCOPED_TRACE(CarMeshPath(model, parts[p]));
            const auto mesh = library.Find(CarMeshPath(model, parts[p]));
            ASSERT_NE(mesh, nullptr);
            ASSERT_EQ(mesh->submeshes.size(), submeshes[p]);
            for (const auto& sub : mesh->submeshes) EXPECT_TRUE(sub.data.IsConsistent());
            // Compares pointers, not contents: a second lookup must hand back the very same mesh.
            EXPECT_EQ(library.Find(CarMeshPath(model, parts[p])), mesh) << "made once, kept";
        }
    }
    // Each path holds its own model's own part.
    for (int model = 0; model < kCarModelCount; ++model) {
        SCOPED_TRACE(model);
        const CarModelParts built = BuildCarModelParts(CarModel(model));
        const CarModelParts far = BuildCarModelParts(CarModel(model), CarDetail::Far);
        // The part that comes first in each mesh. Comparing its positions catches a path wired to
        // the wrong model or part, which the submesh counts above could not tell apart.
        const std::pair<const char*, const engine::render::MeshData*> firsts[] = {
            {"Body", &built.paint},
            {"HeadLights", &built.head_lights},
            {"TailLights", &built.tail_lights},
            {"BrakeLights", &built.brake_lights},
            {"ReverseLights", &built.reverse_lights},
            {"Wheel", &built.tyre},
            {"FarBody", &far.paint}};
        for (const auto& [part, mesh] : firsts)
            EXPECT_EQ(library.Find(CarMeshPath(model, part))->submeshes[0].data.positions,
                      mesh->positions)
                << part;
    }
}

}  // namespace
}  // namespace pkg::vehicle
