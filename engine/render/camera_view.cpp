/*
 * Reads a scene camera into a CameraView, a plain copy of pose and lens, and derives matrices and
 * pixel positions from that copy. WorldToScreen runs a point through ViewMatrix, then
 * ProjectionMatrix, then the divide by w. No state is kept, so a view must be read again with
 * ViewOf after its camera moves.
 */
#include "engine/render/camera_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace engine::render {

CameraView ViewOf(const engine::Camera& camera) {
    const Transform& t = camera.transform();
    return {t.position(), t.rotation(), camera.lens()};
}

glm::quat LookRotation(glm::vec3 eye, glm::vec3 target) {
    const glm::vec3 forward = glm::normalize(target - eye);
    // quatLookAtRH aims -Z; turning half a circle about Y makes +Z our forward.
    const glm::vec3 up =
        std::abs(forward.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::quatLookAtRH(forward, up) *
           glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 CameraForward(const CameraView& view) {
    return view.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::mat4 ViewMatrix(const CameraView& view) {
    const glm::vec3 forward = CameraForward(view);
    const glm::vec3 up = view.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAtRH(view.position, view.position + forward, up);
}

glm::mat4 ProjectionMatrix(const CameraView& view, float aspect) {
    const CameraLens& lens = view.lens;
    if (lens.orthographic) {
        // The lens size is half the visible height: 5 shows 10 metres from bottom to top.
        const float h = lens.orthographicSize;
        return glm::orthoRH_NO(-h * aspect, h * aspect, -h, h, lens.nearClip, lens.farClip);
    }
    float fovY = glm::radians(lens.fieldOfView_deg);
    if (lens.minHorizontalFieldOfView_deg > 0.0f && aspect > 0.0f) {
        const float halfAcross = glm::radians(lens.minHorizontalFieldOfView_deg) * 0.5f;
        // Widens the vertical angle on narrow screens until the minimum width fits. A 90 degree
        // minimum at aspect 0.5 needs about 127 degrees; at aspect 2 it needs about 53, so a 60
        // degree lens stays as it is.
        fovY = std::max(fovY, 2.0f * std::atan(std::tan(halfAcross) / aspect));
    }
    return glm::perspectiveRH_NO(fovY, aspect, lens.nearClip, lens.farClip);
}

glm::vec3 WorldToScreen(const CameraView& view, glm::vec2 size_px, glm::vec3 world) {
    const glm::vec4 clip =
        ProjectionMatrix(view, size_px.x / size_px.y) * ViewMatrix(view) * glm::vec4(world, 1.0f);
    if (clip.w <= 0.0f) {
        return {0.0f, 0.0f, -1.0f};
    }
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * size_px.x, (0.5f - ndc.y * 0.5f) * size_px.y,
            ndc.z * 0.5f + 0.5f};
}

}  // namespace engine::render
