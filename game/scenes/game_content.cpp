#include "game/scenes/game_content.h"

#include <cmath>

#include "engine/audio/clip_synth.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/progress/initial_tables.h"

namespace game {

namespace {

const char* TableField(LevelListKind list) {
    switch (list) {
        case LevelListKind::Easy: return "data.levelModel";
        case LevelListKind::Medium: return "data.mediumLevelModel";
        case LevelListKind::Hard: return "data.hardLevelModel";
        case LevelListKind::Multi: return "data.multiLevelModel";
        case LevelListKind::Tricky: return "data.trickyLevelModel";
    }
    return "data";
}

// Level i of a list is described by record i of its table: a level without a record could never be
// chosen, a record without a level would start a level that isn't there.
void CheckCountsAgree(const std::filesystem::path& levels, const std::filesystem::path& tables, LevelListKind list,
                      size_t records) {
    size_t count = 0;
    try {
        count = CountLevels(levels);
    } catch (const LevelFileError&) {
        return;  // unreadable: every level of it is refused below, naming the fault
    }
    if (count == records) return;
    throw LevelFileError(levels.string() + " has " + std::to_string(count) + " levels, but " + tables.string() + ": " +
                         TableField(list) + " has " + std::to_string(records) +
                         " records; the two must list the same levels");
}

size_t TableCount(const GameData& t, LevelListKind list) {
    switch (list) {
        case LevelListKind::Easy: return t.data.levelModel.size();
        case LevelListKind::Medium: return t.data.mediumLevelModel.size();
        case LevelListKind::Hard: return t.data.hardLevelModel.size();
        case LevelListKind::Multi: return t.data.multiLevelModel.size();
        case LevelListKind::Tricky: return t.data.trickyLevelModel.size();
    }
    return 0;
}

}  // namespace

const LevelSlot& GameContent::Slot(LevelListKind list, int index) const {
    return levels[static_cast<size_t>(list)].at(static_cast<size_t>(index));
}

GameContent LoadGameContent(const std::filesystem::path& dir) {
    GameContent content;
    content.dir = dir;
    const auto tablesFile = dir / "progress" / "initial_game_state.json";
    content.tables = LoadInitialTables(tablesFile);

    const LevelListKind kinds[] = {LevelListKind::Easy, LevelListKind::Medium, LevelListKind::Hard,
                                   LevelListKind::Multi, LevelListKind::Tricky};
    std::vector<LevelList> loaded;
    for (LevelListKind kind : kinds) {
        const auto file = dir / "levels" / (std::string(ToString(kind)) + ".json");
        LevelList list{kind, file, {}};
        auto& slots = content.levels[static_cast<size_t>(kind)];
        CheckCountsAgree(file, tablesFile, kind, TableCount(content.tables, kind));
        // As many levels as the saved tables describe: level i of a list is described by record i.
        for (size_t i = 0; i < TableCount(content.tables, kind); ++i) {
            LevelSlot slot;
            try {
                slot.plan = LoadLevel(file, i);
                list.levels.push_back(*slot.plan);
            } catch (const std::exception& e) {
                slot.error = e.what();
                content.problems.push_back(slot.error);
                engine::log::Error("levels", slot.error + " (this level will not start)");
            }
            slots.push_back(std::move(slot));
        }
        loaded.push_back(std::move(list));
    }
    try {
        content.times = LoadLevelTimes(dir / "levels" / "level_times.json");
        CheckLevelTimes(content.times, loaded);
    } catch (const std::exception& e) {
        content.problems.push_back(e.what());
        engine::log::Error("levels", e.what());
        // Keep the game playable: every index gets at least the time its levels ask for.
        for (const LevelList& list : loaded) {
            auto& times = list.kind == LevelListKind::Tricky ? content.times.tricky : content.times.gameplay;
            for (size_t i = 0; i < list.levels.size(); ++i) {
                if (times.size() <= i) times.resize(i + 1, 60);
                times[i] = std::max(times[i], static_cast<int32_t>(std::ceil(list.levels[i].time_s)));
            }
        }
    }
    return content;
}

const GameSounds& GameContent::Sounds(engine::Engine& engine) const {
    auto* audio = engine.system<engine::audio::AudioEngineSystem>();
    auto it = sounds_.find(audio);
    if (it != sounds_.end()) return it->second;
    GameSounds s;
    if (audio) {
        namespace synth = engine::audio::synth;
        s.levelComplete = audio->MakeClip(synth::LevelCompleteJingle(), "level_complete");
        s.levelFail = audio->MakeClip(synth::LevelFailJingle(), "level_fail");
        s.pointCheck = audio->MakeClip(synth::PointChime(), "point_check");
        s.music = audio->MakeClip(synth::BackgroundMusic(), "music");
        for (uint32_t seed : {7u, 19u, 42u}) s.thunder.push_back(audio->MakeClip(synth::ThunderRumble(seed), "thunder"));
    }
    return sounds_.emplace(audio, std::move(s)).first->second;
}

}  // namespace game
