/*
 * Runs the skin screen around two values: the dressed car, read from the progress store on
 * enabling, and currentSkin, which the buttons move. A change of skin goes through TurnSkinPanel,
 * which paints the car's shared material and then refreshes the buttons and labels. Since painting
 * changes the material itself, a preview outlasts the screen unless OnDisable undoes it.
 */
#include "game/menus/skin_selection.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/render/image.h"
#include "game/menus/car_paints.h"
#include "game/menus/main_ui_handler.h"
#include "game/menus/mat_handler.h"
#include "game/menus/skin_textures.h"
#include "game/progress/game_data_handler.h"
#include "game/progress/game_manager_t20.h"

namespace game {
namespace {

GameManagerT20& Store(engine::Engine& engine) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    if (!store) throw engine::NullReference("no GameManagerT20 in the loaded scenes");
    return *store;
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The material's emission switch stands for the "_EMISSION" keyword, its emission map for the
// "_EmissionMap" texture property.
bool EmissionKeywordEnabled(const engine::Material& material) {
    return material.emissionEnabled;
}

}  // namespace

void SkinSelection::OnEnable() {
    // The models belong to the car screen's list; without that screen, obj keeps the handles it
    // already has.
    if (CharacterSelectionT20* cars = characterSelectionT20.Get()) obj = cars->characters;
    currentSkin = 0;
    // All are hidden first so that only the selected car is left showing, whichever was on display
    // before.
    for (const auto& model : obj) Show(model, false);
    currentCharactr = Store(engine()).selectedCharacter;
    if (currentCharactr >= 0 && static_cast<size_t>(currentCharactr) < obj.size())
        Show(obj[static_cast<size_t>(currentCharactr)], true);
    TurnSkinPanel(currentSkin);
}

void SkinSelection::OnDisable() {
    for (const auto& model : obj) Show(model, false);
    GameManagerT20* store = GameManagerT20::Instance(engine());
    // Asks for the store without throwing, so the screen can also be disabled when no store is
    // present. The models are already hidden by then.
    if (!store || currentSkin < 0 || currentSkin >= store->GetAllSkinsCount()) return;
    // True means the skin is still locked, so the preview is replaced by the skin remembered for
    // this car.
    if (store->GetIfSkinBought(currentSkin))
        Paint(CarPaints::Of(engine()).SelectedSkin(currentCharactr));
}

void SkinSelection::NextButton() {
    // With five skins, 4 is followed by 0; PreviousButton goes from 0 to 4.
    currentSkin = currentSkin < Store(engine()).GetAllSkinsCount() - 1 ? currentSkin + 1 : 0;
    TurnSkinPanel(currentSkin);
    UpdateUI();
}

void SkinSelection::PreviousButton() {
    currentSkin = currentSkin <= 0 ? Store(engine()).GetAllSkinsCount() - 1 : currentSkin - 1;
    TurnSkinPanel(currentSkin);
    UpdateUI();
}

void SkinSelection::ChangeColorWithButtons(int32_t color) {
    // The index is taken as given; UpdateUI looks it up with at(), which throws if it is past the
    // end of the car's skins.
    currentSkin = color;
    TurnSkinPanel(currentSkin);
    UpdateUI();
}

void SkinSelection::OnSelect() {
    MainUIHandler* menu = MainUIHandler::Instance(engine());
    if (!menu) throw engine::NullReference("no MainUIHandler in the loaded scenes");
    // Remembered only once the menu is known to exist, and before the menu acts on the choice.
    CarPaints::Of(engine()).RememberSelected(currentCharactr, currentSkin);
    menu->bikeSelection_CharacterSelect(currentSkin);
}

void SkinSelection::UnlockSelectedSkin() {
    // Unlocks nothing itself: the caller must have updated the store already, and this shows the
    // result.
    UpdateUI();
}

void SkinSelection::UpdateUI() {
    GameManagerT20& store = Store(engine());
    // The store's answer is read as "locked": true brings up the unlock button and the lock, false
    // the select button.
    const bool isLocked = store.GetIfSkinBought(currentSkin);
    SetButtons(!isLocked);
    if (engine::ui::Text* label = unlockPrice.Get()) {
        const GameDataHandler* document = GameDataHandler::Instance(engine());
        const auto& skins = document->gameData.data.characterSkinT20.at(
            static_cast<size_t>(store.selectedCharacter));
        label->text = std::to_string(skins.skinModel.at(static_cast<size_t>(currentSkin)).price);
    }
    // Counts from one for the player: skin 1 of five reads "Two-tone   2 / 5".
    if (engine::ui::Text* label = skinName.Get())
        label->text = std::string(SkinDesignName(currentSkin)) + "   " +
                      std::to_string(currentSkin + 1) + " / " +
                      std::to_string(store.GetAllSkinsCount());
}

void SkinSelection::SetButtons(bool val) {
    Show(selectButton, val);
    Show(unlockButton, !val);
    Show(locked, !val);
}

// The argument is ignored and currentSkin is used, so callers set that first.
void SkinSelection::TurnSkinPanel(int32_t /*i*/) {
    Paint(currentSkin);
    UpdateUI();
}

void SkinSelection::Paint(int32_t skin) {
    if (currentCharactr < 0 || static_cast<size_t>(currentCharactr) >= obj.size()) return;
    engine::GameObject* model = obj[static_cast<size_t>(currentCharactr)].Get();
    MatHandler* handler = model ? model->GetComponent<MatHandler>() : nullptr;
    // A model without a MatHandler or a paint is left as it is.
    if (!handler || !handler->MyMaterials) return;
    engine::Material& material = *handler->MyMaterials;
    const std::string path = SkinTexturePath(currentCharactr, skin);
    // A skin with no registered texture clears the map instead of leaving the previous skin's
    // picture on the car.
    const bool stored = engine().resources().Load<SkinTexture>(path) != nullptr;
    material.mainTexture = stored ? path : "";
    // The emission map follows the main texture, so a glowing material does not keep showing the
    // old design.
    if (EmissionKeywordEnabled(material)) material.emissionMap = stored ? path : "";
}

}  // namespace game
