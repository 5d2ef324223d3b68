#include "engine/render/scene_culling_internal.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine::render {

Sphere TransformSphere(const Sphere& local, const glm::mat4& world) {
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))});
    return {glm::vec3(world * glm::vec4(local.centre, 1.0f)), local.radius * scale};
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

void PickLights(const std::vector<LocalLight>& lights, const Sphere& sphere, int limit, std::vector<int>& out) {
    out.clear();
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const Sphere bounds = LightBounds(lights[i]);
        const float reach = bounds.radius + sphere.radius;
        const glm::vec3 d = bounds.centre - sphere.centre;
        if (glm::dot(d, d) < reach * reach) {
            out.push_back(i);
        }
    }
    if (static_cast<int>(out.size()) > limit) {
        auto distance2 = [&](int i) {
            const glm::vec3 d = lights[i].position - sphere.centre;
            return glm::dot(d, d);
        };
        std::partial_sort(out.begin(), out.begin() + limit, out.end(),
                          [&](int a, int b) { return distance2(a) < distance2(b); });
        out.resize(static_cast<std::size_t>(limit));
    }
}

}  // namespace engine::render
