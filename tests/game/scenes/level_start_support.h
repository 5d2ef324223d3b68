#pragma once
// A window-less game started on one level, as the command line starts it: the progress store, the
// level chosen, the level's scene, one frame in (its controller has started the level).

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "game/content_paths.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"

namespace game::testing {

inline constexpr double kLevelFrame_s = 1.0 / 30;

// The shipped content, read once per test program.
inline const GameContent& ShippedContent() {
    static const GameContent content = LoadGameContent(DefaultContentDir());
    return content;
}

// `input`: what the game's controls read (none when null).
inline std::unique_ptr<engine::Engine> StartLevel(
    const PlayRequest& request, const engine::input::InputState* input = nullptr) {
    auto engine = MakeHeadlessGame(ShippedContent(), {}, input);
    OpenProgressStore(*engine, ShippedContent().tables);
    PrepareLevelStart(*engine, request);
    engine->LoadSceneNow(SceneFor(request.list));
    engine->Frame(kLevelFrame_s);
    return engine;
}

}  // namespace game::testing
