#pragma once
// The persistent advert objects a run needs from its first scene on: the facade, the mediated
// manager, the banner controller and the app-open advert manager, set from the advert services'
// settings. Added only when the engine has advert services (AdServices); a later scene that adds
// them again keeps the first ones (each newcomer destroys itself).

#include "engine/core/scene.h"

namespace game {

void AddAdvertObjects(engine::Scene& scene);

}  // namespace game
