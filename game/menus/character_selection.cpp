/*
 * Builds the models on the first enable and afterwards only switches them on and off. Enabling and
 * both step buttons end in TurnOnCharacterAccordingly, which hides every model, shows the one at
 * currentCharacter, then calls the derived class's SetUIAccording and FillDescriptionAccording in
 * that order.
 */
#include "game/menus/character_selection.h"

#include <string>

#include "engine/core/engine.h"

namespace game {
namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void CharacterSelection::OnEnable() {
    if (!characterInitilized) {
        CacheCharacter(LoadALLCharacters());
        // Set only after caching returns, so an exception while loading leaves it false and the
        // next enable tries again; an empty list still counts as done.
        characterInitilized = true;
    }
    TurnOnCharacterAccordingly();
}

void CharacterSelection::OnDisable() {
    if (characterInitilized) ResetALLCharacters();
}

void CharacterSelection::CacheCharacter(
    const std::vector<std::shared_ptr<engine::ObjectTemplate>>& temp) {
    // One slot per template up front: a failed copy leaves an empty handle, and later models keep
    // the index of their record.
    characters.assign(temp.size(), nullptr);
    for (size_t i = 0; i < temp.size(); ++i) {
        engine::GameObject* copy = engine().Instantiate(*temp[i], parentObj.Get());
        if (!copy) continue;
        copy->SetActive(false);
        characters[i] = copy;
    }
}

void CharacterSelection::TurnOnCharacterAccordingly() {
    ResetALLCharacters();
    // Without a model for the car (none could be loaded) its record is still shown.
    if (currentCharacter >= 0 && static_cast<size_t>(currentCharacter) < characters.size())
        Show(characters[static_cast<size_t>(currentCharacter)], true);
    SetUIAccording();
    FillDescriptionAccording();
}

void CharacterSelection::ResetALLCharacters() {
    for (const auto& model : characters) Show(model, false);
}

void CharacterSelection::UpdateUI(bool locked, int32_t priceCoins) {
    if (engine::ui::Text* label = price.Get()) {
        label->text = std::to_string(priceCoins);
        label->gameObject().SetActive(locked);
    }
    Show(buyButton, locked);
    Show(lockIcon, locked);
    Show(priceObj, locked);
    Show(selectButton, !locked);
}

void CharacterSelection::OnNextClick() {
    // With 4 records, 2 steps to 3 and 3 wraps to 0.
    currentCharacter = currentCharacter + 1 < totalNoOfCharacter ? currentCharacter + 1 : 0;
    TurnOnCharacterAccordingly();
}

void CharacterSelection::OnPreviousClick() {
    currentCharacter = currentCharacter <= 0 ? totalNoOfCharacter - 1 : currentCharacter - 1;
    TurnOnCharacterAccordingly();
}

}  // namespace game
