/*
 * Explains why a level can't be started, or returns an empty string when it can. LevelLockReason
 * asks first whether the whole difficulty is closed, then whether the level itself is locked,
 * reading the flags from the progress store and the mode keys from the preferences.
 */
#include "game/tools/level_locks.h"

#include "game/gameplay/gameplay_keys.h"

namespace game {
namespace {

// The level index whose opening opens the next difficulty (the grids' fifth button).
constexpr int kGateLevel = 4;

bool Locked(GameManagerT20& store, LevelListKind list, int index) {
    switch (list) {
        case LevelListKind::Easy:
            return store.GetLevel(index).locked;
        case LevelListKind::Medium:
            return store.GetMediumLevel(index).locked;
        case LevelListKind::Hard:
            return store.GetHardLevel(index).locked;
        case LevelListKind::Multi:
            return store.GetMultiLevel(index).locked;
        case LevelListKind::Tricky:
            return store.GetTrickyLevel(index).locked;
    }
    // A value outside the enumerators counts as locked.
    return true;
}

std::string Named(LevelListKind list, int index) {
    return std::string(ToString(list)) + ":" + std::to_string(index);
}

// Empty when the difficulty of `list` is open (every list but medium and hard always is).
std::string DifficultyClosedReason(GameManagerT20& store, const engine::PrefsStore& prefs,
                                   LevelListKind list) {
    if (list != LevelListKind::Medium && list != LevelListKind::Hard) return {};
    const bool medium = list == LevelListKind::Medium;
    const LevelListKind below = medium ? LevelListKind::Easy : LevelListKind::Medium;
    const char* key = medium ? kMediumModeKey : kHardModeKey;
    // Either condition is enough. For medium the gate is easy:4, so with that locked and the key
    // not 1 the message says to complete easy:3.
    if (!Locked(store, below, kGateLevel) || prefs.GetInt(key, 0) == 1) return {};
    return "the " + std::string(ToString(list)) + " levels are closed: they open when " +
           Named(below, kGateLevel) + " is open (complete " + Named(below, kGateLevel - 1) + ")";
}

}  // namespace

std::string LevelLockReason(GameManagerT20& store, const engine::PrefsStore& prefs,
                            const PlayRequest& request) {
    // The difficulty goes first: in a closed one, naming the level before this one would send the
    // player to a level that is closed too.
    if (std::string closed = DifficultyClosedReason(store, prefs, request.list); !closed.empty())
        return closed;
    if (!Locked(store, request.list, request.index)) return {};
    // The first level has none before it; the general message would name index -1.
    if (request.index == 0) return Named(request.list, 0) + " is locked in the saved tables";
    return Named(request.list, request.index) + " is locked: complete " +
           Named(request.list, request.index - 1) + " to open it";
}

}  // namespace game
