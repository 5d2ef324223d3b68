#pragma once
// Fitting a stored game-state document to the game's tables. Used at every load (a stored list
// shorter or longer than the game's, records whose fields changed) and when a new version of the
// game migrates its store: the game's tables decide the records, the player keeps what he opened.

#include <string>
#include <vector>

#include "game/progress/game_data.h"

namespace game {

struct TableMerge {
    GameData merged;
    // One line per table the stored document didn't fit, e.g. "data.levelModel: 1 stored
    // records, 10 in the game's tables"; empty exactly when `merged` equals the stored document.
    std::vector<std::string> changes;
};

// Every list (the five level lists, the cars, each car's skins) takes its records, their count and
// order and every field but the lock from `tables`. For each index present in both, a level, car
// or skin open in `stored` stays open, and an open skin stored at price 0 (bought) keeps price 0.
// Records only in `tables` keep their state there; records only in `stored` are dropped. Pure.
TableMerge MergeStoredIntoTables(const GameData& stored, const GameData& tables);

}  // namespace game
