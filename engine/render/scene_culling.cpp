#include "engine/render/scene_culling_internal.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/colour_space.h"

namespace engine::render {
namespace {

// Metres an item must keep clear of an occluder's face, so a face never hides what lies on it.
constexpr float kOcclusionSlack = 1e-3f;

glm::vec3 ClosestPoint(const Bounds& box, glm::vec3 p) { return glm::clamp(p, box.min, box.max); }

float Distance2(const Bounds& box, glm::vec3 p) {
    const glm::vec3 d = ClosestPoint(box, p) - p;
    return glm::dot(d, d);
}

}  // namespace

Sphere TransformSphere(const Sphere& local, const glm::mat4& world) {
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))});
    return {glm::vec3(world * glm::vec4(local.centre, 1.0f)), local.radius * scale};
}

BoxCorners TransformBox(const Bounds& local, const glm::mat4& world) {
    BoxCorners out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                          (i & 4) ? local.max.z : local.min.z);
        out[static_cast<std::size_t>(i)] = glm::vec3(world * glm::vec4(p, 1.0f));
    }
    return out;
}

Bounds EnclosingBounds(const BoxCorners& corners) {
    Bounds box{corners[0], corners[0]};
    for (const glm::vec3& p : corners) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : planes_) {
        p /= glm::length(glm::vec3(p));
    }
}

bool Frustum::Touches(const Sphere& sphere) const {
    return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& p) {
        return glm::dot(glm::vec3(p), sphere.centre) + p.w >= -sphere.radius;
    });
}

void Occlusion::Reset(const std::vector<Occluder>& occluders, glm::vec3 camera, float margin) {
    faces_.clear();
    for (const Occluder& o : occluders) {
        const glm::vec3 local = glm::transpose(o.axes) * (camera - o.centre);
        for (int axis = 0; axis < 3; ++axis) {
            const float d = std::abs(local[axis]) - o.half_extents[axis];
            if (d > margin) {
                faces_.push_back({o.centre, o.axes, o.half_extents, local, axis, local[axis] > 0.0f ? 1.0f : -1.0f});
            }
        }
    }
}

bool Occlusion::FaceHides(const Face& f, const BoxCorners& corners) const {
    const int a = f.axis;
    const int b = (a + 1) % 3;
    const int c = (a + 2) % 3;
    const float plane = f.side * f.half[a];
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = glm::transpose(f.axes) * (corner - f.centre);
        // The corner must lie past the face, seen from the camera...
        if (f.side * p[a] > f.half[a] - kOcclusionSlack) {
            return false;
        }
        // ...and its ray must cross the face's plane inside the face.
        const float t = (plane - f.camera[a]) / (p[a] - f.camera[a]);
        const float qb = f.camera[b] + (p[b] - f.camera[b]) * t;
        const float qc = f.camera[c] + (p[c] - f.camera[c]) * t;
        if (std::abs(qb) > f.half[b] - kOcclusionSlack || std::abs(qc) > f.half[c] - kOcclusionSlack) {
            return false;
        }
    }
    return true;
}

bool Occlusion::Hides(const BoxCorners& corners) const {
    return std::any_of(faces_.begin(), faces_.end(), [&](const Face& f) { return FaceHides(f, corners); });
}

float OpaqueOrder(const Bounds& box, const Sphere& sphere, glm::vec3 camera, glm::vec3 forward) {
    constexpr float kAfterTheRest = 1e4f;  // metres: past any far plane, yet fine enough in a float for centimetres
    const glm::vec3 extent = box.Size();
    if (const float wide = std::max(extent.x, extent.z); wide > 2.0f && extent.y < 0.05f * wide) {
        return kAfterTheRest + std::max({box.min.y - camera.y, camera.y - box.max.y, 0.0f});
    }
    return glm::dot(sphere.centre - camera, forward);
}

Sphere LightBounds(const LocalLight& light) {
    if (light.spot_outer_deg >= 179.0f || glm::dot(light.direction, light.direction) == 0.0f) {
        return {light.position, light.range};
    }
    // Smallest sphere round the cone: wide cones are bounded by their far cap, narrow ones by the
    // sphere through the apex and the cap's rim.
    const glm::vec3 dir = glm::normalize(light.direction);
    const float angle = glm::radians(std::min(light.spot_outer_deg, 179.0f));
    if (angle > glm::radians(45.0f)) {
        return {light.position + dir * (light.range * std::cos(angle)), light.range * std::sin(angle)};
    }
    const float r = light.range / (2.0f * std::cos(angle));
    return {light.position + dir * r, r};
}

void PickLights(const std::vector<LocalLight>& lights, const Bounds& box, int limit, std::vector<int>& out) {
    out.clear();
    // Light falling on the box's nearest point, as the shader's falloff gives it, in linear light;
    // faint is what adds kFaintLight on screen to black (colour_space.h).
    static const float faint = SrgbToLinear(kFaintLight);
    auto strength = [&](const LocalLight& l) {
        const float range = std::max(l.range, 0.01f);
        const float falloff = std::max(1.0f - Distance2(box, l.position) / (range * range), 0.0f);
        const float brightest = SrgbToLinear(std::max({l.colour.r, l.colour.g, l.colour.b}));
        return falloff * falloff * falloff * l.intensity * brightest;
    };
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const LocalLight& l = lights[static_cast<std::size_t>(i)];
        const Sphere bounds = LightBounds(l);
        if (Distance2(box, bounds.centre) < bounds.radius * bounds.radius && strength(l) >= faint) {
            out.push_back(i);
        }
    }
    if (static_cast<int>(out.size()) > limit) {
        // The strongest; among equals (a ground plane under a row of lamps) those nearest its middle.
        const glm::vec3 middle = box.Centre();
        auto key = [&](int i) {
            const LocalLight& l = lights[static_cast<std::size_t>(i)];
            return std::make_pair(-strength(l), glm::dot(l.position - middle, l.position - middle));
        };
        std::partial_sort(out.begin(), out.begin() + limit, out.end(), [&](int a, int b) { return key(a) < key(b); });
        out.resize(static_cast<std::size_t>(limit));
    }
}

}  // namespace engine::render
