/*
 * Supplies the one list of saved key names that the store migration consults: a stored key found
 * neither here nor among the caller's kept keys is deleted.
 */
#include "game/progress/preference_keys.h"

namespace game {

const std::vector<std::string_view>& SavedStateKeys() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<std::string_view> keys = {
        "GameState",
        kCurrentVersionKey,
        kTermsShownKey,
        kUserConsentKey,
        "IsCMPShown",
        "FirstTimeAppOpen",
        "Parking",
        "Mode",
        "NextButtonClicked",
        "OpenModeSelection",
        "MediumMode",
        "HardMode",
        "Coins",
        "reward",
        "Reward0",
        "Reward1",
        "Reward2",
        "MLTReward0",
        "MLTReward1",
        "MLTReward2",
        "MLTReward3",
        "MLTReward4",
        "MLTReward5",
        "MLTReward6",
        "MLTReward7",
        "MLTReward8",
        "MLTReward9",
        "Review",
        "Rateus",
        "selectedTruck",
        "ScreenResolutionWidth",
        "ScreenResolutionHeight",
        "OriginalResolutionWidth",
        "OriginalResolutionHeight",
        "GotOriginals",
        "ScreenResolutionCounter",
    };
    return keys;
}

}  // namespace game
