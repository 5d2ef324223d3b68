#pragma once
// LevelData: the descriptor on the root object of one level. Everything is set in the scene; the
// level controllers read it and the point triggers count checkpoints into it.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/gameplay/weather.h"

namespace game {

class LevelData : public engine::Component {
public:
    engine::Handle<engine::GameObject> StartPoint;  // start pose of the car (tricky parking's reset)
    engine::Handle<engine::GameObject> EndPoint;    // not read
    // The level's own car, placed in the level; it carries the guidance arrow as its child "Arrow".
    engine::Handle<engine::GameObject> LevelVehicle;
    std::string LevelObjectiveStatement;  // typed letter by letter when the level starts
    float LevelTime = 0;                  // not read: the controllers hold the countdown seconds
    Weather weather = Weather::Normal;
    bool isGasFill = false;    // the level has a fuel stop before the parking spot
    int32_t TotalPoints = 0;   // checkpoints to pass before the spot accepts the car (medium, hard)
    int32_t pointCounter = 0;  // checkpoints passed so far
    std::string
        Label;  // the level's list and number as players count ("easy 1"), for the log and banner
    std::string Title;  // its name in the level file
    // The last point of the route the car passed and the one after it: where a reset puts the car.
    engine::Handle<engine::GameObject> LastPassedPoint;
    engine::Handle<engine::GameObject> PointAfterLastPassed;

    // Points the scene's player camera at this level's car.
    void OnEnable() override;
};

}  // namespace game
