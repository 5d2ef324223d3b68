#pragma once
// TrickyParkingTriggerCheck: the parking spot of a tricky level. The player's car in the spot
// fills the indicator; leaving below 0.6 pauses the fill (the value is kept), from 0.6 on the fill
// runs on to completion.

#include "engine/core/component.h"

namespace game {

class TrickyParkingTriggerCheck : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
};

}  // namespace game
