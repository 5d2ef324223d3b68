#pragma once
// The consent platform's form, drawn by the game as a modal dialog above everything
// (title, a short text, "Consent", "Do not consent" and the privacy-policy link). It lives in the
// engine's kept scene, so a scene load while it is up doesn't take it away. It holds the input
// while shown; game time goes on beneath it.

#include <functional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/popup.h"

namespace pkg::consent {

// Button object names (what --press and tests find).
inline constexpr const char* kConsentButton = "Consent";
inline constexpr const char* kDoNotConsentButton = "DoNotConsent";
inline constexpr const char* kPrivacyPolicyButton = "PrivacyPolicy";

struct ConsentFormCalls {
    std::function<void()> consent;     // "Consent"
    std::function<void()> decline;     // "Do not consent"
    std::function<void()> dismiss;     // Esc or B: closed without an answer
    std::function<void()> openPolicy;  // the link; the form stays up
};

// A hidden form under its own modal layer in the kept scene; Show() opens it.
engine::ui::Popup& BuildConsentForm(engine::Engine& engine, const ConsentFormCalls& calls);

// Clicks the form's button of that name, as a player would; false when it has none.
bool PressFormButton(engine::ui::Popup& form, std::string_view buttonName);

}  // namespace pkg::consent
