#pragma once
// A rigid placement in world space: metres, unit quaternion. Y is up, right-handed.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z
};

}  // namespace engine::physics
