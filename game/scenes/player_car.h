#pragma once
// The cars' scene objects: the level's own car (a CarController with the table car's handling, its
// body and cabin on a leaning child "Shell", four wheels, lights and, where the level guides the
// player, the guidance arrow as its child "Arrow"), and the meshes any car wears (traffic and
// parked cars too).

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/material.h"
#include "game/gameplay/level_file.h"
#include "game/progress/game_data.h"

namespace game {

// Body, cabin and lights under `car` (origin on the ground under the middle of the car); wheels too
// when asked, named WheelFL, WheelFR, WheelRL, WheelRR.
void AddCarBodyMeshes(engine::GameObject& car, glm::vec3 paint, bool withWheels);
// The same wearing `bodyPaint` on body and cabin, shared as it is (no copy).
void AddCarBodyMeshes(engine::GameObject& car, std::shared_ptr<engine::Material> bodyPaint,
                      bool withWheels);
// The four wheels alone, named as above.
void AddCarWheels(engine::GameObject& car);

// `withArrow`: the car carries the guidance arrow (not in tricky parking, which shows no way).
// Its body wears the shared paint of car `record.model` (car_paints.h).
engine::GameObject& BuildPlayerCar(engine::GameObject& levelRoot, const CarRecord& record,
                                   const GameData& tables, bool withArrow);

}  // namespace game
