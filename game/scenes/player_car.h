#pragma once
// The cars' scene objects: the level's own car (a CarController with its model's handling and the
// table car's stats, its body on a leaning child "Shell", four wheels, lamps and, where the level
// guides the player, the guidance arrow as its child "Arrow"), and the model any car wears (traffic
// and parked cars too).

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/material.h"
#include "game/gameplay/level_file.h"
#include "game/progress/game_data.h"
#include "packages/vehicle/car_model.h"

namespace game {

// Car model `model` (0 Hatch, 1 Sedan, 2 Coupe, 3 Sport) on `car`, painted with `paint` (shared, so
// the showroom's paint shows on the level's car); see pkg::vehicle::AddCarModel for the children.
pkg::vehicle::CarModelObjects AddCarModel(
    engine::GameObject& car, int model, std::shared_ptr<engine::Material> paint,
    engine::GameObject* bodyParent = nullptr,
    pkg::vehicle::CarMotion motion = pkg::vehicle::CarMotion::Moving);

// `withArrow`: the car carries the guidance arrow (not in tricky parking, which shows no way).
// Its body wears the shared paint of car `record.model` (car_paints.h).
engine::GameObject& BuildPlayerCar(engine::GameObject& levelRoot, const CarRecord& record,
                                   const GameData& tables, bool withArrow);

// Switches every car's lamps under `root` for a dark scene (night, rain, a garage): head lamps,
// tail lamps and a rim light on the paint, so no car is lost against the ground.
void SetCarLampsForLowLight(engine::GameObject& root, bool lowLight);

}  // namespace game
