#pragma once
// TrafficDriver: a traffic car as a scene object. It drives its loop in the scene's physics world,
// yields to the body `watchedBody` names (the player's car), keeps behind the cars of `keepBehind`
// (the level's other traffic), and stops and leaves the world while its object is switched off.
// The object follows the car at road level (put the body and wheel meshes under it).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "packages/traffic/traffic_car.h"

namespace pkg::traffic {

class TrafficDriver : public engine::Component {
  public:
    TrafficCarDef def;
    // Asked every step, so a car made later (the level's own, at its start) is still seen.
    std::function<engine::physics::BodyId()> watchedBody;
    std::vector<engine::Handle<TrafficDriver>> keepBehind;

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
    std::vector<const TrafficCar*> others_;  // this step's, kept to save an allocation a step
};

}  // namespace pkg::traffic
