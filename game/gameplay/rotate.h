#pragma once
// Rotate: spins a prop about the world y axis at 100 degrees per second of game time.

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class Rotate : public engine::Component {
public:
    glm::vec3 angle{0.0f};  // world Euler angles, degrees; taken from the object at start

    void Start() override;
    void Update() override;
};

}  // namespace game
