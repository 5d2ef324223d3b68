/*
 * Builds a new document from the game's tables and carries over from the stored one only what the
 * player has opened. The KeepOpen overloads settle a single record, MergeList applies them index
 * by index, and MergeSkinLists runs MergeList once per car. They append to one shared change list,
 * so its lines follow the order of the calls in MergeStoredIntoTables. Neither input is modified.
 */
#include "game/progress/table_merge.h"

#include <algorithm>

namespace game {
namespace {

// Locked only when both sides are locked. A level that the tables now open is therefore open even
// if the store still has it locked. The level record types share this overload through
// LevelModelFields.
void KeepOpen(LevelModelFields& merged, const LevelModelFields& stored) {
    merged.locked = merged.locked && stored.locked;
}

void KeepOpen(CharacterModelT20& merged, const CharacterModelT20& stored) {
    merged.isLocked = merged.isLocked && stored.isLocked;
}

// A skin locked in the store takes lock and price from the tables. For an open one only price 0
// carries over: stored open at 500 with 700 in the tables, it ends open at 700.
void KeepOpen(CharacterModel& merged, const CharacterModel& stored) {
    if (stored.isLocked) return;
    merged.isLocked = false;
    if (stored.price == 0) merged.price = 0;
}

std::string Counted(size_t count, const char* what) {
    return std::to_string(count) + " " + what;
}

template <class Record>
std::vector<Record> MergeList(const std::vector<Record>& stored, const std::vector<Record>& tables,
                              const std::string& name, std::vector<std::string>& changes) {
    // Starting from a copy of the tables gives records beyond the stored list their initial state
    // and drops surplus stored ones.
    std::vector<Record> merged = tables;
    const size_t common = std::min(stored.size(), tables.size());
    size_t refitted = 0;
    for (size_t i = 0; i < common; ++i) {
        KeepOpen(merged[i], stored[i]);
        // Compared after KeepOpen, so a lock that the player had already opened doesn't count as a
        // change. The comparison adds 0 or 1.
        refitted += !(merged[i] == stored[i]);
    }
    // A difference in length is reported instead of the refitted count. With 1 stored record and
    // 10 in the tables, index 0 is merged, 1 to 9 come from the tables, and the line names only
    // the two sizes.
    if (stored.size() != tables.size()) {
        changes.push_back(name + ": " + Counted(stored.size(), "stored records, ") +
                          Counted(tables.size(), "in the game's tables"));
    } else if (refitted > 0) {
        changes.push_back(name + ": " + Counted(refitted, "records take the game's fields"));
    }
    return merged;
}

std::vector<CharacterSkinT20Model> MergeSkinLists(const std::vector<CharacterSkinT20Model>& stored,
                                                  const std::vector<CharacterSkinT20Model>& tables,
                                                  std::vector<std::string>& changes) {
    std::vector<CharacterSkinT20Model> merged = tables;
    // Cars are paired by index up to the shorter list; a car found only in the tables keeps the
    // skins copied above.
    for (size_t car = 0; car < std::min(stored.size(), tables.size()); ++car) {
        const std::string name = "data.characterSkinT20[" + std::to_string(car) + "].skinModel";
        merged[car].skinModel =
            MergeList(stored[car].skinModel, tables[car].skinModel, name, changes);
    }
    if (stored.size() != tables.size()) {
        changes.push_back(
            "data.characterSkinT20: " + Counted(stored.size(), "stored skin lists, ") +
            Counted(tables.size(), "in the game's tables"));
    }
    return merged;
}

}  // namespace

TableMerge MergeStoredIntoTables(const GameData& stored, const GameData& tables) {
    TableMerge result;
    std::vector<std::string>& changes = result.changes;
    const DataModel& s = stored.data;
    const DataModel& t = tables.data;
    DataModel& m = result.merged.data;
    m.levelModel = MergeList(s.levelModel, t.levelModel, "data.levelModel", changes);
    m.mediumLevelModel =
        MergeList(s.mediumLevelModel, t.mediumLevelModel, "data.mediumLevelModel", changes);
    m.hardLevelModel =
        MergeList(s.hardLevelModel, t.hardLevelModel, "data.hardLevelModel", changes);
    m.trickyLevelModel =
        MergeList(s.trickyLevelModel, t.trickyLevelModel, "data.trickyLevelModel", changes);
    m.multiLevelModel =
        MergeList(s.multiLevelModel, t.multiLevelModel, "data.multiLevelModel", changes);
    m.characterModelT20 =
        MergeList(s.characterModelT20, t.characterModelT20, "data.characterModelT20", changes);
    m.characterSkinT20 = MergeSkinLists(s.characterSkinT20, t.characterSkinT20, changes);
    return result;
}

}  // namespace game
