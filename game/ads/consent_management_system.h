#pragma once
// ConsentManagementSystem: runs the consent platform's flow once per install. On the first start
// (and again once the preference store was cleared) it asks the platform to update the consent
// information and, when the platform says a form is needed, to load and show it. Whatever the
// outcome it activates its configured objects, except after a form whose answer still forbids
// advert requests. The stored marker "IsCMPShown" makes later starts skip the platform's flow.
//
// The form takes the input while it is up but nothing waits for it: the objects are activated at
// once on the first start, and game time runs on beneath the form.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "packages/consent/consent_service.h"

namespace game {

class ConsentManagementSystem : public engine::Component {
  public:
    // The preference key: absent until the first consent request, then 1. A stored 0 counts as
    // absent; any value but 0 and 1 skips everything, the objects included.
    static constexpr const char* kShownKey = "IsCMPShown";

    std::vector<engine::Handle<engine::GameObject>> gameObjects;  // what initilize() activates

    void Start() override;

    // Activates every object of gameObjects in order; harmless when called again.
    void initilize();
    // Logs the global time scale, then sets it to 1 (for a scene's button to bind).
    void SetTimeScale();

  private:
    void OnConsentInfoUpdated(const std::optional<pkg::consent::FormError>& consentError);
    pkg::consent::ConsentService* Consent() const;
};

}  // namespace game
