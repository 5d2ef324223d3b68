#pragma once
// PlayerCamera: follows the car it is given. Three views: a smooth chase view behind and above, a
// top-down view for lining up in a bay, and a view from the bonnet. Put it on the object that carries
// the scene's Camera.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace pkg::vehicle {

enum class CameraView { Chase, TopDown, Bonnet };

class PlayerCamera : public engine::Component {
public:
    CameraView view = CameraView::Chase;
    float chaseDistance = 7.5f;  // metres behind the car
    float chaseHeight = 3.2f;    // metres above it
    float followRate = 6.0f;     // 1/s: how fast the chase view catches up (higher is stiffer)
    float topDownHeight = 22.0f;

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
};

}  // namespace pkg::vehicle
