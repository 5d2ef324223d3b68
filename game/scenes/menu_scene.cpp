/*
 * Builds the menu scene: one canvas whose screens are panels that AddScreen creates switched off
 * and lists with MainUIHandler, filled in turn by the screen builders.
 */
#include "game/scenes/menu_scene.h"

#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/scenes/menu_canvas_fit.h"
#include "game/scenes/progress_store_object.h"

namespace game {

engine::GameObject& MenuLayout::AddScreen(UIScreens screen, const std::string& name) const {
    engine::GameObject& panel = canvas.CreateChild(name);
    panel.AddComponent<engine::ui::UiRect>().Stretch();
    panel.SetActive(false);
    handler.mainUIModel.push_back({panel, screen});
    return panel;
}

void BuildMenuScene(engine::Scene& scene, const GameContent& content,
                    const MenuSceneOptions& options) {
    AddProgressStore(scene, content.tables);
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::ui::UiRect>().Stretch();
    canvasObject.AddComponent<engine::ui::Canvas>();
    canvasObject.AddComponent<MenuCanvasFit>();
    auto& handler = scene.CreateObject("MainUIHandler").AddComponent<MainUIHandler>();
    handler.moreGamesURL = content.links.moreGames;
    MenuLayout layout{scene, canvasObject, handler, content, options};
    AddMainMenuScreens(layout);
    AddLevelGridScreens(layout);
    AddShowroomScreens(layout);
    // Goes last, since it searches handler.mainUIModel for the main menu's panel and adds no
    // button when that is not listed yet.
    AddSettingsScreen(layout);
}

void AddMenuScene(engine::Engine& engine, const GameContent& content,
                  const MenuSceneOptions& options) {
    // content is held by reference and must outlive the engine's use of this builder; options is
    // copied.
    engine.AddSceneToBuild(kMainMenuScene, [&content, options](engine::Scene& s) {
        BuildMenuScene(s, content, options);
    });
}

}  // namespace game
