#pragma once
// The level grids: one screen per level list, one button per level record, built from a template
// the first time the screen is shown and refreshed from the records at every later showing. The
// five grids share this one design; a list type names what differs between them (level_grids.h):
//
//   struct EasyLevels {
//       using Record = LevelModelT20;
//       static constexpr const char* kTemplatePath = "UI/Level/LevelTemplate";
//       static constexpr const char* kName = "easy";               // for log lines
//       static constexpr const char* kButtonName = "EasyLevel";    // buttons EasyLevel1, ...
//       static int32_t Count(GameManagerT20&);                     // records in the list
//       static Record& Get(GameManagerT20&, int32_t index);        // the live record
//       static void Choose(MainUIHandler&, int32_t index);         // the click's handler
//   };
//
// A button shows its record's title, description and picture, the lock while the record is
// locked, and gold stars when the following level is open (dark ones when it is locked; the last
// level has neither). A locked button takes no clicks.

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/object_template.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/level_pictures.h"
#include "game/menus/main_ui_handler.h"
#include "game/progress/game_manager_t20.h"
#include "game/results/level_complete_reward.h"

namespace game {

// The store of the menu scene; the grids can't be shown without one.
GameManagerT20& GridStore(engine::Engine& engine);

template <class List>
class LevelGridButton : public engine::Component {
  public:
    using Record = typename List::Record;

    engine::Handle<engine::ui::Text> levelName;
    engine::Handle<engine::ui::Text> description;
    engine::Handle<engine::GameObject> lockedImage;
    engine::Handle<engine::ui::Button> button;
    int32_t levelNo = 0;
    bool locked = false;
    engine::Handle<engine::ui::Image> levelIcon;
    engine::Handle<engine::GameObject> GoldStars;      // the following level is open
    engine::Handle<engine::GameObject> DarkStars;      // the following level is locked
    glm::vec4 colorLocked{0.35f, 0.37f, 0.42f, 1.0f};  // the picture's tint while locked
    glm::vec4 normalLocked{1.0f};                      // the picture's tint while open
    // The record shown: the store's own, so a later showing reads its current state.
    const Record* levelModel = nullptr;

    void Start() override {
        if (engine::ui::Button* b = button.Get()) b->AddListener([this] { OnButtonClick(); });
    }

    void InitailizeButton(int32_t no, const Record& model) {
        levelNo = no;
        levelModel = &model;
        if (engine::ui::Text* t = levelName.Get()) t->text = model.levelTitle;
        if (engine::ui::Text* t = description.Get()) t->text = model.levelDescription;
        locked = model.locked;
        ShowPicture(model.imageLink);
        GameManagerT20& store = GridStore(engine());
        const int32_t count = List::Count(store);
        engine::log::Info("menu", std::string(List::kName) + " level " + std::to_string(no) +
                                      " of " + std::to_string(count));
        if (no + 1 < count) {
            engine::GameObject* stars =
                List::Get(store, no + 1).locked ? DarkStars.Get() : GoldStars.Get();
            if (stars) stars->SetActive(true);
        }
        UpdateUI();
    }

    void UpdateUI() {
        if (engine::ui::Button* b = button.Get()) b->interactable = !locked;
        if (engine::GameObject* lock = lockedImage.Get()) lock->SetActive(locked);
        if (engine::ui::Image* icon = levelIcon.Get())
            icon->color = locked ? colorLocked : normalLocked;
    }

  private:
    void OnButtonClick() {
        if (MainUIHandler* handler = MainUIHandler::Instance(engine()))
            List::Choose(*handler, levelNo);
    }

    // No picture (none registered, or a name reaching outside the pictures): the icon is left
    // out and the frame's placeholder under it shows.
    void ShowPicture(const std::string& imageLink) {
        engine::ui::Image* icon = levelIcon.Get();
        if (!icon) return;
        icon->sprite = LevelPictureSprite(engine().resources(), imageLink);
        icon->SetEnabled(!icon->sprite.empty());
    }
};

template <class List, class ButtonHandler>
class LevelGrid : public engine::Component {
  public:
    engine::Handle<engine::ui::Text> CoinsText;
    bool levelIntialized = false;
    engine::Handle<engine::GameObject> parentForAllLevels;  // the scroll area's content
    int32_t totalLevels = 0;
    std::vector<engine::Handle<ButtonHandler>> levelButtonHandler;

    void OnEnable() override {
        UpdateCoins();
        MainUIHandler::CoinsUpdate.Subscribe(*this, &LevelGrid::UpdateCoins);
        if (!levelIntialized) {
            GameManagerT20& store = GridStore(engine());
            totalLevels = List::Count(store);
            auto original = engine().resources().Load<engine::ObjectTemplate>(List::kTemplatePath);
            if (!original)
                engine::log::Warn("menu", std::string("no level button template at \"") +
                                              List::kTemplatePath + "\"");
            if (IntializeLevels(original.get(), totalLevels)) levelIntialized = true;
            return;
        }
        GameManagerT20& store = GridStore(engine());
        for (size_t i = 0; i < levelButtonHandler.size(); ++i) {
            const auto index = static_cast<int32_t>(i);
            if (ButtonHandler* b = levelButtonHandler[i].Get())
                b->InitailizeButton(index, List::Get(store, index));
        }
    }

    void OnDisable() override {
        MainUIHandler::CoinsUpdate.Unsubscribe(*this, &LevelGrid::UpdateCoins);
    }

  private:
    void UpdateCoins() {
        if (engine::ui::Text* text = CoinsText.Get())
            text->text = std::to_string(engine().prefs().GetInt(kCoinsKey, kStartingCoins));
    }

    // False, logged, when the template is missing or has no button of this grid: nothing is
    // made, so the next showing tries again.
    bool IntializeLevels(const engine::ObjectTemplate* obj, int32_t totalLevls) {
        if (totalLevls > 0 && (!obj || !obj->root().GetComponent<ButtonHandler>())) {
            engine::log::Warn(
                "menu", std::string("the ") + List::kName +
                            " level grid has no button to copy: it is built on its next showing");
            return false;
        }
        GameManagerT20& store = GridStore(engine());
        for (int32_t no = 0; no < totalLevls; ++no) {
            engine::GameObject* copy = engine().Instantiate(*obj, parentForAllLevels.Get());
            if (!copy) return false;
            copy->SetName(List::kButtonName + std::to_string(no + 1));
            ButtonHandler& handler = *copy->GetComponent<ButtonHandler>();
            handler.InitailizeButton(no, List::Get(store, no));
            levelButtonHandler.push_back(handler);
        }
        return true;
    }
};

}  // namespace game
