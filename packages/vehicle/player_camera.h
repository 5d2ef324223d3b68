#pragma once
// PlayerCamera: follows the car it is given. Three views: a smooth chase view behind and above, a
// top-down view for lining up in a bay, and a view from the bonnet. Put it on the object that carries
// the scene's Camera.
//
// The view ignores the sub-millimetre bobbing of a parked car's suspension: the points the camera
// sits at and looks at trail the car's on a short leash (restTolerance), so a car at rest gives a
// camera at rest and the frames stay identical, while a moving car is followed as before, its
// points lagging by at most the leash.

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <glm/vec3.hpp>

namespace pkg::vehicle {

enum class CameraView { Chase, TopDown, Bonnet };

class PlayerCamera : public engine::Component {
public:
    CameraView view = CameraView::Chase;
    float chaseDistance = 7.5f;  // metres behind the car
    float chaseHeight = 3.2f;    // metres above it
    float followRate = 6.0f;     // 1/s: how fast the chase view catches up (higher is stiffer)
    float topDownHeight = 22.0f;
    float restTolerance = 0.005f;  // metres the car may wobble without moving the view

    void SetPlayerCar(engine::GameObject* car);
    engine::GameObject* playerCar() const { return car_.Get(); }
    // Chase -> top-down -> bonnet -> chase.
    void SwitchView();
    // Jumps to the view's pose at once (after a level starts or the car is reset).
    void Snap();

    void LateUpdate() override;

private:
    void Place(float blend);
    engine::Handle<engine::GameObject> car_;
    bool snapped_ = false;  // the two points below follow a car
    glm::vec3 steadyWanted_{0.0f};
    glm::vec3 steadyLookAt_{0.0f};
};

}  // namespace pkg::vehicle
