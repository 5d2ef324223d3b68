#pragma once
// The vehicle package in the engine: package-wide settings (the automatic-gear switch the level
// controllers set) and, after every physics step, the cars' objects moved onto their simulated
// poses. Add it after the physics system; SettingsOf adds it on first use otherwise.

#include "engine/core/engine.h"

namespace pkg::vehicle {

class VehicleSettings : public engine::EngineSystem {
public:
    // Automatic: holding back while stopped engages reverse. Manual: the on-screen selector decides.
    bool automaticGear = true;

    void FixedStep(engine::Engine& engine, float dt) override;
};

// The engine's settings, added on first use.
inline VehicleSettings& SettingsOf(engine::Engine& engine) {
    if (auto* s = engine.system<VehicleSettings>()) return *s;
    return engine.AddSystem(std::make_unique<VehicleSettings>());
}

}  // namespace pkg::vehicle
