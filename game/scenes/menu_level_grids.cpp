// The five level grid screens: back, the list's title and the coin balance over a scrolling grid of
// level cards, which the screen's grid component fills the first time it is shown. Cards are laid
// out in as many centred columns as the window's width takes: four at 1280x720, one on a portrait
// phone.

#include <string>

#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_screen.h"
#include "game/menus/level_grids.h"
#include "game/menus/level_pictures.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/level_card_template.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/menu_look.h"
#include "game/scenes/narrow_layout.h"

namespace game {
namespace {

using namespace hud;

constexpr glm::vec4 kWell{0.03f, 0.04f, 0.1f, 0.55f};
constexpr float kTop_ref = 104;  // the grid starts under the back button and the coin badge

struct GridScreen {
    UIScreens screen;
    const char* panel;  // also the start of its objects' names: <panel>BackButton, ...
    const char* title;
    void (MainUIHandler::*back)();
};

template <class Grid>
void AddGridScreen(MenuLayout& layout, const GridScreen& at) {
    const std::string name = at.panel;
    engine::GameObject& panel = layout.AddScreen(at.screen, name + "Panel");
    menu::AddBackdrop(panel);

    // The grid comes before the back button, so keyboard and gamepad focus start on level 1.
    engine::GameObject& well = Stretched(panel, name + "Levels");
    auto* wellRect = well.GetComponent<engine::ui::UiRect>();
    wellRect->offsetMin = {16, kTop_ref};
    wellRect->offsetMax = {-16, -12};
    Fill(well, kWell, 20, true);
    well.AddComponent<engine::ui::ScrollArea>();
    engine::GameObject& content = Stretched(well, "Content");
    auto& cells = content.AddComponent<engine::ui::GridLayout>();
    cells.cellSize = kLevelCardSize;
    cells.spacing = {22, 22};
    cells.padding = {18, 18};
    cells.centred = true;

    engine::ui::Text& shadow = AddLabel(panel, "TitleShadow", At(kTop, {2, 38}, {560, 56}),
                                        at.title, {40, menu::kTitleShadow, true});
    engine::ui::Text& title =
        AddLabel(panel, "Title", At(kTop, {0, 36}, {560, 56}), at.title, {40, kWhite, true});
    auto back = [&handler = layout.handler, op = at.back] { (handler.*op)(); };
    engine::ui::Button& backButton = menu::AddBackButton(panel, name + "BackButton", back);
    menu::MakeNavigable(panel, nullptr, back);

    auto& grid = panel.AddComponent<Grid>();
    grid.CoinsText = menu::AddCoinBalance(panel);
    grid.parentForAllLevels = content;

    // Narrow windows: the back button and the coins share the top row, the title goes under it
    // and the grid under the title.
    auto& narrow = panel.AddComponent<NarrowLayout>();
    using Box = NarrowLayout::Box;
    auto arrange = [&](engine::GameObject* part, const Placement& place) {
        if (auto* rect = part ? part->GetComponent<engine::ui::UiRect>() : nullptr)
            narrow.Arrange(*rect, Box::At(place));
    };
    arrange(&backButton.gameObject(), At(kTopLeft, {14, 18}, {124, 56}));
    arrange(panel.Find(name + "BackButtonShadow"), At(kTopLeft, {14, 24}, {124, 56}));
    arrange(panel.Find("CoinBalance"), At(kTopRight, {-14, 18}, {178, 56}));
    arrange(&title.gameObject(), At(kTop, {0, 84}, {400, 48}));
    arrange(&shadow.gameObject(), At(kTop, {2, 86}, {400, 48}));
    narrow.ArrangeText(title, 30);
    narrow.ArrangeText(shadow, 30);
    Box narrowWell = Box::Of(*wellRect);
    narrowWell.offsetMin = {10, 140};
    narrowWell.offsetMax = {-10, -10};
    narrow.Arrange(*wellRect, narrowWell);
}

}  // namespace

void AddLevelGridScreens(MenuLayout& layout) {
    engine::Engine& engine = layout.scene.engine();
    // Once per run: the cards and pictures stay registered across menu loads.
    if (!engine.resources().Contains(EasyLevels::kTemplatePath)) {
        RegisterLevelTemplates(engine);
        RegisterLevelPictures(engine.resources(), layout.content.dir);
    }
    AddGridScreen<LevelUIHandler>(layout,
                                  {UIScreens::LEVEL_SELECTION, "LevelSelection", "EASY LEVELS",
                                   &MainUIHandler::levelSelection_OnLevelSelectionBack});
    AddGridScreen<MediumLevelUIHandler>(
        layout, {UIScreens::MEDIUM_LEVEL_SELECTION, "MediumLevelSelection", "MEDIUM LEVELS",
                 &MainUIHandler::levelSelection_OnBackClick});
    AddGridScreen<HardLevelUIHandler>(
        layout, {UIScreens::HARD_LEVEL_SELECTION, "HardLevelSelection", "HARD LEVELS",
                 &MainUIHandler::levelSelection_OnBackClick});
    AddGridScreen<TrickyLevelUIHandler>(
        layout, {UIScreens::TRICKY_LEVEL_SELECTION, "TrickyLevelSelection", "TRICKY PARKING",
                 &MainUIHandler::OnBackClickTrickyLevel});
    AddGridScreen<MultiLevelUIHandler>(
        layout, {UIScreens::MULTILEVEL_LEVEL_SELECTION, "MultiLevelSelection",
                 "MULTI-LEVEL PARKING", &MainUIHandler::OnBackClickMultiLevel});
}

}  // namespace game
