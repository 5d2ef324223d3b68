#pragma once
// CharacterSelection: the showroom's browsing, one car model at a time. It builds the models once
// under `parentObj` (the first time the screen is shown), shows the one of `currentCharacter` and
// steps through them with wrap-around; what a car's record is and what the screen does with it is
// left to the concrete showroom (CharacterSelectionT20). With no models to show, the screen still
// steps through the records.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object_template.h"
#include "engine/ui/widgets.h"

namespace game {

class CharacterSelection : public engine::Component {
  public:
    bool characterInitilized = false;
    std::vector<engine::Handle<engine::GameObject>> characters;
    int32_t totalNoOfCharacter = 4;
    int32_t currentCharacter = 0;
    engine::Handle<engine::GameObject> buyButton;
    engine::Handle<engine::GameObject> lockIcon;
    engine::Handle<engine::GameObject> selectButton;
    engine::Handle<engine::GameObject> priceObj;
    engine::Handle<engine::ui::Text> price;
    engine::Handle<engine::GameObject> parentObj;

    void OnEnable() override;
    void OnDisable() final;

    virtual void CacheCharacter(const std::vector<std::shared_ptr<engine::ObjectTemplate>>& temp);
    virtual void TurnOnCharacterAccordingly();
    virtual void SetUIAccording() = 0;
    virtual void FillDescriptionAccording() = 0;
    virtual void ResetALLCharacters();
    virtual void OnBuy() = 0;
    virtual void OnSelect() = 0;
    virtual std::vector<std::shared_ptr<engine::ObjectTemplate>> LoadALLCharacters() = 0;

    void UpdateUI(bool locked, int32_t price);
    void OnNextClick();
    void OnPreviousClick();
};

}  // namespace game
