#pragma once
// Small scene components that connect a level's objects with the HUD labels.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/tutorial_texts.h"

namespace game {

// On a level's root: when the level is switched on, the HUD warning sign reads this level's text.
class LevelWarningSign : public engine::Component {
public:
    std::string text;
    engine::Handle<engine::ui::Text> label;
    void OnEnable() override {
        if (auto* l = label.Get()) l->text = text;
    }
};

// On a hint: while the hint stands, the HUD hint label shows its text. When the car has driven into
// it (it switches itself off), the hint after it is revealed `delay_s` later.
class HintSign : public engine::Component {
public:
    std::string text;
    float delay_s = 0;
    engine::Handle<engine::ui::Text> label;
    void OnEnable() override {
        if (auto* l = label.Get()) l->text = text;
    }
    void OnDisable() override {
        if (auto* l = label.Get(); l && l->text == text) l->text.clear();
        if (auto* hint = gameObject().GetComponent<TutorialTexts>(); hint && hint->NextText) hint->EnableNextText(delay_s);
    }
};

}  // namespace game
