#pragma once
// The view into the world. A camera with identity rotation stands upright looking along +Z; since
// the world is right-handed with Y up, the screen's right edge then points to -X.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

enum class Projection { Perspective, Orthographic };

struct Camera {
    glm::vec3 position{0.0f, 2.0f, -6.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Projection projection = Projection::Perspective;
    float fov_y_deg = 60.0f;           // perspective: vertical field of view
    float ortho_height = 40.0f;        // orthographic: metres covered by the screen's height
    float near_plane = 0.1f;           // metres
    float far_plane = 500.0f;          // metres
};

// A rotation that looks from `eye` towards `target` with +Y kept up.
glm::quat LookRotation(glm::vec3 eye, glm::vec3 target);

glm::vec3 CameraForward(const Camera& camera);
glm::mat4 ViewMatrix(const Camera& camera);
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

// Where a world point lands on a target of `size_px` (origin top-left, y down); z is the depth 0..1.
// Points behind the camera give z outside 0..1.
glm::vec3 WorldToScreen(const Camera& camera, glm::vec2 size_px, glm::vec3 world);

}  // namespace engine::render
