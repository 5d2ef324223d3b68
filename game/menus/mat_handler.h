#pragma once
// MatHandler: sits on each showroom car model and names the model's body material, the one the
// skin screen puts the paint texture on. A data holder: copies of the model share the material.

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/material.h"

namespace game {

class MatHandler : public engine::Component {
  public:
    std::vector<glm::vec4> colors;  // carried, not read
    std::shared_ptr<engine::Material> MyMaterials;
};

}  // namespace game
