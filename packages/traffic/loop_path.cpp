#include "packages/traffic/loop_path.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pkg::traffic {

namespace {

constexpr float kArcStep = 0.087f;  // rad (~5 degrees) between arc points; an even count per arc

struct Corner {
    glm::vec3 point;
    glm::vec3 in, out;  // unit directions of the legs before and after
    float turn = 0.0f;  // rad
    float cut = 0.0f;   // m from the waypoint to where the arc starts and ends
};

}  // namespace

LoopPath::LoopPath(const std::vector<glm::vec3>& waypoints, float corner_radius) {
    std::vector<glm::vec3> distinct;
    for (glm::vec3 p : waypoints) {
        if (distinct.empty() || glm::length(p - distinct.back()) > 1e-3f) distinct.push_back(p);
    }
    if (distinct.size() > 1 && glm::length(distinct.front() - distinct.back()) <= 1e-3f)
        distinct.pop_back();
    if (distinct.size() < 3) return;

    const size_t n = distinct.size();
    std::vector<Corner> corners(n);
    for (size_t i = 0; i < n; ++i) {
        Corner& c = corners[i];
        const glm::vec3 prev = distinct[(i + n - 1) % n], next = distinct[(i + 1) % n];
        c.point = distinct[i];
        c.in = glm::normalize(c.point - prev);
        c.out = glm::normalize(next - c.point);
        c.turn = std::acos(std::clamp(glm::dot(c.in, c.out), -1.0f, 1.0f));
        if (c.turn < 1e-3f || c.turn > 3.1f) continue;  // straight on, or a U-turn: no arc
        const float half_tan = std::tan(0.5f * c.turn);
        // Each leg lends at most half its length to the arcs at its two ends.
        c.cut = std::min({corner_radius * half_tan, 0.5f * glm::length(c.point - prev),
                          0.5f * glm::length(next - c.point)});
    }

    auto push = [&](glm::vec3 p, glm::vec3 t) {
        if (!points_.empty() && glm::length(p - points_.back()) < 1e-5f) return;
        points_.push_back(p);
        tangents_.push_back(t);
    };
    // Arc of corner i from fraction `from` to `to` of its turn.
    auto arc = [&](const Corner& c, float from, float to) {
        if (c.cut <= 0.0f) {
            push(c.point, from < 0.5f ? c.in : c.out);
            return;
        }
        const glm::vec3 start = c.point - c.in * c.cut;
        const float radius = c.cut / std::tan(0.5f * c.turn);
        const glm::vec3 axis = glm::normalize(glm::cross(c.in, c.out));
        const glm::vec3 centre = start + glm::cross(axis, c.in) * radius;
        int steps = std::max(2, static_cast<int>(std::ceil(c.turn / kArcStep)));
        steps += steps % 2;
        for (int k = static_cast<int>(std::lround(from * float(steps)));
             k <= std::lround(to * float(steps)); ++k) {
            const glm::quat turn = glm::angleAxis(c.turn * float(k) / float(steps), axis);
            push(centre + turn * (start - centre), turn * c.in);
        }
    };
    arc(corners[0], 0.5f, 1.0f);
    for (size_t i = 1; i < n; ++i) arc(corners[i], 0.0f, 1.0f);
    arc(corners[0], 0.0f, 0.5f);
    if (glm::length(points_.back() - points_.front()) < 1e-4f) {
        points_.pop_back();  // the loop closes on its first point
        tangents_.pop_back();
    }

    const size_t count = points_.size();
    distance_.resize(count + 1, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        distance_[i + 1] = distance_[i] + glm::length(points_[(i + 1) % count] - points_[i]);
    }
    length_ = distance_.back();
}

LoopPath::Sample LoopPath::At(float distance) const {
    if (length_ <= 0.0f) return {};
    float s = std::fmod(distance, length_);
    if (s < 0.0f) s += length_;
    // The segment that holds s, then a straight-line step inside it.
    const auto next = std::upper_bound(distance_.begin(), distance_.end(), s);
    const size_t i = static_cast<size_t>(std::clamp<std::ptrdiff_t>(
        next - distance_.begin() - 1, 0, static_cast<std::ptrdiff_t>(points_.size()) - 1));
    const size_t j = (i + 1) % points_.size();
    const float span = distance_[i + 1] - distance_[i];
    const float t = span > 0.0f ? (s - distance_[i]) / span : 0.0f;
    Sample sample;
    sample.position = points_[i] + (points_[j] - points_[i]) * t;
    sample.tangent = glm::normalize(tangents_[i] + (tangents_[j] - tangents_[i]) * t);
    return sample;
}

}  // namespace pkg::traffic
