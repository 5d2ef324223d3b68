/*
 * Cuts a route into legs and measures one leg as a polyline by arc length. SplitRoute picks the
 * step ranges; a LegPath built from one range keeps parallel arrays of point, distance, route
 * index and speed cap. Project turns a position into an arc length, which PointAt, StepAt and
 * SpeedAt then take, while PursuitCurvature works on bare points.
 */
#include "game/gameplay/autopilot_path.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace game {

namespace {
constexpr float kMinSegment = 0.01f;  // m
}

std::vector<RouteLeg> SplitRoute(const std::vector<RouteStep>& route) {
    std::vector<RouteLeg> legs;
    std::size_t first = 0;
    for (std::size_t i = 0; i < route.size(); ++i) {
        const bool end = i + 1 == route.size();
        const bool turns = !end && route[i + 1].reverse != route[i].reverse;
        // Forward, forward, reverse without waits gives legs [0, 1] and [2, 2]; a wait on step 0
        // would split off [0, 0] first.
        if (end || turns || route[i].wait_s > 0) {
            legs.push_back({first, i, route[i].reverse});
            first = i + 1;
        }
    }
    return legs;
}

LegPath::LegPath(glm::vec2 start, const std::vector<RouteStep>& route, const RouteLeg& leg) {
    points_.push_back(start);
    along_.push_back(0.0f);
    steps_.push_back(leg.first);
    caps_.push_back(0.0f);
    for (std::size_t i = leg.first; i <= leg.last && i < route.size(); ++i) {
        const glm::vec2 p = OnGround(route[i].position);
        const float length = glm::distance(p, points_.back());
        // Skipping short hops keeps segment lengths above zero for the divisions in PointAt and
        // Project. The kept point takes the later step's index.
        if (length < kMinSegment) {
            steps_.back() = i;
            continue;
        }
        points_.push_back(p);
        along_.push_back(along_.back() + length);
        steps_.push_back(i);
        caps_.push_back(std::max(route[i].speed_kmh, 0.0f) / 3.6f);
    }
}

// A value exactly on an inner point selects the segment leaving it. Needs at least two points, or
// the clamp's bounds would cross.
std::size_t LegPath::SegmentAt(float s) const {
    const auto it = std::upper_bound(along_.begin(), along_.end(), s);
    const std::size_t i = static_cast<std::size_t>(it - along_.begin());
    return std::clamp<std::size_t>(i, 1, points_.size() - 1);
}

glm::vec2 LegPath::PointAt(float s) const {
    if (points_.size() < 2) return points_.empty() ? glm::vec2(0.0f) : points_.front();
    const std::size_t i = SegmentAt(s);
    const glm::vec2 a = points_[i - 1], b = points_[i];
    const float t = (s - along_[i - 1]) / (along_[i] - along_[i - 1]);
    return a + (b - a) * t;
}

float LegPath::Project(glm::vec2 p, float from, float window) const {
    if (points_.size() < 2) return from;
    float best = from;
    float bestDistance = std::numeric_limits<float>::max();
    const std::size_t last = points_.size() - 1;
    for (std::size_t i = SegmentAt(from); i <= last && along_[i - 1] <= from + window; ++i) {
        const glm::vec2 a = points_[i - 1], b = points_[i];
        const float length = along_[i] - along_[i - 1];
        float t = glm::dot(p - a, b - a) / (length * length);
        t = std::max(t, 0.0f);
        if (i < last) t = std::min(t, 1.0f);
        const float distance = glm::distance(p, a + (b - a) * t);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = along_[i - 1] + t * length;
        }
    }
    // The first segment is searched from its own start, so the nearest point can lie behind
    // `from`; the clamp stops progress running backward.
    return std::clamp(best, from, from + window);
}

std::size_t LegPath::StepAt(float s) const {
    if (points_.size() < 2) return steps_.empty() ? 0 : steps_.front();
    return steps_[SegmentAt(s)];
}

float LegPath::SpeedAt(float s, float decel) const {
    const float length = Length();
    if (s >= length) return 0.0f;
    const std::size_t here = SegmentAt(s);
    float speed = std::sqrt(2.0f * decel * (length - s));
    speed = std::min(speed, caps_[here]);
    for (std::size_t j = here + 1; j < points_.size(); ++j) {
        const float ahead = along_[j - 1] - s;
        // From here on every cap is further away than the speed can brake off: none can lower it.
        if (2.0f * decel * ahead >= speed * speed) break;
        // Highest speed that still brakes to cap j where its segment starts: a 2 m/s cap 6 m ahead
        // at decel 1 allows sqrt(4 + 12) = 4 m/s.
        speed = std::min(speed, std::sqrt(caps_[j] * caps_[j] + 2.0f * decel * ahead));
    }
    return speed;
}

float PursuitCurvature(glm::vec2 from, glm::vec2 heading, glm::vec2 target) {
    const glm::vec2 to = target - from;
    const float distance2 = glm::dot(to, to);
    if (distance2 < 1e-8f) return 0.0f;
    // Offset of the target to the left of the heading; the arc through it has curvature 2 y / d^2.
    const float left = heading.y * to.x - heading.x * to.y;
    // Heading (0, 1) and offset (1, 1) give left 1, squared distance 2 and curvature 1, a circle
    // of 1 m radius.
    return 2.0f * left / distance2;
}

}  // namespace game
