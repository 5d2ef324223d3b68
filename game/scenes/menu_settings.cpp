#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/menu_look.h"
#include "game/scenes/settings_panel.h"

namespace game {

namespace {

// The main menu's panel, where its SETTINGS button goes.
engine::GameObject* MainMenuPanel(const MenuLayout& layout) {
    for (const MainMenuUIModel& model : layout.handler.mainUIModel)
        if (model.screenName == UIScreens::MAIN_MENU) return model.panel.Get();
    return nullptr;
}

}  // namespace

void AddSettingsScreen(MenuLayout& layout) {
    SettingsScreen& settings = BuildSettingsPanel(layout.scene, layout.content.links);
    engine::GameObject* mainMenu = MainMenuPanel(layout);
    if (!mainMenu) return;
    // The main menu keeps a place for the button among its own; without one it stands in the
    // top-right corner.
    engine::GameObject* slot = mainMenu->Find("SettingsSlot");
    const engine::ui::UiRect* slotRect = slot ? slot->GetComponent<engine::ui::UiRect>() : nullptr;
    const hud::Placement at =
        slotRect ? hud::At(hud::kTopLeft, {0, 0}, slotRect->offsetMax - slotRect->offsetMin)
                 : hud::At(hud::kTopRight, {-24, 24}, {200, 60});
    const engine::Handle<SettingsScreen> panel = &settings;
    menu::AddMenuButton(slotRect ? *slot : *mainMenu, "SettingsButton", at, "SETTINGS",
                        {menu::kQuiet, 24, 31}, [panel] {
                            if (SettingsScreen* s = panel.Get()) s->Open();
                        });
}

}  // namespace game
