#include "game/scenes/game_content.h"

#include <cmath>

#include "engine/audio/clip_recipe.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/progress/initial_tables.h"

namespace game {

namespace {

const char* TableField(LevelListKind list) {
    switch (list) {
        case LevelListKind::Easy:
            return "data.levelModel";
        case LevelListKind::Medium:
            return "data.mediumLevelModel";
        case LevelListKind::Hard:
            return "data.hardLevelModel";
        case LevelListKind::Multi:
            return "data.multiLevelModel";
        case LevelListKind::Tricky:
            return "data.trickyLevelModel";
    }
    return "data";
}

size_t TableCount(const GameData& t, LevelListKind list) {
    switch (list) {
        case LevelListKind::Easy:
            return t.data.levelModel.size();
        case LevelListKind::Medium:
            return t.data.mediumLevelModel.size();
        case LevelListKind::Hard:
            return t.data.hardLevelModel.size();
        case LevelListKind::Multi:
            return t.data.multiLevelModel.size();
        case LevelListKind::Tricky:
            return t.data.trickyLevelModel.size();
    }
    return 0;
}

// The slots of one list, filled from its file read once. Level i of a list is described by record i
// of its table: a level without a record could never be chosen, a record without a level would
// start a level that isn't there, so a readable file must hold as many levels as the table has
// records (else this throws, naming both). An unreadable file refuses every level of its table.
std::vector<LevelSlot> ListSlots(const std::filesystem::path& file, LevelListKind kind,
                                 const std::filesystem::path& tables, size_t records,
                                 std::vector<std::string>& problems) {
    std::vector<LevelSlot> slots;
    try {
        slots = ReadLevelSlots(file, kind);
    } catch (const LevelFileError& e) {
        problems.push_back(e.what());
        return std::vector<LevelSlot>(records, LevelSlot{std::nullopt, e.what()});
    }
    if (slots.size() != records) {
        throw LevelFileError(file.string() + " has " + std::to_string(slots.size()) +
                             " levels, but " + tables.string() + ": " + TableField(kind) + " has " +
                             std::to_string(records) +
                             " records; the two must list the same levels");
    }
    for (const LevelSlot& slot : slots) {
        if (!slot.plan) problems.push_back(slot.error);
    }
    return slots;
}

// Each problem is one level (or file) that will not start. A long list, such as one bad edit
// repeated through every level of a few files, would bury the log.
void LogProblems(const std::vector<std::string>& problems) {
    constexpr size_t kShown = 5;
    for (size_t i = 0; i < problems.size() && i < kShown; ++i)
        engine::log::Error("levels", problems[i]);
    if (problems.size() > kShown)
        engine::log::Error("levels",
                           "and " + std::to_string(problems.size() - kShown) + " more problems");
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
    content.links = LoadLinkSettings(dir / "links.json");

    const LevelListKind kinds[] = {LevelListKind::Easy, LevelListKind::Medium, LevelListKind::Hard,
                                   LevelListKind::Multi, LevelListKind::Tricky};
    std::vector<LevelList> loaded;
    for (LevelListKind kind : kinds) {
        const auto file = dir / "levels" / (std::string(ToString(kind)) + ".json");
        auto& slots = content.levels[static_cast<size_t>(kind)];
        slots =
            ListSlots(file, kind, tablesFile, TableCount(content.tables, kind), content.problems);
        LevelList list{kind, file, {}};
        for (const LevelSlot& slot : slots) {
            if (slot.plan) list.levels.push_back(*slot.plan);
        }
        loaded.push_back(std::move(list));
    }
    try {
        content.times = LoadLevelTimes(dir / "levels" / "level_times.json");
        CheckLevelTimes(content.times, loaded);
    } catch (const std::exception& e) {
        content.problems.push_back(e.what());
        // Keep the game playable: every index gets at least the time its levels ask for.
        for (const LevelList& list : loaded) {
            auto& times =
                list.kind == LevelListKind::Tricky ? content.times.tricky : content.times.gameplay;
            for (size_t i = 0; i < list.levels.size(); ++i) {
                if (times.size() <= i) times.resize(i + 1, 60);
                times[i] =
                    std::max(times[i], static_cast<int32_t>(std::ceil(list.levels[i].time_s)));
            }
        }
    }
    LogProblems(content.problems);
    return content;
}

namespace {

// The clips made for one engine's audio system, kept by that engine: they go with it. (Kept with
// the content, which outlives engines, a later engine whose audio system was allocated where a
// gone one stood was handed clips its own system never held, and its music stayed silent.)
struct EngineSounds : engine::EngineSystem {
    const engine::audio::AudioEngineSystem* madeFor = nullptr;
    bool made = false;
    GameSounds sounds;
};

GameSounds MakeSounds(engine::audio::AudioEngineSystem* audio) {
    GameSounds s;
    if (!audio) return s;
    namespace synth = engine::audio::synth;
    using engine::audio::RecipeOf;
    // Made on the audio worker in this order: the music plays from the first frame, the rest
    // later. Thunder is made only for a storm (Lightning prepares it).
    s.music = audio->MakeClip(RecipeOf("music", synth::BackgroundMusicScore()));
    s.pointCheck = audio->MakeClip(RecipeOf("point_check", synth::PointChimeScore()));
    s.levelComplete = audio->MakeClip(RecipeOf("level_complete", synth::LevelCompleteScore()));
    s.levelFail = audio->MakeClip(RecipeOf("level_fail", synth::LevelFailScore()));
    s.bump = audio->MakeClip(RecipeOf("bump", synth::BumpScore()));
    for (uint32_t seed : {7u, 19u, 42u}) {
        synth::ThunderParams thunder;
        thunder.seed = seed;
        s.thunder.push_back(audio->MakeClip(RecipeOf("thunder_" + std::to_string(seed), thunder),
                                            engine::audio::ClipLoad::WhenPrepared));
    }
    return s;
}

}  // namespace

const GameSounds& GameContent::Sounds(engine::Engine& engine) const {
    auto* audio = engine.system<engine::audio::AudioEngineSystem>();
    auto* held = engine.system<EngineSounds>();
    if (!held) held = &engine.AddSystem(std::make_unique<EngineSounds>());
    // An audio system added after the first ask (the clips so far were none) gets clips of its own.
    if (!held->made || held->madeFor != audio) {
        held->sounds = MakeSounds(audio);
        held->madeFor = audio;
        held->made = true;
    }
    return held->sounds;
}

}  // namespace game
