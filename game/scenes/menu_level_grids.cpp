// The five level grid screens: a top bar (back, the list's title, the coin balance) over a
// scrolling grid of level cards, which the screen's grid component fills the first time it is
// shown. Cards are laid out in as many centred columns as the window's width takes: four at
// 1280x720, one on a portrait phone.

#include <string>

#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_screen.h"
#include "game/menus/level_grids.h"
#include "game/menus/level_pictures.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/level_card_template.h"
#include "game/scenes/menu_layout.h"

namespace game {
namespace {

using namespace hud;

constexpr glm::vec4 kBackdrop{0.06f, 0.09f, 0.15f, 1.0f};
constexpr glm::vec4 kBar{0.09f, 0.13f, 0.21f, 1.0f};
constexpr glm::vec4 kWell{0.03f, 0.05f, 0.09f, 0.7f};
constexpr float kBarHeight = 88;

struct GridScreen {
    UIScreens screen;
    const char* panel;  // also the start of its objects' names: <panel>Back, ...
    const char* title;
    void (MainUIHandler::*back)();
};

// The coin balance: a gold coin and the number beside it; returns the number's text.
engine::ui::Text& AddCoinBadge(engine::GameObject& bar) {
    engine::GameObject& badge = Placed(bar, "Coins", At(kTopRight, {-24, 16}, {196, 56}));
    Panel(badge, kButton, 28);
    engine::GameObject& coin = Placed(badge, "Coin", At(kTopLeft, {10, 10}, {36, 36}));
    Fill(coin, kGold, 18);
    AddLabel(coin, "Mark", At(kCentre, {0, 0}, {36, 36}), "$", {22, {0.55f, 0.38f, 0.05f, 1}, true});
    return AddLabel(badge, "CoinsText", At(kTopLeft, {54, 0}, {130, 56}), "0",
                    {26, kWhite, true, engine::ui::HAlign::Left});
}

template <class Grid>
void AddGridScreen(MenuLayout& layout, const GridScreen& at) {
    const std::string name = at.panel;
    engine::GameObject& panel = layout.AddScreen(at.screen, name + "Panel");
    Fill(panel, kBackdrop, 0, true);
    auto& screen = panel.AddComponent<engine::ui::Screen>();
    screen.onBack.Add(layout.handler, at.back);

    // The grid comes first in the panel, so keyboard and gamepad focus start on level 1.
    engine::GameObject& well = Stretched(panel, name + "Levels");
    auto* wellRect = well.GetComponent<engine::ui::UiRect>();
    wellRect->offsetMin = {20, kBarHeight + 8};
    wellRect->offsetMax = {-20, -12};
    Fill(well, kWell, 18, true);
    well.AddComponent<engine::ui::ScrollArea>();
    engine::GameObject& content = Stretched(well, "Content");
    auto& cells = content.AddComponent<engine::ui::GridLayout>();
    cells.cellSize = kLevelCardSize;
    cells.spacing = {22, 22};
    cells.padding = {18, 18};
    cells.centred = true;

    engine::GameObject& bar = Placed(panel, "Bar", {kTopLeft, kTopLeft, {0, 0}, {0, kBarHeight}});
    auto* barRect = bar.GetComponent<engine::ui::UiRect>();
    barRect->anchorMax = {1, 0};
    barRect->offsetMax = {0, kBarHeight};
    Fill(bar, kBar, 0);
    AddButton(bar, name + "Back", At(kTopLeft, {24, 16}, {140, 56}), "BACK", {kBack, 22, 14},
              [&handler = layout.handler, back = at.back] { (handler.*back)(); });
    AddLabel(bar, "Title", {kTop, kTop, {0, 14}, {560, 60}}, at.title, {34, kWhite, true});

    auto& grid = panel.AddComponent<Grid>();
    grid.CoinsText = AddCoinBadge(bar);
    grid.parentForAllLevels = content;
}

}  // namespace

void AddLevelGridScreens(MenuLayout& layout) {
    engine::Engine& engine = layout.scene.engine();
    // Once per run: the cards and pictures stay registered across menu loads.
    if (!engine.resources().Contains(EasyLevels::kTemplatePath)) {
        RegisterLevelTemplates(engine);
        RegisterLevelPictures(engine.resources(), layout.content.dir);
    }
    AddGridScreen<LevelUIHandler>(layout, {UIScreens::LEVEL_SELECTION, "LevelSelection", "EASY LEVELS",
                                           &MainUIHandler::levelSelection_Back});
    AddGridScreen<MediumLevelUIHandler>(layout, {UIScreens::MEDIUM_LEVEL_SELECTION, "MediumLevelSelection",
                                                 "MEDIUM LEVELS", &MainUIHandler::levelSelection_Back});
    AddGridScreen<HardLevelUIHandler>(layout, {UIScreens::HARD_LEVEL_SELECTION, "HardLevelSelection",
                                               "HARD LEVELS", &MainUIHandler::levelSelection_Back});
    AddGridScreen<TrickyLevelUIHandler>(layout, {UIScreens::TRICKY_LEVEL_SELECTION, "TrickyLevelSelection",
                                                 "TRICKY PARKING", &MainUIHandler::OnBackClickTricky});
    AddGridScreen<MultiLevelUIHandler>(layout, {UIScreens::MULTILEVEL_LEVEL_SELECTION, "MultiLevelSelection",
                                                "MULTI-LEVEL PARKING", &MainUIHandler::OnBackClickMultiLevel});
}

}  // namespace game
