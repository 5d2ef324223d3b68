#pragma once
// The showroom's car models: one object template per car record under "Shop/Characters"
// ("Shop/Characters/car0", "car1", ...), each the car's model wearing its shared body paint
// (car_paints.h) with a MatHandler naming that paint.

#include "engine/core/engine.h"
#include "game/progress/game_data.h"

namespace game {

inline constexpr const char* kShowroomModelFolder = "Shop/Characters";

// Registers the template of every car record that has none yet. False (logged) when a template
// could not be built.
bool RegisterShowroomModels(engine::Engine& engine, const DataModel& tables);

}  // namespace game
