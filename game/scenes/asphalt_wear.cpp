/*
 * Turns a level plan and a seed into flat decals in two steps. PlanAsphaltWear settles the kind,
 * place, heading and size of the marks without touching the scene; BuildAsphaltWear then lays one
 * mesh per planned mark under a new child of the root. The planning draws share one running
 * counter, so adding or removing a draw changes the marks planned after it.
 */
#include "game/scenes/asphalt_wear.h"

#include <algorithm>
#include <cmath>

#include "engine/render/decal_meshes.h"
#include "engine/render/noise_hash.h"
#include "game/gameplay/level_file_geometry.h"
#include "game/scenes/scene_style.h"

namespace game {
namespace {

// 0..1, the same for the same seed and draw.
float Draw01(std::uint32_t seed, std::uint32_t i) {
    // The low 16 bits over 65535 reach both ends, so exactly 1 can come out and callers that turn
    // it into an index must allow for it.
    return static_cast<float>(engine::render::NoiseHash(seed * 2654435761U + i * 40503U) &
                              0xffffU) /
           65535.0f;
}

// Heading 0 runs along +Z and 90 along +X; at heading 0 a positive side_m moves toward +X. Height
// stays as given.
glm::vec3 Ahead(glm::vec3 p, float heading_deg, float along_m, float side_m) {
    const float r = glm::radians(heading_deg);
    return p + glm::vec3(std::sin(r) * along_m + std::cos(r) * side_m, 0,
                         std::cos(r) * along_m - std::sin(r) * side_m);
}

}  // namespace

std::vector<WearMark> PlanAsphaltWear(const LevelPlan& level, std::uint32_t seed) {
    std::vector<WearMark> marks;
    std::uint32_t draw = 0;
    // Stains under where an engine stands: at the fuel spot, then in bays picked by the seed.
    std::vector<std::pair<glm::vec3, float>> stands;
    if (const PointRecord* fuel = level.FuelSpot())
        stands.push_back({fuel->position, fuel->heading_deg});
    std::vector<const MarkingRecord*> bays;
    for (const MarkingRecord& m : level.markings) bays.push_back(&m);
    // Shuffles from the back. A draw of 1 with i = 4 gives index 4, one too far, which % i wraps
    // to 0.
    for (std::size_t i = bays.size(); i > 1; --i)
        std::swap(bays[i - 1],
                  bays[static_cast<std::size_t>(Draw01(seed, draw++) * static_cast<float>(i)) % i]);
    for (const MarkingRecord* m : bays) stands.push_back({m->position, m->heading_deg});
    for (const auto& [p, heading] : stands) {
        // The fuel spot was pushed first, so it gets a stain however many bays follow; the
        // shuffled bays share the rest of the limit.
        if (static_cast<int>(marks.size()) >= kMaxOilStains) break;
        const float spread = 0.6f + 0.7f * Draw01(seed, draw++);
        marks.push_back({WearMark::Kind::OilStain,
                         Ahead(p, heading, (Draw01(seed, draw++) - 0.5f) * 2.0f,
                               (Draw01(seed, draw++) - 0.5f) * 0.6f),
                         Draw01(seed, draw++) * 360.0f,
                         {spread, spread * (0.7f + 0.5f * Draw01(seed, draw++))}});
    }
    // Tracks along straight stretches of the drive, away from its start.
    const std::vector<RoutePose> poses = SampleRoute(level, 1.0f);
    for (int k = 0; k < kMaxTyreTracks && poses.size() > 12; ++k) {
        // Keeps six poses clear at both ends, so the i - 3 and i + 3 lookups stay in range: with
        // 20 poses, i runs from 6 to 14 and the lookups from 3 to 17. A rejected spot still uses
        // up its try, so a winding route may get fewer tracks or none.
        const std::size_t i = 6 + static_cast<std::size_t>(Draw01(seed, draw++) *
                                                           static_cast<float>(poses.size() - 12));
        const RoutePose& pose = poses[i];
        // Straight and level: a flat mark would float over a ramp's slope.
        if (std::abs(poses[i + 3].heading_deg - poses[i - 3].heading_deg) > 8.0f ||
            std::abs(poses[i + 3].position.y - poses[i - 3].position.y) > 0.02f)
            continue;
        marks.push_back({WearMark::Kind::TyreTracks,
                         pose.position,
                         pose.heading_deg + (Draw01(seed, draw++) - 0.5f) * 6.0f,
                         {1.52f, 4.0f + 4.0f * Draw01(seed, draw++)}});
    }
    return marks;
}

void BuildAsphaltWear(engine::GameObject& root, const LevelPlan& level, std::uint32_t seed) {
    engine::GameObject& holder = root.CreateChild("AsphaltWear");
    auto oil = style::Paint({0.02f, 0.02f, 0.025f});
    oil->color.a = 0.55f;
    oil->specular = 0.6f;
    auto rubber = style::Paint({0.03f, 0.03f, 0.03f});
    rubber->color.a = 0.38f;
    // Counts both kinds together; with at most seven marks the lift runs from 0.004 to 0.0088 m.
    int stacked = 0;
    for (const WearMark& mark : PlanAsphaltWear(level, seed)) {
        const bool stain = mark.kind == WearMark::Kind::OilStain;
        // Each blended mark a little higher than the one before, so overlapping marks never fight.
        const float lift = 0.004f + 0.0008f * static_cast<float>(stacked++);
        engine::GameObject& o =
            style::AddMesh(holder, stain ? "OilStain" : "TyreTracks",
                           stain ? engine::render::kBlotMesh : engine::render::kTyreTracksMesh,
                           {mark.size_m.x, 0, mark.size_m.y}, mark.position + glm::vec3(0, lift, 0),
                           stain ? oil : rubber);
        o.transform().localRotation = style::Yaw(mark.heading_deg);
    }
}

}  // namespace game
