/*
 * Keeps one handle per registered car and, on each fixed step, drops the empty handles before
 * syncing the transforms of active, enabled cars.
 */
#include "packages/vehicle/vehicle_settings.h"

#include "packages/vehicle/car_controller.h"

namespace pkg::vehicle {

void VehicleSettings::FixedStep(engine::Engine&, float) {
    // Goes first because the loop below dereferences Get() without a null check.
    std::erase_if(cars_, [](const engine::Handle<CarController>& h) { return !h; });
    for (auto& h : cars_)
        if (CarController* car = h.Get(); car->isActiveAndEnabled()) car->SyncTransform();
}

void VehicleSettings::Register(CarController& car) {
    for (auto& h : cars_)
        if (h.Get() == &car) return;
    cars_.emplace_back(&car);
}

void VehicleSettings::Unregister(CarController& car) {
    std::erase_if(cars_, [&](const engine::Handle<CarController>& h) { return h.Get() == &car; });
}

}  // namespace pkg::vehicle
