/*
 * Turns saved choices and progress into the list and level index to load. The mode matters only
 * for the gas station; other pairings yield an empty optional.
 */
#include "game/gameplay/level_choice.h"

#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_lists.h"
#include "game/gameplay/parking_choice.h"

namespace game {

std::optional<LevelListKind> GasStationList(const std::string& mode) {
    if (mode == kEasy) return LevelListKind::Easy;
    if (mode == kMedium) return LevelListKind::Medium;
    if (mode == kHard) return LevelListKind::Hard;
    return std::nullopt;
}

std::optional<LevelListKind> GamePlayList(engine::Engine& engine) {
    const std::string parking = ParkingType(engine);
    if (parking == kGasStation) return GasStationList(ParkingMode(engine));
    if (parking == kMultiLevelParking) return LevelListKind::Multi;
    return std::nullopt;
}

std::optional<int32_t> LevelToPlay(engine::Engine& engine, GameManagerT20& store, LevelListKind list) {
    const int32_t number = LevelNumberOf(store, list);
    // Only a "next" load adjusts the number; otherwise it is returned as stored.
    if (engine.prefs().GetInt(kNextButtonClickedKey, 0) != 1) return number;
    if (number < 0) return std::nullopt;
    // With 10 levels, 10 wraps to 0 while 9 plays as is.
    if (number == LevelCountOf(store, list)) return 0;
    return number;
}

}  // namespace game
