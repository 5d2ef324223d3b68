#include "packages/vehicle/car_lights.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "packages/vehicle/car_controller.h"

namespace pkg::vehicle {

namespace {

void Glow(engine::Material* m, bool on, float strength) {
    if (!m) return;
    m->emissionEnabled = on;
    m->emissionColor = glm::vec4(glm::vec3(m->color) * strength, 1.0f);
}

}  // namespace

void CarLights::Apply() {
    Glow(head.get(), lowLight, 1.6f);
    // The tail lamps glow dimly with the head lamps; the brake lamps beside them are the bright
    // ones.
    Glow(tail.get(), lowLight || braking, braking ? 1.8f : 0.9f);
    Glow(brake.get(), braking || lowLight, braking ? 2.4f : 0.7f);
    Glow(reverse.get(), reversing, 1.4f);
    if (paint) paint->rimColor = lowLight ? rimColor : glm::vec3(0.0f);
    if (engine::Light* light = beam.Get(); light && light->enabled() != lowLight)
        light->SetEnabled(lowLight);
}

void CarLights::OnDestroy() {
    if (paint) paint->rimColor = glm::vec3(0.0f);
}

void CarLights::Update() {
    if (const auto* controller = gameObject().GetComponent<CarController>()) {
        const VehicleControls& c = controller->lastControls();
        const float speed = controller->SpeedKmh();
        // The pedal against the motion is braking, as is the brake button.
        braking = c.brake ||
                  (c.throttle < -0.05f && speed > 0.5f && controller->gear() != Gear::Reverse) ||
                  (c.throttle > 0.05f && speed < -0.5f);
        reversing = controller->gear() == Gear::Reverse;
    }
    Apply();
}

}  // namespace pkg::vehicle
