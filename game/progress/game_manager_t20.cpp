/*
 * Reads, replaces and unlocks records in the tables GameDataHandler holds, and starts a save after
 * each change made here. The level and car methods are thin forms of Read, Replace and UnlockNext,
 * which take the list as a pointer to a DataModel member. Skins are nested one level deeper, so
 * their methods first pick the car by selectedCharacter. No table is cached: every access looks
 * the handler up again and throws when there is none.
 */
#include "game/progress/game_manager_t20.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "game/progress/game_data_handler.h"

namespace game {

engine::InstanceCache<GameManagerT20> GameManagerT20::instance_;

void GameManagerT20::Awake() {
    isFirstOpen = true;
    // Normally finds itself; a later scene's own store finds the survivor and marks it again.
    if (GameManagerT20* store = Instance(engine())) engine().DontDestroyOnLoad(store->gameObject().root());
}

// The reference points into the handler's own document. Don't keep it or a record from it across
// frames: loading a stored document replaces the lists as a whole.
DataModel& GameManagerT20::Data() {
    GameDataHandler* handler = GameDataHandler::Instance(engine());
    if (!handler) throw engine::NullReference("no GameDataHandler in the loaded scenes");
    return handler->gameData.data;
}

// Returns the live record, not a copy, so writing through it changes the table at once but saves
// nothing.
template <class R>
R& GameManagerT20::Read(std::vector<R> DataModel::*list, int32_t index) {
    std::vector<R>& records = Data().*list;
    // The sign is tested before the cast, which would turn -1 into a huge number. An empty table
    // rejects even index 0.
    if (index < 0 || static_cast<size_t>(index) >= records.size())
        throw std::out_of_range("index " + std::to_string(index) + " outside a table of " +
                                std::to_string(records.size()));
    return records[static_cast<size_t>(index)];
}

// Read checks the index before the assignment, so a bad one throws with the table unchanged and no
// save started.
template <class R>
void GameManagerT20::Replace(std::vector<R> DataModel::*list, int32_t index, const R& record) {
    const R copy = record;  // the argument may be the very record being replaced
    Read(list, index) = copy;
    Save();
}

// Opens the record after index in the same list, if the finished one allows it. The caller must
// keep the last level away from here while its flag is set: in a list of 5, index 4 asks for
// record 5 and throws.
template <class R>
void GameManagerT20::UnlockNext(std::vector<R> DataModel::*list, int32_t index) {
    if (!Read(list, index).unlockNextOnSucces) return;
    // Worked on as a copy so that the change goes in through Replace, which also saves it. A level
    // that is already open is written and saved again.
    R next = Read(list, index + 1);
    next.locked = false;
    Replace(list, index + 1, next);
}

void GameManagerT20::Save() { StartRoutine(UpdateData()); }

engine::Routine GameManagerT20::UpdateData() {
    GameDataHandler* handler = GameDataHandler::Instance(engine());
    if (!handler) throw engine::NullReference("no GameDataHandler in the loaded scenes");
    // The save runs as the handler's routine, and this one ends only after it has finished.
    co_await handler->StartRoutine(handler->UpdateSave());
}

LevelModelT20& GameManagerT20::GetLevel(int32_t level) { return Read(&DataModel::levelModel, level); }
int32_t GameManagerT20::GetTotalLevelCount() { return static_cast<int32_t>(Data().levelModel.size()); }
// Takes the whole record, so a caller changing one field starts from what GetLevel returned;
// fields left at their defaults would overwrite the stored ones.
void GameManagerT20::UpdateLevel(int32_t index, const LevelModelT20& level) {
    Replace(&DataModel::levelModel, index, level);
}
void GameManagerT20::UnlockNextLevel(int32_t index) { UnlockNext(&DataModel::levelModel, index); }

MediumLevelModelT20& GameManagerT20::GetMediumLevel(int32_t level) {
    return Read(&DataModel::mediumLevelModel, level);
}
int32_t GameManagerT20::GetTotalMediumLevelCount() {
    return static_cast<int32_t>(Data().mediumLevelModel.size());
}
void GameManagerT20::UpdateMediumLevel(int32_t index, const MediumLevelModelT20& level) {
    Replace(&DataModel::mediumLevelModel, index, level);
}
void GameManagerT20::UnlockNextMediumLevel(int32_t index) { UnlockNext(&DataModel::mediumLevelModel, index); }

HardLevelModelT20& GameManagerT20::GetHardLevel(int32_t level) { return Read(&DataModel::hardLevelModel, level); }
int32_t GameManagerT20::GetTotalHardLevelCount() { return static_cast<int32_t>(Data().hardLevelModel.size()); }
void GameManagerT20::UpdateHardLevel(int32_t index, const HardLevelModelT20& level) {
    Replace(&DataModel::hardLevelModel, index, level);
}
void GameManagerT20::UnlockNextHardLevel(int32_t index) { UnlockNext(&DataModel::hardLevelModel, index); }

TrickyLevelModelT20& GameManagerT20::GetTrickyLevel(int32_t level) {
    return Read(&DataModel::trickyLevelModel, level);
}
int32_t GameManagerT20::GetTotalTrickyLevelCount() {
    return static_cast<int32_t>(Data().trickyLevelModel.size());
}
void GameManagerT20::UpdateTrickyLevel(int32_t index, const TrickyLevelModelT20& level) {
    Replace(&DataModel::trickyLevelModel, index, level);
}
void GameManagerT20::UnlockNextTrickyLevel(int32_t index) { UnlockNext(&DataModel::trickyLevelModel, index); }

MultiLevelModelT20& GameManagerT20::GetMultiLevel(int32_t level) { return Read(&DataModel::multiLevelModel, level); }
int32_t GameManagerT20::GetTotalMultiLevelCount() { return static_cast<int32_t>(Data().multiLevelModel.size()); }
void GameManagerT20::UpdateMultiLevel(int32_t index, const MultiLevelModelT20& level) {
    Replace(&DataModel::multiLevelModel, index, level);
}
void GameManagerT20::UnlockNextMultiLevel(int32_t index) { UnlockNext(&DataModel::multiLevelModel, index); }

// The index is the car's place in the showroom, the same number that selects its entry in
// characterSkinT20.
CharacterModelT20& GameManagerT20::GetCharacterT20(int32_t index) {
    return Read(&DataModel::characterModelT20, index);
}
int32_t GameManagerT20::GetALLCharacterT20Count() {
    return static_cast<int32_t>(Data().characterModelT20.size());
}
void GameManagerT20::UpdateCharacterT20(int32_t index, const CharacterModelT20& robot) {
    Replace(&DataModel::characterModelT20, index, robot);
}

// Counts the skins of the selected car alone, and throws when selectedCharacter has no entry in
// the skin table.
int32_t GameManagerT20::GetAllSkinsCount() {
    return static_cast<int32_t>(Read(&DataModel::characterSkinT20, selectedCharacter).skinModel.size());
}

// Returns the stored lock flag as it is: true means the skin is still locked.
bool GameManagerT20::GetIfSkinBought(int32_t i) {
    auto& skins = Read(&DataModel::characterSkinT20, selectedCharacter).skinModel;
    // A negative index is replaced by the list's size, which at() always rejects, so it throws
    // out_of_range like one that is too large.
    return skins.at(static_cast<size_t>(i < 0 ? skins.size() : static_cast<size_t>(i))).isLocked;
}

// Unlocks one skin of the selected car and clears its price. It takes no coins itself.
void GameManagerT20::UpdateCharacterSkin(int32_t index) {
    auto& skins = Read(&DataModel::characterSkinT20, selectedCharacter).skinModel;
    CharacterModel& skin = skins.at(static_cast<size_t>(index < 0 ? skins.size() : static_cast<size_t>(index)));
    skin = CharacterModel{};
    skin.isLocked = false;
    skin.price = 0;
    // Needed here because the record was changed in place, without Replace and the save it brings.
    Save();
}

}  // namespace game
