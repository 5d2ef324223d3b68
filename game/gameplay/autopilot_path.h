#pragma once
// The autopilot's geometry, pure and on the ground plane (x, z): a level route cut into legs the
// car drives without stopping, the polyline of one leg walked by arc length, its speed profile,
// and the pure-pursuit arc toward an aim point.

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/gameplay/level_file.h"

namespace game {

// Steps [first, last] of a route, all driven in one direction. The car stops at `last`: it waits
// there, the direction changes after it, or it is the route's end.
struct RouteLeg {
    std::size_t first = 0;
    std::size_t last = 0;
    bool reverse = false;
};

// Empty for an empty route.
std::vector<RouteLeg> SplitRoute(const std::vector<RouteStep>& route);

// Ground-plane point (x, z) of a world position.
inline glm::vec2 OnGround(const glm::vec3& p) { return {p.x, p.z}; }

class LegPath {
public:
    LegPath() = default;
    // From `start` (where the car's centre stands) through the leg's steps; steps closer than
    // 1 cm to the point before them add nothing.
    LegPath(glm::vec2 start, const std::vector<RouteStep>& route, const RouteLeg& leg);

    float Length() const { return along_.empty() ? 0.0f : along_.back(); }  // m
    // The point at arc length s; before 0 and past the end it goes on along the first / last
    // segment, so an aim point beyond the end keeps the car on the final line.
    glm::vec2 PointAt(float s) const;
    // Arc length of the path point nearest `p` among those from `from` to `from + window` m
    // (past the end counts along the last segment); never less than `from`.
    float Project(glm::vec2 p, float from, float window) const;
    // Route index of the step the car at arc length s is heading to.
    std::size_t StepAt(float s) const;
    // The highest speed at s, m/s, from which slowing at `decel` m/s^2 still meets every later
    // segment's speed_kmh cap and stands still at the end. 0 from the end on.
    float SpeedAt(float s, float decel) const;

private:
    std::size_t SegmentAt(float s) const;  // index i >= 1 of the segment points_[i-1] -> points_[i]

    std::vector<glm::vec2> points_;
    std::vector<float> along_;          // arc length at each point
    std::vector<std::size_t> steps_;    // route index of each point (points_[0]: the leg's first)
    std::vector<float> caps_;           // m/s on the segment ending at each point
};

// Curvature (1/m) of the arc leaving `from` along the unit `heading` that passes `target`;
// positive bends toward +X when heading is +Z, i.e. to the left of the direction of travel.
float PursuitCurvature(glm::vec2 from, glm::vec2 heading, glm::vec2 target);

}  // namespace game
