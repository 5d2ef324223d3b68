#include "game/gameplay/parking_choice.h"

#include "game/gameplay/gameplay_keys.h"

namespace game {

std::string ParkingType(engine::Engine& engine) { return engine.prefs().GetString(kParkingKey); }
std::string ParkingMode(engine::Engine& engine) { return engine.prefs().GetString(kModeKey); }

bool IsGasStation(engine::Engine& engine) { return ParkingType(engine) == kGasStation; }
bool IsMultiLevelParking(engine::Engine& engine) { return ParkingType(engine) == kMultiLevelParking; }
bool ModeIs(engine::Engine& engine, const char* mode) { return ParkingMode(engine) == mode; }

bool TriggersSeeEasyMode(engine::Engine& engine) {
    // Multi-level parking never reads a stale difficulty: its checkpoints count and guide on.
    if (IsMultiLevelParking(engine)) return false;
    return ModeIs(engine, kEasy);
}

}  // namespace game
