#pragma once
// Package-wide vehicle settings, reached through the engine: the automatic-gear switch that the level
// controllers set when a level starts.

#include "engine/core/engine.h"

namespace pkg::vehicle {

class VehicleSettings : public engine::EngineSystem {
public:
    // Automatic: holding back while stopped engages reverse. Manual: the on-screen selector decides.
    bool automaticGear = true;
};

// The engine's settings, added on first use.
inline VehicleSettings& SettingsOf(engine::Engine& engine) {
    if (auto* s = engine.system<VehicleSettings>()) return *s;
    return engine.AddSystem(std::make_unique<VehicleSettings>());
}

}  // namespace pkg::vehicle
