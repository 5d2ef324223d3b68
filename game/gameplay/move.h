#pragma once
// Move: swings a prop along the world z axis between min and max (absolute coordinates, not
// relative to its start), z = min + |(max - min) sin(1.5 t)| with t the game time, updated in steps
// `speed` times per second (the first frame past each 1/speed s).

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class Move : public engine::Component {
public:
    glm::vec3 pos{0.0f};  // world position at start; x and y stay there
    float speed = 10;     // position steps per second
    float min = -15;      // world z, metres
    float max = 15;
    float waitTime = 0;    // seconds between steps, 1 / speed
    float timer = 0;       // seconds until the next step
    float addedSpeed = 0;  // the last offset above min, metres

    void Start() override;
    void Update() override;
};

}  // namespace game
