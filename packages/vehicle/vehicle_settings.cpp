#include "packages/vehicle/vehicle_settings.h"

#include "packages/vehicle/car_controller.h"

namespace pkg::vehicle {

void VehicleSettings::FixedStep(engine::Engine& engine, float) {
    for (CarController* car : engine.FindObjectsOfType<CarController>())
        if (car->isActiveAndEnabled()) car->SyncTransform();
}

}  // namespace pkg::vehicle
