#pragma once
// The vehicle package in the engine: package-wide settings (the automatic-gear switch the level
// controllers set) and, after every physics step, the cars' objects moved onto their simulated
// poses. Add it after the physics system; SettingsOf adds it on first use otherwise.

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace pkg::vehicle {

class CarController;

class VehicleSettings : public engine::EngineSystem {
public:
    // Automatic: holding back while stopped engages reverse. Manual: the on-screen selector decides.
    bool automaticGear = true;

    void FixedStep(engine::Engine& engine, float dt) override;

    // Enabled cars register themselves, so the sync needn't search the scene every step.
    void Register(CarController& car);
    void Unregister(CarController& car);

private:
    std::vector<engine::Handle<CarController>> cars_;
};

// The engine's settings, added on first use.
inline VehicleSettings& SettingsOf(engine::Engine& engine) {
    if (auto* s = engine.system<VehicleSettings>()) return *s;
    return engine.AddSystem(std::make_unique<VehicleSettings>());
}

}  // namespace pkg::vehicle
