#pragma once
// GameManagerT20: the progress store. It holds the current level of each of the five lists and the
// car and skin chosen in the showroom (in memory only: they start at 0 in every process), and it is
// the one gateway to the saved tables: read, count, replace, open the next level. Every change is
// written and flushed before the changing call returns. Created with the first scene that holds it,
// it then survives every scene load.
//
// Indices outside a table throw std::out_of_range at the access, before anything is changed.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_cache.h"
#include "game/progress/game_data.h"

namespace game {

class GameManagerT20 : public engine::Component {
public:
    static GameManagerT20* Instance(engine::Engine& engine) { return instance_.Get(engine); }
    static void SetInstance(GameManagerT20* store) { instance_.Set(store); }

    int32_t chapterNo = 0;
    int32_t levelNo = 0;
    int32_t mediumLevelNo = 0;
    int32_t hardLevelNo = 0;
    int32_t trickyLevelNo = 0;
    int32_t multiLevelNo = 0;
    int32_t selectedCharacter = 0;
    int32_t selectedSkin = 0;
    bool isFirstOpen = false;

    void Awake() override;

    // Easy list. Read returns the live record: changing it changes the document in memory.
    LevelModelT20& GetLevel(int32_t level);
    int32_t GetTotalLevelCount();
    void UpdateLevel(int32_t index, const LevelModelT20& level);
    void UnlockNextLevel(int32_t index);

    MediumLevelModelT20& GetMediumLevel(int32_t level);
    int32_t GetTotalMediumLevelCount();
    void UpdateMediumLevel(int32_t index, const MediumLevelModelT20& level);
    void UnlockNextMediumLevel(int32_t index);

    HardLevelModelT20& GetHardLevel(int32_t level);
    int32_t GetTotalHardLevelCount();
    void UpdateHardLevel(int32_t index, const HardLevelModelT20& level);
    void UnlockNextHardLevel(int32_t index);

    TrickyLevelModelT20& GetTrickyLevel(int32_t level);
    int32_t GetTotalTrickyLevelCount();
    void UpdateTrickyLevel(int32_t index, const TrickyLevelModelT20& level);
    void UnlockNextTrickyLevel(int32_t index);

    MultiLevelModelT20& GetMultiLevel(int32_t level);
    int32_t GetTotalMultiLevelCount();
    void UpdateMultiLevel(int32_t index, const MultiLevelModelT20& level);
    void UnlockNextMultiLevel(int32_t index);

    // Cars.
    CharacterModelT20& GetCharacterT20(int32_t index);
    int32_t GetALLCharacterT20Count();
    void UpdateCharacterT20(int32_t index, const CharacterModelT20& robot);

    // Skins of the car `selectedCharacter`.
    int32_t GetAllSkinsCount();
    // True while skin i is locked (despite the name, it answers "locked", not "bought").
    bool GetIfSkinBought(int32_t i);
    // Opens skin `index` with price 0 (its former price is not kept) and saves.
    void UpdateCharacterSkin(int32_t index);

private:
    DataModel& Data();
    // Writes the whole document through the handler; finished before it returns.
    void Save();
    engine::Routine UpdateData();

    template <class R>
    R& Read(std::vector<R> DataModel::*list, int32_t index);
    template <class R>
    void Replace(std::vector<R> DataModel::*list, int32_t index, const R& record);
    template <class R>
    void UnlockNext(std::vector<R> DataModel::*list, int32_t index);

    static engine::InstanceCache<GameManagerT20> instance_;
};

}  // namespace game
