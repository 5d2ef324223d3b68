/*
 * Binds the shared grid and button templates to five level lists. Each list struct holds only
 * constants and static functions, which the templates call by type, so no list object is ever
 * made. A grid asks Count how many buttons to build, passes each record from Get to its button,
 * and a click goes through Choose to the menu handler with the same zero-based index.
 */
#pragma once
// The five level grids of the menu (level_grid.h): the gas station's easy, medium and hard lists,
// the tricky-parking list and the multi-level list, each a grid component on its screen's panel
// and a button component on its template.

#include "game/menus/level_grid.h"

namespace game {

struct EasyLevels {
    using Record = LevelModelT20;
    // The template's root object must carry the button class of the same list, here
    // LevelButtonHandler; otherwise the grid logs a warning and builds nothing.
    static constexpr const char* kTemplatePath = "UI/Level/LevelTemplate";
    static constexpr const char* kName = "easy";
    // The grid appends the index plus one, so record 0 gets the button "EasyLevel1".
    static constexpr const char* kButtonName = "EasyLevel";
    static int32_t Count(GameManagerT20& store) { return store.GetTotalLevelCount(); }
    // Has to return the store's own record, not a temporary: the button keeps its address in
    // levelModel.
    static Record& Get(GameManagerT20& store, int32_t i) { return store.GetLevel(i); }
    static void Choose(MainUIHandler& menu, int32_t i) { menu.levelSelection_OnLevelSelect(i); }
};

struct MediumLevels {
    using Record = MediumLevelModelT20;
    static constexpr const char* kTemplatePath = "UI/Level/MediumLevelTemplate";
    static constexpr const char* kName = "medium";
    static constexpr const char* kButtonName = "MediumLevel";
    static int32_t Count(GameManagerT20& store) { return store.GetTotalMediumLevelCount(); }
    static Record& Get(GameManagerT20& store, int32_t i) { return store.GetMediumLevel(i); }
    // Takes the zero-based index, so the button named "MediumLevel3" passes 2.
    static void Choose(MainUIHandler& menu, int32_t i) {
        menu.levelSelection_OnMediumLevelSelect(i);
    }
};

struct HardLevels {
    using Record = HardLevelModelT20;
    static constexpr const char* kTemplatePath = "UI/Level/HardLevelTemplate";
    static constexpr const char* kName = "hard";
    static constexpr const char* kButtonName = "HardLevel";
    // Bounds the indices given to Get: a button reads the following record only while its index
    // plus one is below this count.
    static int32_t Count(GameManagerT20& store) { return store.GetTotalHardLevelCount(); }
    static Record& Get(GameManagerT20& store, int32_t i) { return store.GetHardLevel(i); }
    static void Choose(MainUIHandler& menu, int32_t i) { menu.levelSelection_OnHardLevelSelect(i); }
};

struct TrickyLevels {
    using Record = TrickyLevelModelT20;
    static constexpr const char* kTemplatePath = "UI/Level/TrickyLevelTemplate";
    static constexpr const char* kName = "tricky";
    static constexpr const char* kButtonName = "TrickyLevel";
    static int32_t Count(GameManagerT20& store) { return store.GetTotalTrickyLevelCount(); }
    static Record& Get(GameManagerT20& store, int32_t i) { return store.GetTrickyLevel(i); }
    static void Choose(MainUIHandler& menu, int32_t i) { menu.OnTrickyLevelSelect(i); }
};

struct MultiLevels {
    using Record = MultiLevelModelT20;
    static constexpr const char* kTemplatePath = "UI/Level/MultiLevelTemplate";
    static constexpr const char* kName = "multi-level";
    static constexpr const char* kButtonName = "MultiLevel";
    static int32_t Count(GameManagerT20& store) { return store.GetTotalMultiLevelCount(); }
    static Record& Get(GameManagerT20& store, int32_t i) { return store.GetMultiLevel(i); }
    static void Choose(MainUIHandler& menu, int32_t i) { menu.OnMultiLevelSelect(i); }
};

// A separate class per list lets GetComponent tell the buttons apart on a template.
class LevelButtonHandler final : public LevelGridButton<EasyLevels> {};
class MediumLevelButtonHandler final : public LevelGridButton<MediumLevels> {};
class HardLevelButtonHandler final : public LevelGridButton<HardLevels> {};
class TrickyLevelButtonHandler final : public LevelGridButton<TrickyLevels> {};
class MultiLevelButtonHandler final : public LevelGridButton<MultiLevels> {};

// Both arguments must name the same list, since the grid hands that list's records to the button's
// InitailizeButton.
class LevelUIHandler final : public LevelGrid<EasyLevels, LevelButtonHandler> {};
class MediumLevelUIHandler final : public LevelGrid<MediumLevels, MediumLevelButtonHandler> {};
class HardLevelUIHandler final : public LevelGrid<HardLevels, HardLevelButtonHandler> {};
class TrickyLevelUIHandler final : public LevelGrid<TrickyLevels, TrickyLevelButtonHandler> {};
class MultiLevelUIHandler final : public LevelGrid<MultiLevels, MultiLevelButtonHandler> {};

}  // namespace game
