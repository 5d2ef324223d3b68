#pragma once
// GearSelector: the on-screen gear control (D / N / R). A press on one of its buttons selects that
// gear: the selected button is lit, the others dimmed, and `onSelect` tells the car. Drive is lit
// until the player picks another gear.

#include <array>
#include <functional>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "packages/vehicle/gearbox.h"

namespace game {

class GearSelector : public engine::Component {
public:
    // Indexed by Gear (Drive, Neutral, Reverse).
    std::array<engine::Handle<engine::ui::Image>, 3> buttons;
    glm::vec4 litColor{0.96f, 0.62f, 0.12f, 0.95f};
    glm::vec4 dimColor{0.1f, 0.14f, 0.2f, 0.8f};
    std::function<void(pkg::vehicle::Gear)> onSelect;

    void Select(pkg::vehicle::Gear gear);
    pkg::vehicle::Gear selected() const { return selected_; }

    void OnEnable() override;

private:
    void Light();
    pkg::vehicle::Gear selected_ = pkg::vehicle::Gear::Drive;
};

}  // namespace game
