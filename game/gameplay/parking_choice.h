#pragma once
// The menu's choice of parking type and difficulty, read afresh from the preference store at every
// test (the menu may change it between scenes; nothing here caches it).

#include <string>

#include "engine/core/engine.h"

namespace game {

// "Parking" and "Mode" as stored ("" when absent).
std::string ParkingType(engine::Engine& engine);
std::string ParkingMode(engine::Engine& engine);

bool IsGasStation(engine::Engine& engine);         // "Parking" is "GasStation"
bool IsMultiLevelParking(engine::Engine& engine);  // "Parking" is "MultiLevelParking"
bool ModeIs(engine::Engine& engine, const char* mode);

// The point triggers' reading of "Mode" being "Easy". The menu does not write "Mode" for
// multi-level parking, so there it still holds the last gas-station choice; the triggers must
// not act on that left-over, and treat multi-level parking as a level that is not easy.
bool TriggersSeeEasyMode(engine::Engine& engine);

}  // namespace game
