#pragma once
// The two scenes a run opens with, build indices 0 and 1: the start-up scene "Startup" (the
// persistent advert objects, ServicesInit, the consent flow, the low-memory watch and
// UserConsentManager over the backdrop, with the hidden terms panel) and the splash scene "Splash"
// (the backdrop, the status line and its progress bar). Neither holds the game-state document or
// the progress store: the menu and the gameplay scenes build their own.

#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/scenes/game_content.h"

namespace game {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kSplashScene = "Splash";

struct StartupSceneOptions {
    bool skipIntro =
        false;  // every pause and status-line wait 0 s (tests, benchmarks, --skip-intro)
};

// Must be the first two scenes of the build list (the start-up scene loads index + 1).
void AddStartupScenes(engine::Engine& engine, const GameContent& content,
                      const StartupSceneOptions& options);

// The keys besides the saved-state keys that a migration keeps: the settings.
std::vector<std::string_view> MigrationKeptKeys();

}  // namespace game
