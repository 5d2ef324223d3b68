#pragma once
// Shapes of a level record as the scene builder, the reference route and the previews see them:
// the solid parts of obstacles and props, the driving surface (ground, floor slabs, ramps), the
// player's car box and the poses of the car along the reference route.

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/gameplay/level_file.h"

namespace game {

// The player's car: [width, height, length] in metres.
inline constexpr glm::vec3 kCarSize{1.8f, 1.5f, 4.2f};
// The body clears the driving surface by this much, so a car rolls over markings but not kerbs.
inline constexpr float kCarClearance_m = 0.1f;

// An upright box seen from above, with the heights of its bottom and top.
struct SolidBox {
    glm::vec2 center{0, 0};     // [x, z]
    glm::vec2 half_size{0, 0};  // half width (local x), half length (local z)
    float heading_deg = 0;
    float bottom = 0, top = 0;  // world y
};

SolidBox BoxOf(const glm::vec3& position, const glm::vec3& size, float heading_deg);
SolidBox BoxOf(const ObstacleRecord& obstacle);
SolidBox BoxOf(const PointRecord& point);
// The car standing on the surface at `position` (its centre), grown by margin_m on every side.
SolidBox CarBox(const glm::vec3& position, float heading_deg, float margin_m = 0);

// A fuel canopy over a pump island: a roof on two posts that stand on the island's centreline,
// between the pumps and the island's ends, so the lanes either side stay clear for a car to pull up
// under the roof. Local to the canopy: x across the island, z along it, y up from its base.
inline constexpr glm::vec3 kCanopyRoofSize_m{7.0f, 0.5f, 10.0f};
inline constexpr float kCanopyRoofBottom_m = 4.75f;
inline constexpr float kCanopyPostAlong_m = 3.4f;  // either way from the centre
inline constexpr float kCanopyPostWidth_m = 0.4f;

// The solid parts of the station's furniture, [w, h, l] standing on the prop's position.
inline constexpr glm::vec3 kPumpSize_m{0.6f, 1.8f, 1.0f};
inline constexpr glm::vec3 kPriceSignSize_m{1.9f, 4.6f, 0.35f};
inline constexpr glm::vec3 kBinSize_m{0.6f, 1.0f, 0.6f};
inline constexpr glm::vec3 kAirWaterSize_m{0.9f, 1.3f, 0.5f};

// What of a prop a car bumps into: a pump's body, a lamp's pole, a canopy's two posts (its roof
// is out of reach), a gate's arm. Nothing for an overhead shower.
std::vector<SolidBox> PropSolids(const PropRecord& prop);

bool Overlaps(const SolidBox& a, const SolidBox& b);        // in plan and in height
bool OverlapsInPlan(const SolidBox& a, const SolidBox& b);  // heights ignored
bool ContainsInPlan(const SolidBox& box, glm::vec2 xz);

// The car follows the driving surface up steps of at most this much (a ramp's lip, a kerb-free
// floor edge), never up to the slab above it.
inline constexpr float kStepUp_m = 0.6f;

// Height of the driving surface at xz for a car at near_y: the highest of the ground (0), a floor's
// top or a ramp's surface that is no more than kStepUp_m above near_y.
float SurfaceHeight(const LevelPlan& level, glm::vec2 xz, float near_y);
// A ramp's surface height at xz (clamped to its footprint).
float RampHeight(const ObstacleRecord& ramp, glm::vec2 xz);
// Clear height over the driving surface at xz, height y: up to the underside of the lowest floor
// or ramp slab above it (a garage's next deck); infinite in the open.
float HeadroomAbove(const LevelPlan& level, glm::vec2 xz, float y);

// A pose of the car on its reference drive.
struct RoutePose {
    glm::vec3 position{0, 0, 0};
    float heading_deg =
        0;  // where the car's nose points: the travel direction, reversed when reversing
    bool reverse = false;
    std::size_t step = 0;  // the route step being driven to
};

// Poses from the start pose through every route step, at most spacing_m apart.
std::vector<RoutePose> SampleRoute(const LevelPlan& level, float spacing_m);

// Something on the reference drive that the car's box (grown by margin_m) runs into.
struct RouteHit {
    std::size_t step = 0;
    glm::vec3 position{0, 0, 0};  // the car's centre when it first touches
    std::string what;             // "obstacles[4]" or "props[2]"
};
std::vector<RouteHit> RouteHits(const LevelPlan& level, float spacing_m, float margin_m);

}  // namespace game
