#pragma once
// LowMemory: on a device with 1 GB of memory or less, shrinks the render resolution to 85 % of the
// current size each time the system reports low memory. It survives scene loads.

#include "engine/core/component.h"

namespace game {

class LowMemory : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};

}  // namespace game
