#pragma once
// TrafficDriver: a traffic car as a scene object. It drives its loop in the scene's physics world,
// yields to the body `watchedBody` names (the player's car), and stops and leaves the world while its object is switched
// off. The object follows the car at road level (put the body and wheel meshes under it).

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "packages/traffic/traffic_car.h"

namespace pkg::traffic {

class TrafficDriver : public engine::Component {
public:
    TrafficCarDef def;
    // Asked every step, so a car made later (the level's own, at its start) is still seen.
    std::function<engine::physics::BodyId()> watchedBody;

    TrafficDriver();
    ~TrafficDriver() override;

    TrafficCar* car() const { return car_.get(); }

    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    std::unique_ptr<TrafficCar> car_;
};

}  // namespace pkg::traffic
