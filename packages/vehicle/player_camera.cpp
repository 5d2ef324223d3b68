#include "packages/vehicle/player_camera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"

namespace pkg::vehicle {

namespace {

// `anchor` moved just far enough to be within `tolerance` of `target`.
glm::vec3 Leash(glm::vec3 anchor, glm::vec3 target, float tolerance) {
    const glm::vec3 d = target - anchor;
    const float length = glm::length(d);
    return length <= tolerance ? anchor : target - d * (tolerance / length);
}

}  // namespace

void PlayerCamera::SetPlayerCar(engine::GameObject* car) {
    car_ = car;
    Snap();
}

void PlayerCamera::SwitchView() {
    view = view == CameraView::Chase ? CameraView::TopDown
           : view == CameraView::TopDown ? CameraView::Bonnet
                                         : CameraView::Chase;
    Snap();
}

void PlayerCamera::Snap() {
    snapped_ = false;
    Place(1.0f);
}

void PlayerCamera::LateUpdate() {
    // Exponential catch-up, frame-rate independent; real time so the view settles during pause too.
    const float dt = engine().time().unscaledDeltaTime();
    Place(view == CameraView::Chase ? 1.0f - std::exp(-followRate * dt) : 1.0f);
}

void PlayerCamera::Place(float blend) {
    engine::GameObject* car = car_.Get();
    if (!car) return;
    engine::Transform& cam = transform();
    const engine::Transform& carT = car->transform();
    const glm::vec3 carPos = carT.position();
    glm::vec3 flatForward = carT.forward();
    flatForward.y = 0;
    flatForward = glm::length(flatForward) > 1e-4f ? glm::normalize(flatForward) : glm::vec3(0, 0, 1);

    glm::vec3 wanted;
    glm::vec3 lookAt;
    switch (view) {
        case CameraView::Chase:
            wanted = carPos - flatForward * chaseDistance + glm::vec3(0, chaseHeight, 0);
            lookAt = carPos + flatForward * 2.0f + glm::vec3(0, 0.8f, 0);
            break;
        case CameraView::TopDown:
            wanted = carPos + glm::vec3(0, topDownHeight, 0) - flatForward * 0.01f;
            lookAt = carPos;
            break;
        case CameraView::Bonnet:
            wanted = carT.TransformPoint({0, 1.25f, 0.6f});
            lookAt = carT.TransformPoint({0, 1.05f, 10.0f});
            break;
    }
    if (!snapped_) {
        steadyWanted_ = wanted;
        steadyLookAt_ = lookAt;
        snapped_ = true;
    }
    steadyWanted_ = wanted = Leash(steadyWanted_, wanted, restTolerance);
    steadyLookAt_ = lookAt = Leash(steadyLookAt_, lookAt, restTolerance);
    const glm::vec3 next = glm::mix(cam.position(), wanted, blend);
    cam.SetPosition(next);
    if (view == CameraView::TopDown) {
        cam.LookAt(lookAt, flatForward);  // car's nose toward the top of the screen
    } else {
        cam.LookAt(lookAt);
    }
}

}  // namespace pkg::vehicle
