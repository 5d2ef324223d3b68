#pragma once
// Every preference key the game's saved state is made of, by name: the game-state document, the
// small values (coins, difficulties, consent answers, one-time flags, hand-overs between scenes)
// and the stored resolution. docs/save-format.md gives each key's type, default, writer and reader.
// A new version of the game keeps exactly these keys (plus the settings' keys) when it migrates a
// store; any other key is removed.

#include <string_view>
#include <vector>

namespace game {

// "CurrentVersion": the running version the store was last brought up to (a string).
inline constexpr const char* kCurrentVersionKey = "CurrentVersion";
// 1 once the terms question counts as answered; chooses the start-up pause.
inline constexpr const char* kTermsShownKey = "TermsShown";
// The terms answer: 1 consent given, 0 refused or never answered.
inline constexpr const char* kUserConsentKey = "userConsent";

// The saved-state keys, in the order docs/save-format.md lists them.
const std::vector<std::string_view>& SavedStateKeys();

}  // namespace game
