/*
 * Turns a "list:index" text into a request and sets the game up to start that level. The store
 * must be open before PrepareLevelStart, which writes the chosen level into it and the matching
 * keys into the preferences. SceneFor names the scene to load for the list.
 */
#include "game/tools/play_request.h"

#include <charconv>
#include <stdexcept>

#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_lists.h"
#include "game/progress/game_manager_t20.h"
#include "game/scenes/progress_store_object.h"

namespace game {

std::optional<PlayRequest> ParsePlayRequest(std::string_view text, std::string* error) {
    const size_t colon = text.find(':');
    // Without a colon the length is npos, so the whole text is the name and the index keeps its 0.
    const std::string_view name = text.substr(0, colon);
    PlayRequest r;
    bool known = false;
    for (LevelListKind k : {LevelListKind::Easy, LevelListKind::Medium, LevelListKind::Hard, LevelListKind::Multi,
                            LevelListKind::Tricky})
        if (ToString(k) == name) {
            r.list = k;
            known = true;
        }
    if (!known) {
        if (error) *error = "unknown level list \"" + std::string(name) + "\" (easy, medium, hard, multi or tricky)";
        return std::nullopt;
    }
    if (colon != std::string_view::npos) {
        const std::string_view number = text.substr(colon + 1);
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), r.index);
        // The end check refuses "3x", and the error code refuses an empty number or one too large
        // for an int. "-1" parses and fails the last test. There is no upper limit here, as the
        // list's length isn't known without the store.
        if (ec != std::errc() || end != number.data() + number.size() || r.index < 0) {
            if (error) *error = "level number \"" + std::string(number) + "\" is not a whole number >= 0";
            return std::nullopt;
        }
    }
    return r;
}

const char* SceneFor(LevelListKind list) {
    return list == LevelListKind::Tricky ? kTrickyParkingScene : kGamePlayScene;
}

void OpenProgressStore(engine::Engine& engine, const GameData& tables) {
    AddProgressStore(engine.persistentScene(), tables);
}

void PrepareLevelStart(engine::Engine& engine, const PlayRequest& request) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    // Checked before any key is written, so a failed call leaves the preferences as they were.
    if (!store) throw std::logic_error("no progress store in the loaded scenes");
    auto& prefs = engine.prefs();
    switch (request.list) {
        case LevelListKind::Easy:
        case LevelListKind::Medium:
        case LevelListKind::Hard:
            // These three share one parking value and differ by the mode key; multi and tricky
            // leave the mode key alone.
            prefs.SetString(kParkingKey, kGasStation);
            prefs.SetString(kModeKey, request.list == LevelListKind::Easy     ? kEasy
                                      : request.list == LevelListKind::Medium ? kMedium
                                                                              : kHard);
            break;
        case LevelListKind::Multi: prefs.SetString(kParkingKey, kMultiLevelParking); break;
        case LevelListKind::Tricky: prefs.SetString(kParkingKey, kTrickyParking); break;
    }
    prefs.SetInt(kNextButtonClickedKey, 0);
    // LevelNumberOf gives a reference, so this assignment changes the store itself. The index
    // isn't checked against the list.
    LevelNumberOf(*store, request.list) = request.index;
}

int CurrentLevelNumber(engine::Engine& engine, LevelListKind list) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    // -1 stands for no store; callers must not use it as an index unchecked.
    return store ? LevelNumberOf(*store, list) : -1;
}

}  // namespace game
