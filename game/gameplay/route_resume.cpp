#include "game/gameplay/route_resume.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "game/gameplay/level_data.h"
#include "packages/vehicle/player_camera.h"

namespace game {

void RecordPointPassed(LevelData& level, engine::GameObject& point, engine::GameObject& next) {
    level.LastPassedPoint = &point;
    level.PointAfterLastPassed = &next;
}

std::optional<engine::physics::Pose> ResumePose(const LevelData& level) {
    const engine::GameObject* passed = level.LastPassedPoint.Get();
    const engine::GameObject* next = level.PointAfterLastPassed.Get();
    if (passed && next) {
        const glm::vec3 at = passed->transform().position();
        const glm::vec3 toward = next->transform().position() - at;
        // Heading about +Y, forward is +Z: the car's nose points along the flat way to the next
        // point.
        const float heading = std::atan2(toward.x, toward.z);
        return engine::physics::Pose{at, glm::angleAxis(heading, glm::vec3(0, 1, 0))};
    }
    if (const engine::GameObject* start = level.StartPoint.Get())
        return engine::physics::Pose{start->transform().position(), start->transform().rotation()};
    return std::nullopt;
}

void PlaceCar(engine::GameObject& car, const engine::physics::Pose& pose) {
    // The car controller sees its object moved and puts the simulated car there, at rest.
    car.transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (auto* camera = car.engine().FindObjectOfType<pkg::vehicle::PlayerCamera>()) camera->Snap();
}

bool CarFellOffTheWorld(const LevelData& level) {
    const engine::GameObject* car = level.LevelVehicle.Get();
    return car &&
           car->transform().position().y < level.transform().position().y - kFallenBelowGround_m;
}

}  // namespace game
