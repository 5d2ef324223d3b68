#pragma once
// ConsentSettings: how the simulated consent platform behaves on this machine, from the "consent"
// section of the services settings file (docs/services.md).

#include <string>

#include "engine/json/json_field.h"

namespace pkg::consent {

struct ConsentSettings {
    // Whether the player's region asks for a consent form before personalised adverts.
    bool formRequired = true;
    // Chance, 0..1, that an information update or a form load fails.
    double failureRate = 0;
    // How long an information update or a form load takes, drawn from [min, max] seconds of
    // unscaled time.
    double minLatency_s = 0.2;
    double maxLatency_s = 0.6;
    // The address the form's privacy-policy link opens: a web address, or "file:" and a path from
    // the game's folder (the shipped page).
    std::string privacyPolicyUrl = "file:docs/privacy.html";
};

// Reads the section; throws engine::json::Error naming the file and the member path.
ConsentSettings ParseConsentSettings(const engine::json::JsonField& section);

}  // namespace pkg::consent
