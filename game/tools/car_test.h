#pragma once
// The `parking car-test` command: every car of the car table driven through the vehicle package's
// handling measurements on a flat test ground, one line per car, e.g.
//   car 0 Hatch: turning circle 10.4 m; stop from 50 km/h 11.6 m; 0-50 km/h 4.5 s; top speed 161.3 km/h
// The car's four stats set its handling as in the game (pkg::vehicle::FromStats).

#include <ostream>
#include <string>

#include "game/progress/game_data.h"

namespace game {

// The showroom's name of car `index`: "Hatch", "Sedan", "Coupe", "Sport", then "Car <index>".
std::string CarName(int index);

// Prints the line of each car in tables.data.characterModelT20, in table order; returns 0.
int RunCarTest(const GameData& tables, std::ostream& out);

}  // namespace game
