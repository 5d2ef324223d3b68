/*
 * Maps a level list kind to the matching number and count in the progress store, so callers need
 * no switch of their own.
 */
#include "game/gameplay/level_lists.h"

namespace game {

// Returns a reference into the store: assigning to the result changes the store's level number.
int32_t& LevelNumberOf(GameManagerT20& store, LevelListKind list) {
    switch (list) {
        case LevelListKind::Easy: return store.levelNo;
        case LevelListKind::Medium: return store.mediumLevelNo;
        case LevelListKind::Hard: return store.hardLevelNo;
        case LevelListKind::Multi: return store.multiLevelNo;
        case LevelListKind::Tricky: return store.trickyLevelNo;
    }
    // Reached only by a value outside the enumerators.
    return store.levelNo;
}

int32_t LevelCountOf(GameManagerT20& store, LevelListKind list) {
    switch (list) {
        case LevelListKind::Easy: return store.GetTotalLevelCount();
        case LevelListKind::Medium: return store.GetTotalMediumLevelCount();
        case LevelListKind::Hard: return store.GetTotalHardLevelCount();
        case LevelListKind::Multi: return store.GetTotalMultiLevelCount();
        case LevelListKind::Tricky: return store.GetTotalTrickyLevelCount();
    }
    return 0;
}

}  // namespace game
