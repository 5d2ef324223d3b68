#pragma once
// CarLights: switches a car's lamps. Head lamps and the tail lamps' running glow follow `lowLight`
// (night, rain, a garage), as does a rim light on the paint that keeps a dark body's outline
// against a dark ground (taken off again when the car goes, since the paint may be shared); the
// brake lamps light while the car brakes and the reversing lamps while Reverse is in. On a car with
// a CarController it reads the controls and the gear each frame; a car without one (parked,
// traffic, a gallery model) is set by hand through the fields.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/material.h"
#include "engine/core/render_data.h"

namespace pkg::vehicle {

class CarLights : public engine::Component {
  public:
    bool lowLight = false;
    bool braking = false;
    bool reversing = false;

    // The lamps' own materials (AddCarModel gives each car its own).
    std::shared_ptr<engine::Material> head, tail, brake, reverse;
    std::shared_ptr<engine::Material> paint;
    // The head lamps' beam, when the car has one: lit in low light only.
    engine::Handle<engine::Light> beam;
    glm::vec3 rimColor{0.22f, 0.25f, 0.32f};  // as on screen, added at the body's silhouette in low light

    // Sets the materials from the fields now (Update does it every frame).
    void Apply();
    void Update() override;
    void OnDestroy() override;
};

}  // namespace pkg::vehicle
