/*
 * Turns level records into upright boxes and answers questions about them: what overlaps, how high
 * the driving surface is, how much room is above it, and what the car hits along its reference
 * route. Boxes are flat rectangles with a heading plus a bottom and a top, so each test splits
 * into a part in plan and a part in height. In plan vectors the second component, written .y, is
 * world z. RouteHits ties the parts together by collecting the solids of obstacles and props,
 * sampling the route into poses and testing a car box at each pose against each solid.
 */
#include "game/gameplay/level_file_geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace game {
namespace {

// Heading 0 points along +z and 90 along +x, which is why sine goes to x and cosine to z.
glm::vec2 Forward(float heading_deg) {
    const float yaw = glm::radians(heading_deg);
    return {std::sin(yaw), std::cos(yaw)};
}
// Forward turned a quarter, still of unit length: the box's local x axis, +x at heading 0 and -z
// at heading 90.
glm::vec2 Side(float heading_deg) {
    const glm::vec2 f = Forward(heading_deg);
    return {f.y, -f.x};
}

// The inverse of Forward, hence x as the first argument of atan2: direction (1, 0) gives 90. The
// length of the vector does not matter, and results lie between -180 and 180.
float HeadingOf(glm::vec2 direction) {
    return glm::degrees(std::atan2(direction.x, direction.y));
}

// Half extent of `box` projected on `axis` (a unit vector).
float Reach(const SolidBox& box, glm::vec2 axis) {
    // Adds up how far each half side extends along the axis. A car box with halves 0.9 and 2.1
    // reaches 0.9 along world x at heading 0, 2.1 at heading 90 and about 2.12 at 45.
    return box.half_size.x * std::abs(glm::dot(Side(box.heading_deg), axis)) +
           box.half_size.y * std::abs(glm::dot(Forward(box.heading_deg), axis));
}

// A prop part at `offset` (local [x, z] from the prop's position) of `size` [w, h, l].
SolidBox PropPart(const PropRecord& prop, glm::vec2 offset, glm::vec3 size) {
    // The offset turns with the prop, so a part 3.4 m along z on a prop with heading 90 ends up
    // 3.4 m along world +x.
    const glm::vec2 at = glm::vec2(prop.position.x, prop.position.z) +
                         Side(prop.heading_deg) * offset.x + Forward(prop.heading_deg) * offset.y;
    return BoxOf({at.x, prop.position.y, at.y}, size, prop.heading_deg);
}

// A swinging prop sweeps its parts along world z between the ends of its range.
SolidBox Swept(const SolidBox& part, glm::vec2 range_z, float prop_z) {
    // The result is axis-aligned because the motion is along world z, so a turned part is first
    // widened to its extents on the world axes. An unturned gate arm, 4 by 0.3 m, with a range of
    // 10 to 16 becomes a box centred on z = 13 with halves of 2 and 3.15.
    const float reach_x = Reach(part, {1, 0});
    const float reach_z = Reach(part, {0, 1});
    // range_z holds world positions of the prop itself, so a part that sits off the prop's centre
    // keeps that distance.
    const float offset_z = part.center.y - prop_z;
    SolidBox swept = part;
    swept.heading_deg = 0;
    swept.half_size = {reach_x, (range_z.y - range_z.x) / 2 + reach_z};
    swept.center.y = (range_z.x + range_z.y) / 2 + offset_z;
    return swept;
}

}  // namespace

// `position` is the centre of the base, not of the volume: the box rises from position.y by its
// full height, while width and length are halved around the centre.
SolidBox BoxOf(const glm::vec3& position, const glm::vec3& size, float heading_deg) {
    return {{position.x, position.z},
            {size.x / 2, size.z / 2},
            heading_deg,
            position.y,
            position.y + size.y};
}

SolidBox BoxOf(const ObstacleRecord& obstacle) {
    SolidBox box = BoxOf(obstacle.position, obstacle.size, obstacle.heading_deg);
    // A ramp's slab reaches from its low end up to its high end.
    if (obstacle.kind == ObstacleKind::Ramp) box.top = obstacle.position.y + obstacle.ramp_rise;
    return box;
}

SolidBox BoxOf(const PointRecord& point) {
    return BoxOf(point.position, point.size, point.heading_deg);
}

// The margin widens the box in plan only. With a margin of 0.2 the halves are 1.1 and 2.3, and on
// the ground the box still spans 0.1 to 1.5 in height. Something 0.08 high therefore passes
// beneath it and something 0.15 high is hit.
SolidBox CarBox(const glm::vec3& position, float heading_deg, float margin_m) {
    SolidBox box = BoxOf(position, kCarSize, heading_deg);
    box.half_size += glm::vec2(margin_m);
    box.bottom += kCarClearance_m;
    return box;
}

std::vector<SolidBox> PropSolids(const PropRecord& prop) {
    std::vector<SolidBox> parts;
    switch (prop.kind) {
        case PropKind::StreetLamp:
            parts.push_back(PropPart(prop, {0, 0}, {0.3f, 6, 0.3f}));
            break;
        case PropKind::Pump:
            parts.push_back(PropPart(prop, {0, 0}, kPumpSize_m));
            break;
        case PropKind::Canopy:
            // One post at each end of the centreline, reaching from the base to the underside of
            // the roof. The roof itself adds no box.
            for (float along : {-kCanopyPostAlong_m, kCanopyPostAlong_m})
                parts.push_back(
                    PropPart(prop, {0, along},
                             {kCanopyPostWidth_m, kCanopyRoofBottom_m, kCanopyPostWidth_m}));
            break;
        case PropKind::Tree:
            parts.push_back(PropPart(prop, {0, 0}, {0.5f, 5, 0.5f}));
            break;
        case PropKind::Sign:
            parts.push_back(PropPart(prop, {0, 0}, {0.3f, 2.5f, 0.3f}));
            break;
        case PropKind::Flag:
            parts.push_back(PropPart(prop, {0, 0}, {0.2f, 6, 0.2f}));
            break;
        case PropKind::Fan:
            parts.push_back(PropPart(prop, {0, 0}, {1, 2, 1}));
            break;
        case PropKind::SwingGate:
            parts.push_back(PropPart(prop, {0, 0}, {4, 1.2f, 0.3f}));
            break;
        case PropKind::Bollard:
            parts.push_back(PropPart(prop, {0, 0}, {0.3f, 1, 0.3f}));
            break;
        case PropKind::PriceSign:
            parts.push_back(PropPart(prop, {0, 0}, kPriceSignSize_m));
            break;
        case PropKind::Bin:
            parts.push_back(PropPart(prop, {0, 0}, kBinSize_m));
            break;
        case PropKind::AirWater:
            parts.push_back(PropPart(prop, {0, 0}, kAirWaterSize_m));
            break;
        case PropKind::Shower:
        case PropKind::ShopFront:
            break;
    }
    // Done after the switch so that it covers whatever parts the kind produced. A moving prop thus
    // blocks its whole range at once, wherever it may be at a given moment.
    if (prop.animate == PropAnimation::Move) {
        for (SolidBox& part : parts) part = Swept(part, prop.move_range_z, prop.position.z);
    }
    return parts;
}

// Separating axis test: two rectangles are apart exactly when their shadows are apart on one of
// their own four side directions. Boxes that merely touch count as apart. With both at heading 0
// and half widths 0.9 and 0.15, centres 1.05 apart in x do not overlap.
bool OverlapsInPlan(const SolidBox& a, const SolidBox& b) {
    const glm::vec2 d = b.center - a.center;
    for (const SolidBox* box : {&a, &b}) {
        for (const glm::vec2 axis : {Side(box->heading_deg), Forward(box->heading_deg)}) {
            if (std::abs(glm::dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;
        }
    }
    return true;
}

bool Overlaps(const SolidBox& a, const SolidBox& b) {
    // Strict comparisons again, so a box resting exactly on top of another does not overlap it.
    return a.bottom < b.top && b.bottom < a.top && OverlapsInPlan(a, b);
}

// Edges count as inside, unlike in OverlapsInPlan, so a point on the seam between two slabs
// belongs to both.
bool ContainsInPlan(const SolidBox& box, glm::vec2 xz) {
    const glm::vec2 d = xz - box.center;
    return std::abs(glm::dot(d, Side(box.heading_deg))) <= box.half_size.x &&
           std::abs(glm::dot(d, Forward(box.heading_deg))) <= box.half_size.y;
}

float RampHeight(const ObstacleRecord& ramp, glm::vec2 xz) {
    const glm::vec2 d = xz - glm::vec2(ramp.position.x, ramp.position.z);
    // Distance from the low end, along the uphill heading, clamped to the ramp.
    const float along =
        std::clamp(glm::dot(d, Forward(ramp.heading_deg)) + ramp.size.z / 2, 0.0f, ramp.size.z);
    return ramp.position.y + ramp.ramp_rise * along / ramp.size.z;
}

float SurfaceHeight(const LevelPlan& level, glm::vec2 xz, float near_y) {
    // Starts at the ground, so a surface below 0 is never chosen.
    float best = 0;
    for (const ObstacleRecord& obstacle : level.obstacles) {
        if (obstacle.kind != ObstacleKind::Floor && obstacle.kind != ObstacleKind::Ramp) continue;
        if (!ContainsInPlan(BoxOf(obstacle), xz)) continue;
        const float height = obstacle.kind == ObstacleKind::Floor
                                 ? obstacle.position.y + obstacle.size.y
                                 : RampHeight(obstacle, xz);
        // The limit picks the right deck where several lie above each other: at near_y 0 a ramp
        // surface at 0.5 is taken and a deck at 3 ignored, while at near_y 2.8 the deck wins.
        if (height > best && height <= near_y + kStepUp_m) best = height;
    }
    return best;
}

float HeadroomAbove(const LevelPlan& level, glm::vec2 xz, float y) {
    float headroom = std::numeric_limits<float>::infinity();
    for (const ObstacleRecord& obstacle : level.obstacles) {
        if (obstacle.kind != ObstacleKind::Floor && obstacle.kind != ObstacleKind::Ramp) continue;
        if (!ContainsInPlan(BoxOf(obstacle), xz)) continue;
        // A floor's position is its underside. A ramp's underside follows its slope, one slab
        // thickness below the surface at this point.
        const float underside = obstacle.kind == ObstacleKind::Floor
                                    ? obstacle.position.y
                                    : RampHeight(obstacle, xz) - obstacle.size.y;
        // What a car can step onto is the surface it stands on, not a ceiling.
        if (underside > y + kStepUp_m) headroom = std::min(headroom, underside - y);
    }
    return headroom;
}

// Each step is a straight line in all three coordinates, so height changes evenly along it too,
// and the heading stays the same throughout the step. spacing_m is measured in plan and must be
// above zero.
std::vector<RoutePose> SampleRoute(const LevelPlan& level, float spacing_m) {
    std::vector<RoutePose> poses;
    poses.push_back({level.car.start_position, level.car.start_heading_deg, false, 0});
    glm::vec3 from = level.car.start_position;
    float heading = level.car.start_heading_deg;
    for (std::size_t k = 0; k < level.route.size(); ++k) {
        const RouteStep& step = level.route[k];
        const glm::vec3 to = step.position;
        const glm::vec2 travel{to.x - from.x, to.z - from.z};
        const float length = glm::length(travel);
        // A step that hardly moves in plan has no usable direction, so the car keeps its previous
        // heading. When reversing, the nose points away from the travel direction.
        if (length > 1e-4f) heading = HeadingOf(step.reverse ? -travel : travel);
        // Rounds up so that the gaps never exceed the spacing: 5 m at a spacing of 2 gives 3
        // pieces of about 1.67 m. At least one piece means that a step of zero length still adds
        // its pose.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / spacing_m)));
        // Starts at 1 because the pose at `from` was already added, as the start pose or as the
        // end of the previous step.
        for (int i = 1; i <= pieces; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(pieces);
            poses.push_back({from + (to - from) * t, heading, step.reverse, k});
        }
        from = to;
    }
    return poses;
}

std::vector<RouteHit> RouteHits(const LevelPlan& level, float spacing_m, float margin_m) {
    // `ramp` points into level.obstacles and is null for other solids. Together with `floor` it
    // selects which hit rule applies below.
    struct Solid {
        SolidBox box;
        std::string what;
        const ObstacleRecord* ramp;
        bool floor;
    };
    std::vector<Solid> solids;
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleRecord& obstacle = level.obstacles[i];
        const std::string what = "obstacles[" + std::to_string(i) + "]";
        solids.push_back({BoxOf(obstacle), what,
                          obstacle.kind == ObstacleKind::Ramp ? &obstacle : nullptr,
                          obstacle.kind == ObstacleKind::Floor});
    }
    for (std::size_t i = 0; i < level.props.size(); ++i) {
        for (const SolidBox& part : PropSolids(level.props[i])) {
            solids.push_back({part, "props[" + std::to_string(i) + "]", nullptr, false});
        }
    }
    std::vector<RouteHit> hits;
    for (const RoutePose& pose : SampleRoute(level, spacing_m)) {
        const SolidBox car = CarBox(pose.position, pose.heading_deg, margin_m);
        for (const Solid& solid : solids) {
            bool hit;
            if (solid.ramp) {
                // Driving on a ramp is fine; being well below its surface means running into its
                // side.
                hit = OverlapsInPlan(car, solid.box) &&
                      pose.position.y + 0.4f < RampHeight(*solid.ramp, car.center) &&
                      car.top > solid.box.bottom;
            } else if (solid.floor) {
                // A car level with a floor slab (coming off a ramp) touches its edge, not its side.
                hit = Overlaps(car, solid.box) && pose.position.y + 0.5f < solid.box.top;
            } else {
                hit = Overlaps(car, solid.box);
            }
            // An unbroken run of poses against one solid within one step is kept as a single hit,
            // at the first pose that touches. The same solid in a later step is listed again.
            if (hit &&
                (hits.empty() || hits.back().step != pose.step || hits.back().what != solid.what)) {
                hits.push_back({pose.step, pose.position, solid.what});
            }
        }
    }
    return hits;
}

}  // namespace game
