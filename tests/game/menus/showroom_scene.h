#pragma once
// A menu holding only the showroom (its real layout) and the screens it leads to, on an engine
// whose store the test picks: in memory, or a file in a folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "game/menus/car_paints.h"
#include "game/menus/character_selection_t20.h"
#include "game/menus/mat_handler.h"
#include "game/menus/showroom_purchase.h"
#include "game/menus/skin_selection.h"
#include "game/progress/game_manager_t20.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/progress_store_object.h"

namespace game::testing {

// Four cars, car 0 open and the others locked at 2000, 5000 and 9000 coins; five skins each,
// skin 0 open and skin j locked at 250 * j coins.
inline GameData ShowroomTables() {
    GameData tables;
    tables.data.levelModel.resize(5);
    tables.data.mediumLevelModel.resize(5);
    tables.data.hardLevelModel.resize(1);
    tables.data.trickyLevelModel.resize(1);
    tables.data.multiLevelModel.resize(1);
    const int prices[] = {0, 2000, 5000, 9000};
    for (int car = 0; car < 4; ++car) {
        CharacterModelT20 record;
        record.isLocked = car > 0;
        record.price = prices[car];
        record.health = 0.1f * static_cast<float>(car + 1);
        record.stamina = 0.2f + 0.1f * static_cast<float>(car);
        record.healthRecovery = 0.3f + 0.1f * static_cast<float>(car);
        record.staminaRecovery = 0.4f + 0.1f * static_cast<float>(car);
        tables.data.characterModelT20.push_back(record);
        CharacterSkinT20Model skins;
        for (int skin = 0; skin < 5; ++skin) skins.skinModel.push_back({skin > 0, 250 * skin});
        tables.data.characterSkinT20.push_back(skins);
    }
    return tables;
}

struct ShowroomMenu {
    // `stored` are the tables the progress store starts from; the showroom's content uses
    // ShowroomTables() (its models and textures).
    explicit ShowroomMenu(std::unique_ptr<engine::PrefsStore> prefs = nullptr,
                          GameData stored = ShowroomTables())
        : engine({}, prefs ? std::move(prefs) : engine::PrefsStore::OpenInMemory()) {
        content.tables = ShowroomTables();
        engine.AddSceneToBuild("MainMenu", [this, stored](engine::Scene& scene) {
            AddProgressStore(scene, stored);
            engine::GameObject& canvasObject = scene.CreateObject("Canvas");
            canvasObject.AddComponent<engine::ui::UiRect>().Stretch();
            canvasObject.AddComponent<engine::ui::Canvas>();
            menu = &scene.CreateObject("MainUIHandler").AddComponent<MainUIHandler>();
            MenuLayout layout{scene, canvasObject, *menu, content, {}};
            layout.AddScreen(UIScreens::MAIN_MENU, "MainMenuPanel");
            layout.AddScreen(UIScreens::LEVEL_SELECTION, "LevelSelectionPanel");
            AddShowroomScreens(layout);
        });
        engine.LoadSceneNow("MainMenu");
        engine.Frame(1.0 / 60);
        cars = Find<CharacterSelectionT20>();
        skins = Find<SkinSelection>();
        purchase = Find<ShowroomPurchase>();
    }

    template <class T>
    T* Find() {
        for (auto& root : engine.activeScene()->roots())
            for (T* found : root->template GetComponentsInChildren<T>(true)) return found;
        return nullptr;
    }
    GameManagerT20& store() { return *GameManagerT20::Instance(engine); }
    void OpenCars() { menu->TurnOnUI(UIScreens::CharacterSelection); }
    // The car screen's select on car `car` (opened first when locked), leading to its skin screen.
    void OpenSkinsOf(int32_t car) {
        OpenCars();
        cars->currentCharacter = car;
        cars->TurnOnCharacterAccordingly();
        cars->OnSelect();
    }
    engine::Material& PaintOf(int32_t car) { return *CarPaints::Of(engine).BodyMaterial(car); }
    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.Get() && object->activeSelf();
    }

    engine::Engine engine;
    GameContent content;
    MainUIHandler* menu = nullptr;
    CharacterSelectionT20* cars = nullptr;
    SkinSelection* skins = nullptr;
    ShowroomPurchase* purchase = nullptr;
};

}  // namespace game::testing
