#pragma once
// WaterShower: the fuel station's water shower, running exactly while the fuel indicator fills.
// When it stops (refuelling done or broken off) it brightens the linked light, if any.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/gameplay/change_color_intensity.h"

namespace game {

class WaterShower : public engine::Component {
public:
    bool isActive = false;  // the shower (first child of this object) is running
    engine::Handle<ChangeColorIntensity> changeColorIntensity;  // optional

    void Update() override;
};

}  // namespace game
