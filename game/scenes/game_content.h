#pragma once
// Everything the scenes are built from, loaded once at start-up: the initial tables, every level of
// the five lists (each file read once; a broken level is kept as its error, so the rest stay
// playable) and the countdown table, plus the game's sounds once an audio system exists.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/gameplay/level_file.h"
#include "game/menus/link_settings.h"
#include "game/progress/game_data.h"

namespace game {

struct GameSounds {
    std::shared_ptr<engine::audio::AudioClip> levelComplete, levelFail, pointCheck, bump, music;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> thunder;
};

struct GameContent {
    std::filesystem::path dir;
    GameData tables;
    std::array<std::vector<LevelSlot>, 5> levels;  // by LevelListKind
    LevelTimes times;
    LinkSettings links;  // links.json
    // Every level or table fault found while loading. The log shows the first few and a count.
    std::vector<std::string> problems;

    const LevelSlot& Slot(LevelListKind list, int index) const;
    int Count(LevelListKind list) const {
        return static_cast<int>(levels[static_cast<size_t>(list)].size());
    }
    // The sounds of this engine's audio system, made the first time it asks and kept by the
    // engine (no clips without audio).
    const GameSounds& Sounds(engine::Engine& engine) const;
};

// Throws (naming the file and field) when the initial tables can't be read, or when a level file
// and its table in them hold different numbers of levels (naming both); level faults are kept per
// level and listed in `problems`.
GameContent LoadGameContent(const std::filesystem::path& contentDir);

}  // namespace game
