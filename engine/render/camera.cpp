/*
 * Turns a Camera's pose and lens into view and projection matrices and pixel positions.
 * WorldToScreen chains ProjectionMatrix and ViewMatrix, and ViewMatrix takes its direction from
 * CameraForward. LookRotation and CameraForward must agree that +Z is forward, or a camera aimed
 * at a target would show something else.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

glm::quat LookRotation(glm::vec3 eye, glm::vec3 target) {
    // `eye` and `target` must differ: a zero vector has no direction to normalise.
    const glm::vec3 forward = glm::normalize(target - eye);
    // quatLookAtRH aims -Z; turning half a circle about Y makes +Z our forward.
    const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::quatLookAtRH(forward, up) * glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 CameraForward(const Camera& camera) {
    return camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::mat4 ViewMatrix(const Camera& camera) {
    const glm::vec3 forward = CameraForward(camera);
    const glm::vec3 up = camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAtRH(camera.position, camera.position + forward, up);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
    if (camera.projection == Projection::Orthographic) {
        const float h = camera.ortho_height * 0.5f;
        return glm::orthoRH_NO(-h * aspect, h * aspect, -h, h, camera.near_plane, camera.far_plane);
    }
    return glm::perspectiveRH_NO(glm::radians(camera.fov_y_deg), aspect, camera.near_plane, camera.far_plane);
}

glm::vec3 WorldToScreen(const Camera& camera, glm::vec2 size_px, glm::vec3 world) {
    const glm::vec4 clip = ProjectionMatrix(camera, size_px.x / size_px.y) * ViewMatrix(camera) * glm::vec4(world, 1.0f);
    // In perspective, w is the distance ahead of the eye; dividing by a negative one would mirror
    // the point onto the screen. Orthographic w is 1, so there only z tells.
    if (clip.w <= 0.0f) {
        return {0.0f, 0.0f, -1.0f};
    }
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * size_px.x, (0.5f - ndc.y * 0.5f) * size_px.y, ndc.z * 0.5f + 0.5f};
}

}  // namespace engine::render
