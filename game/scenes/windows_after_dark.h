#pragma once
// WindowsAfterDark: lights a building's windows when night falls. Every frame the glow of its
// materials follows the scene's sky: on under a starry sky, off under any other, so by day the
// same windows are plain glass. Levels switch skies as they start; the town on the horizon and a
// shop's front need no telling which level is on.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/material.h"

namespace game {

class WindowsAfterDark : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Material>> windows;  // their emission is switched

    void LateUpdate() override;
};

}  // namespace game
