#pragma once
// A window-less game opened on the menu scene, as a player reaches it: the start-up scene (the
// persistent advert objects), then "MainMenu" (with its progress store), one frame in. Preferences a test wants the menu to find are
// set between construction and Open().

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "game/content_paths.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/main_ui_handler.h"
#include "game/progress/game_manager_t20.h"
#include "game/tools/game_systems.h"

namespace game::testing {

inline constexpr double kMenuFrame_s = 1.0 / 30;

inline const GameContent& MenuContent() {
    static const GameContent content = LoadGameContent(DefaultContentDir());
    return content;
}

struct MenuWorld {
    // `dataDir` empty: the store in memory.
    explicit MenuWorld(const std::filesystem::path& dataDir = {},
                       const GameContent& content = MenuContent())
        : engine(MakeHeadlessGame(content, dataDir)) {
        engine->LoadSceneNow(kStartupScene);
    }
    ~MenuWorld() { engine->Shutdown(); }

    MenuWorld& Open() {
        engine->LoadSceneNow(kMainMenuScene);
        Frame();
        return *this;
    }
    void Frame() { engine->Frame(kMenuFrame_s); }

    engine::PrefsStore& prefs() { return engine->prefs(); }
    MainUIHandler& handler() { return *MainUIHandler::Instance(*engine); }
    GameManagerT20& store() { return *GameManagerT20::Instance(*engine); }
    std::string sceneName() const {
        return engine->activeScene() ? engine->activeScene()->name() : "";
    }

    // The screen panels now active, by object name.
    std::vector<std::string> VisiblePanels() {
        std::vector<std::string> shown;
        for (const MainMenuUIModel& entry : handler().mainUIModel)
            if (engine::GameObject* panel = entry.panel.Get(); panel && panel->activeSelf())
                shown.push_back(panel->name());
        return shown;
    }
    engine::GameObject* PanelOf(UIScreens screen) {
        for (const MainMenuUIModel& entry : handler().mainUIModel)
            if (entry.screenName == screen) return entry.panel.Get();
        return nullptr;
    }
    // An object of the menu by its path under the canvas ("MainMenuPanel/PlayButton").
    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* canvas = engine->activeScene()->Find("Canvas");
        return canvas ? canvas->Find(path) : nullptr;
    }
    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    std::string TextAt(const std::string& path) {
        auto* text = Get<engine::ui::Text>(path);
        return text ? text->text : "<no text at " + path + ">";
    }

    std::unique_ptr<engine::Engine> engine;
};

}  // namespace game::testing
