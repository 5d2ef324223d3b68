#include "packages/vehicle/player_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace pkg::vehicle {

namespace {

// Height of the middle of the car's body above its ground point, metres.
constexpr float kCarCentreHeight = 0.75f;
// Nearer than this the camera stops coming in: it would look at the roof from inside the car.
constexpr float kNearestReach_m = 1.2f;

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
    view = view == CameraView::Chase     ? CameraView::Parking
           : view == CameraView::Parking ? CameraView::TopDown
           : view == CameraView::TopDown ? CameraView::Bonnet
                                         : CameraView::Chase;
    Snap();
}

void PlayerCamera::Snap() {
    snapped_ = false;
    reach_m_ = -1;
    lead_m_ = 0;
    travelKnown_ = false;
    Place(1.0f, 0.0f);
}

void PlayerCamera::Shake(float strength_m) {
    shake_m_ += strength_m;
}

glm::vec3 PlayerCamera::CarCentre() const {
    const engine::GameObject* car = car_.Get();
    return car ? car->transform().TransformPoint({0, kCarCentreHeight, 0}) : glm::vec3(0.0f);
}

void PlayerCamera::LateUpdate() {
    // Exponential catch-up, frame-rate independent; real time so the view settles during pause too.
    const float dt = engine().time().unscaledDeltaTime();
    const bool smooth = view == CameraView::Chase || view == CameraView::Parking;
    Place(smooth ? 1.0f - std::exp(-followRate * dt) : 1.0f, dt);
}

glm::vec3 PlayerCamera::KeepInView(glm::vec3 pivot, glm::vec3 wanted, float dt) {
    const glm::vec3 away = wanted - pivot;
    const float length = glm::length(away);
    if (length < 1e-4f) return wanted;
    float allowed = length;
    if (auto* physics = engine().system<engine::physics::PhysicsSystem>()) {
        engine::physics::RayDef ray;
        ray.from = pivot;
        ray.to = wanted;
        ray.static_only = true;
        if (auto hit = physics->world().SphereCast(ray, clearance))
            allowed = std::max(hit->fraction * length, std::min(kNearestReach_m, length));
    }
    // In at once (a frame late would show the pillar), out gently.
    if (reach_m_ < 0 || allowed <= reach_m_) {
        reach_m_ = allowed;
    } else {
        reach_m_ += (allowed - reach_m_) * (1.0f - std::exp(-releaseRate * dt));
        if (allowed - reach_m_ <= restTolerance) reach_m_ = allowed;  // out: the view comes to rest
    }
    return reach_m_ >= length ? wanted : pivot + away * (reach_m_ / length);
}

void PlayerCamera::FollowTravel(glm::vec3 carPos, glm::vec3 flatForward, float dt) {
    if (travelKnown_ && dt > 0) {
        const float speed_mps = glm::dot(carPos - lastCarPos_, flatForward) / dt;
        const float wanted = speed_mps > leadFromSpeed_mps    ? topDownLead_m
                             : speed_mps < -leadFromSpeed_mps ? -topDownLead_m
                                                              : lead_m_;
        lead_m_ += (wanted - lead_m_) * (1.0f - std::exp(-leadRate * dt));
    }
    lastCarPos_ = carPos;
    travelKnown_ = true;
}

void PlayerCamera::Place(float blend, float dt) {
    engine::GameObject* car = car_.Get();
    if (!car) return;
    engine::Transform& cam = transform();
    const engine::Transform& carT = car->transform();
    const glm::vec3 carPos = carT.position();
    glm::vec3 flatForward = carT.forward();
    flatForward.y = 0;
    flatForward =
        glm::length(flatForward) > 1e-4f ? glm::normalize(flatForward) : glm::vec3(0, 0, 1);
    // +X is the car's left; the driver sits on the left.
    const glm::vec3 flatLeft = glm::cross(glm::vec3(0, 1, 0), flatForward);
    FollowTravel(carPos, flatForward, dt);

    glm::vec3 wanted;
    glm::vec3 lookAt;
    switch (view) {
        case CameraView::Chase:
            wanted = carPos - flatForward * chaseDistance + glm::vec3(0, chaseHeight, 0);
            lookAt = carPos + flatForward * 2.0f + glm::vec3(0, 0.8f, 0);
            break;
        case CameraView::Parking:
            wanted = carPos - flatForward * parkingBack + flatLeft * parkingSide +
                     glm::vec3(0, parkingHeight, 0);
            lookAt = carPos + flatForward * 1.5f;
            break;
        case CameraView::TopDown:
            lookAt = carPos + flatForward * lead_m_;
            wanted = lookAt + glm::vec3(0, topDownHeight, 0) - flatForward * 0.01f;
            break;
        case CameraView::Bonnet:
            wanted = carT.TransformPoint({0, 1.25f, 0.6f});
            lookAt = carT.TransformPoint({0, 1.05f, 10.0f});
            break;
    }
    if (!snapped_) {
        steadyPivot_ = CarCentre();
        steadyWanted_ = wanted;
        steadyLookAt_ = lookAt;
        snapped_ = true;
    }
    steadyWanted_ = wanted = Leash(steadyWanted_, wanted, restTolerance);
    steadyLookAt_ = lookAt = Leash(steadyLookAt_, lookAt, restTolerance);
    // The chase lag runs on the free place; what stands in the way only pulls the shown place in.
    placedAt_ = glm::mix(placed_ ? placedAt_ : cam.position(), wanted, blend);
    placed_ = true;
    steadyPivot_ = Leash(steadyPivot_, CarCentre(), restTolerance);
    const glm::vec3 next =
        view == CameraView::Bonnet ? placedAt_ : KeepInView(steadyPivot_, placedAt_, dt);
    cam.SetPosition(next);
    if (view == CameraView::TopDown) {
        cam.LookAt(lookAt, flatForward);  // car's nose toward the top of the screen
    } else {
        cam.LookAt(lookAt);
    }
    if (shake_m_ <= 1e-4f) {
        shake_m_ = 0;
        return;
    }
    // A jolt: the view sways a little about its place, smaller every frame. Fixed frequencies,
    // no randomness, so a replay shakes the same.
    shakeTime_s_ += dt;
    const float t = shakeTime_s_;
    const glm::vec3 sway{std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f) * 0.6f,
                         std::sin(t * 61.0f + 2.1f)};
    cam.SetPosition(
        next + sway * std::min(shake_m_, clearance));  // within the clearance: never into a wall
    shake_m_ *= std::exp(-shakeDecayRate * dt);
}

}  // namespace pkg::vehicle
