#pragma once
// ServicesInit: asks the remote-services platform to check its dependencies when it starts and,
// once they are available, starts the registered RemoteConfigManager. With the dependencies
// unavailable remote settings stay off for the run (the defaults of the lookups apply).

#include "engine/core/component.h"

namespace game {

class ServicesInit : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game
