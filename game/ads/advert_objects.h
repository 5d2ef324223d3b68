#pragma once
// The persistent advert objects a run needs from its first scene on: the facade, the mediated
// manager, the banner controller and the app-open advert manager, set from the advert services'
// settings, added only when the engine has advert services (AdServices); the remote-settings
// manager with its start-up check, when the engine has remote settings; and the consent flow, when
// it has the consent platform. A later scene that adds them again keeps the first persistent ones
// (each newcomer destroys itself).

#include "engine/core/scene.h"

namespace game {

void AddAdvertObjects(engine::Scene& scene);

}  // namespace game
