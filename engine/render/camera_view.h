#pragma once
// Where a frame is seen from: a camera's pose and lens, as the renderer draws them. ViewOf reads
// one off a scene's Camera and its Transform. A view with identity rotation stands upright looking
// along +Z; since the world is right-handed with Y up, the screen's right edge then points to -X.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/render_data.h"

namespace engine::render {

struct CameraView {
    glm::vec3 position{0.0f, 2.0f, -6.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    CameraLens lens;

    bool operator==(const CameraView&) const = default;
};

// The camera's world pose and its lens.
CameraView ViewOf(const engine::Camera& camera);

// A rotation that looks from `eye` towards `target` with +Y kept up.
glm::quat LookRotation(glm::vec3 eye, glm::vec3 target);

glm::vec3 CameraForward(const CameraView& view);
glm::mat4 ViewMatrix(const CameraView& view);
glm::mat4 ProjectionMatrix(const CameraView& view, float aspect);

// Where a world point lands on a target of `size_px` (origin top-left, y down); z is the depth
// 0..1. Points behind the camera give z outside 0..1.
glm::vec3 WorldToScreen(const CameraView& view, glm::vec2 size_px, glm::vec3 world);

}  // namespace engine::render
