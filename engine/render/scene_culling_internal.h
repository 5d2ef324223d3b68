#pragma once
// CPU-side culling before drawing: frustum tests on bounding spheres and per-item light picking.

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/lighting.h"

namespace engine::render {

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// A model-space sphere moved into the world (radius grows with the largest axis scale).
Sphere TransformSphere(const Sphere& local, const glm::mat4& world);

class Frustum {
public:
    explicit Frustum(const glm::mat4& view_proj);
    bool Touches(const Sphere& sphere) const;

private:
    std::array<glm::vec4, 6> planes_;
};

// A sphere holding everything the light can reach (a point light's range, or its spot cone).
Sphere LightBounds(const LocalLight& light);

// Indices into `lights` of those whose range reaches the sphere; beyond `limit` the nearest are kept.
void PickLights(const std::vector<LocalLight>& lights, const Sphere& sphere, int limit, std::vector<int>& out);

}  // namespace engine::render
