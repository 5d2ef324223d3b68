/*
 * Feeds the browsing base with car records from the progress store and model templates from the
 * resources. OnEnable reads the record count before the base runs, because the base's first
 * refresh already prints it. Each refresh copies the current record into `model` in
 * SetUIAccording; FillDescriptionAccording and UnlockRobot work from that copy, so SetUIAccording
 * has to run before them.
 */
#include "game/menus/character_selection_t20.h"

#include <cctype>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/menus/main_ui_handler.h"
#include "game/menus/showroom_models.h"
#include "game/progress/game_manager_t20.h"
#include "packages/vehicle/car_model.h"

namespace game {
namespace {

// Turns a missing store into an exception, so callers can use the reference without a check.
GameManagerT20& Store(engine::Engine& engine) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    if (!store) throw engine::NullReference("no GameManagerT20 in the loaded scenes");
    return *store;
}

// The name of car `car`'s model in capitals ("HATCH").
std::string CarName(int32_t car) {
    std::string name = pkg::vehicle::CarModel(car).name;
    // std::toupper is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void Fill(const engine::Handle<engine::ui::Image>& bar, float amount) {
    if (engine::ui::Image* image = bar.Get()) image->fillAmount = amount;
}

}  // namespace

void CharacterSelectionT20::OnEnable() {
    totalNoOfCharacter = Store(engine()).GetALLCharacterT20Count();
    CharacterSelection::OnEnable();
}

void CharacterSelectionT20::SetUIAccording() {
    model = Store(engine()).GetCharacterT20(currentCharacter);
    UpdateUI(model.isLocked, model.price);
    if (engine::ui::Text* label = carNumber.Get())
        label->text = CarName(currentCharacter) + "   " + std::to_string(currentCharacter + 1) +
                      " / " + std::to_string(totalNoOfCharacter);
}

void CharacterSelectionT20::FillDescriptionAccording() {
    Fill(healthFillImage, model.health);
    Fill(staminaFillImage, model.stamina);
    Fill(healthRecoveryFillImage, model.healthRecovery);
    Fill(staminaRecoveryFillImage, model.staminaRecovery);
}

void CharacterSelectionT20::OnSelect() {
    MainUIHandler* menu = MainUIHandler::Instance(engine());
    if (!menu) throw engine::NullReference("no MainUIHandler in the loaded scenes");
    // The choice is stored only after the menu call returns, so an exception there leaves the
    // earlier selection in the preferences.
    menu->robotSelection_SelectRobot(currentCharacter);
    engine().prefs().SetInt(kSelectedTruckKey, currentCharacter);
}

std::vector<std::shared_ptr<engine::ObjectTemplate>> CharacterSelectionT20::LoadALLCharacters() {
    // A loading failure becomes an empty list: the base then marks itself initialised and goes on
    // showing records without models.
    try {
        auto found = engine().resources().LoadAll<engine::ObjectTemplate>(kShowroomModelFolder);
        if (found.empty())
            engine::log::Warn("CharacterSelection", std::string("no car models under ") +
                                                        kShowroomModelFolder +
                                                        "; the car screen shows the records only");
        return found;
    } catch (const std::exception& e) {
        engine::log::Error("CharacterSelection",
                           std::string("loading the car models: ") + e.what());
        return {};
    }
}

void CharacterSelectionT20::UnlockRobot() {
    model.isLocked = false;
    Store(engine()).UpdateCharacterT20(currentCharacter, model);
    // Reads the record back from the store, so the buttons show what was saved there.
    SetUIAccording();
}

}  // namespace game
