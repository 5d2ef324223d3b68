#include "packages/vehicle/car_controller.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace pkg::vehicle {

void CarController::ResetCar() {
    engine::Transform& t = transform();
    const glm::vec3 forward = t.forward();
    const float yaw = std::atan2(forward.x, forward.z);
    t.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    t.SetPosition(t.position() + glm::vec3(0, 0.3f, 0));  // clear of the ground it may have sunk into
}

}  // namespace pkg::vehicle
