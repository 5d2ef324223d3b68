/*
 * Tests the level grids of the menu: which cards are open, their stars, pictures and clicks, and
 * the coin text above them. Most tests run the whole game headless through Menu, which loads the
 * menu scene and switches screens, so a grid is built and refreshed the way the game does it.
 * LoneGrid instead sets up one grid with just a progress store, which lets a test choose when the
 * card template is registered. In both, showing the panel is what makes the grid build or refresh,
 * so changes to the records or the store are made before it is shown again.
 */
#include "game/menus/level_grids.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/image_file.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/level_pictures.h"
#include "game/scenes/level_card_template.h"
#include "game/scenes/progress_store_object.h"
#include "tests/game/menus/menu_world.h"

using namespace game;

namespace {

constexpr double kFrame_s = 1.0 / 30;

// The first `open` levels of every list open, the rest locked.
GameContent ContentWithOpen(int open) {
    GameContent content = game::testing::MenuContent();
    auto openFirst = [open](auto& list) {
        // Writes both states, so the locks that came with the content do not matter: with `open` =
        // 4, indexes 0 to 3 become open and index 4 onwards locked.
        for (size_t i = 0; i < list.size(); ++i) list[i].locked = static_cast<int>(i) >= open;
    };
    openFirst(content.tables.data.levelModel);
    openFirst(content.tables.data.mediumLevelModel);
    openFirst(content.tables.data.hardLevelModel);
    openFirst(content.tables.data.trickyLevelModel);
    openFirst(content.tables.data.multiLevelModel);
    return content;
}

// The whole game without a window, in the menu.
struct Menu {
    explicit Menu(int open)
        : content(ContentWithOpen(open)), engine(MakeHeadlessGame(content, {})) {
        engine->LoadSceneNow(kMainMenuScene);
        engine->Frame(kFrame_s);
    }
    MainUIHandler& handler() { return *MainUIHandler::Instance(*engine); }
    GameManagerT20& store() { return *GameManagerT20::Instance(*engine); }
    void Show(UIScreens screen) {
        handler().TurnOnUI(screen);
        engine->Frame(kFrame_s);
    }
    engine::GameObject& Panel(const std::string& name) {
        // The argument is the bare screen name: "LevelSelection" gives
        // "Canvas/LevelSelectionPanel", and Cards() then looks for "LevelSelectionLevels/Content"
        // below it. The result is dereferenced unchecked, so the name must match a panel of the
        // scene.
        return *engine->activeScene()->Find("Canvas/" + name + "Panel");
    }
    engine::GameObject& Cards(const std::string& name) {
        return *Panel(name).Find(name + "Levels/Content");
    }
    engine::GameObject& Card(const std::string& name, size_t i) { return Cards(name).GetChild(i); }

    // Declared before `engine`, because members are initialised in this order and MakeHeadlessGame
    // is given the content.
    GameContent content;
    std::unique_ptr<engine::Engine> engine;
};

struct GridCase {
    UIScreens screen;
    const char* panel;
    // Name of the card at index 0; the number in the name counts from 1.
    const char* firstButton;
};
const GridCase kGrids[] = {
    {UIScreens::LEVEL_SELECTION, "LevelSelection", "EasyLevel1"},
    {UIScreens::MEDIUM_LEVEL_SELECTION, "MediumLevelSelection", "MediumLevel1"},
    {UIScreens::HARD_LEVEL_SELECTION, "HardLevelSelection", "HardLevel1"},
    {UIScreens::TRICKY_LEVEL_SELECTION, "TrickyLevelSelection", "TrickyLevel1"},
    {UIScreens::MULTILEVEL_LEVEL_SELECTION, "MultiLevelSelection", "MultiLevel1"},
};

// Reads the child's own flag, so the answer does not depend on whether a parent is hidden. `child`
// is a path below the card and must exist.
bool Active(engine::GameObject& card, const char* child) {
    return card.Find(child)->activeSelf();
}

TEST(LevelGrids, OnlyTheFirstLevelOpenShowsOneOpenCardAndLocksTheRest) {
    Menu menu(1);
    // The icon colours are compared exactly, so a change to the tint of locked cards has to be
    // made here too.
    const glm::vec4 normal{1.0f}, tinted{0.42f, 0.45f, 0.52f, 1.0f};
    for (const GridCase& grid : kGrids) {
        SCOPED_TRACE(grid.panel);
        menu.Show(grid.screen);
        engine::GameObject& cards = menu.Cards(grid.panel);
        ASSERT_EQ(cards.childCount(), 10u);
        EXPECT_EQ(cards.GetChild(0).name(), grid.firstButton);
        for (size_t i = 0; i < cards.childCount(); ++i) {
            engine::GameObject& card = cards.GetChild(i);
            const bool locked = i > 0;
            EXPECT_EQ(card.GetComponent<engine::ui::Button>()->interactable, !locked) << i;
            EXPECT_EQ(Active(card, "Picture/Locked"), locked) << i;
            EXPECT_EQ(card.Find("Picture/Icon")->GetComponent<engine::ui::Image>()->color,
                      locked ? tinted : normal)
                << i;
        }
    }
}

TEST(LevelGrids, GoldStarsWhileTheNextLevelIsOpenDarkWhileLockedNoneOnTheLast) {
    Menu menu(4);
    for (const GridCase& grid : kGrids) {
        SCOPED_TRACE(grid.panel);
        menu.Show(grid.screen);
        for (size_t i = 0; i < 10; ++i) {
            engine::GameObject& card = menu.Card(grid.panel, i);
            // A card's stars depend on the level after it. With four levels open, cards 0 to 2
            // have an open successor and show gold. Card 3 is open itself, but level 4 is locked,
            // so it shows dark stars like cards 4 to 8. Card 9 has no successor and shows neither.
            EXPECT_EQ(Active(card, "GoldStars"), i <= 2) << i;
            EXPECT_EQ(Active(card, "DarkStars"), i >= 3 && i <= 8) << i;
        }
    }
}

TEST(LevelGrids, BuiltOnceThenRefreshedFromTheRecordsWithOneListenerPerButton) {
    Menu menu(1);
    menu.Show(UIScreens::LEVEL_SELECTION);
    auto& grid = *menu.Panel("LevelSelection").GetComponent<LevelUIHandler>();
    ASSERT_TRUE(grid.levelIntialized);
    EXPECT_EQ(grid.totalLevels, 10);
    // Kept to compare addresses later: the same object must still be there after the second
    // showing, not an equal card built anew.
    engine::GameObject* firstCard = &menu.Card("LevelSelection", 0);

    menu.Show(UIScreens::MODE_SELECTION);
    // Opens index 1 while another screen is up, so the grid has to pick the change up from the
    // records when it is shown again.
    menu.store().UnlockNextLevel(0);
    menu.Show(UIScreens::LEVEL_SELECTION);

    engine::GameObject& cards = menu.Cards("LevelSelection");
    ASSERT_EQ(cards.childCount(), 10u);
    // A second build that appended its buttons would leave 20 here.
    ASSERT_EQ(grid.levelButtonHandler.size(), 10u);
    EXPECT_EQ(&cards.GetChild(0), firstCard);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(cards.GetChild(i).GetComponent<engine::ui::Button>()->onClick.size(), 1u) << i;
    EXPECT_TRUE(cards.GetChild(1).GetComponent<engine::ui::Button>()->interactable);
    EXPECT_FALSE(Active(cards.GetChild(1), "Picture/Locked"));
    EXPECT_TRUE(Active(cards.GetChild(0), "GoldStars"));
}

TEST(LevelGrids, AMediumCardPlaysThatMediumLevel) {
    Menu menu(3);
    menu.Show(UIScreens::MEDIUM_LEVEL_SELECTION);
    // Index 2 is the third card. The same zero-based number must arrive in mediumLevelNo, with the
    // mode stored beside it.
    menu.Card("MediumLevelSelection", 2).GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(menu.engine->prefs().GetString(kModeKey), kMedium);
    EXPECT_EQ(menu.store().mediumLevelNo, 2);
    EXPECT_EQ(menu.handler().currentScreen(), UIScreens::LOADING);
    // The click only brings up the loading screen; the gameplay scene replaces the menu within the
    // next three frames.
    for (int i = 0; i < 3; ++i) menu.engine->Frame(kFrame_s);
    EXPECT_EQ(menu.engine->activeScene()->name(), kGamePlayScene);
}

TEST(LevelGrids, TheCoinTextFollowsAGrantWhileShownAndTheStoreWhenShownAgain) {
    Menu menu(1);
    menu.Show(UIScreens::TRICKY_LEVEL_SELECTION);
    const auto text = [&] {
        return menu.Panel("TrickyLevelSelection")
            .Find("CoinBalance/CoinsText")
            ->GetComponent<engine::ui::Text>()
            ->text;
    };
    EXPECT_EQ(text(), "100");
    // The completed ad grants 500 coins on top of the 100 the menu content starts with, and the
    // text follows without the screen being shown again.
    menu.handler().OnRewardedVideoAdCompletedEvent();
    EXPECT_EQ(text(), "600");

    menu.Show(UIScreens::MAIN_MENU);
    // Changes the stored coins behind a hidden grid and then raises the update event. The text
    // staying at 600 shows that a hidden grid does not react; 42 appears once showing it reads the
    // store again.
    menu.engine->prefs().SetInt(kCoinsKey, 42);
    MainUIHandler::CoinsUpdate.Raise();
    EXPECT_EQ(text(), "600");
    menu.Show(UIScreens::TRICKY_LEVEL_SELECTION);
    EXPECT_EQ(text(), "42");
}

// A grid on its own: the store and a panel, no menu around it.
struct LoneGrid {
    explicit LoneGrid(GameData tables)
        : engine(std::make_unique<engine::Engine>(engine::EngineDef{})) {
        // The tables are captured by value, so the scene builder does not depend on the
        // constructor's argument. It also captures `this` to fill in `panel` and `grid`, so a
        // LoneGrid must stay where it was constructed.
        engine->AddSceneToBuild("Grid", [this, tables](engine::Scene& s) {
            AddProgressStore(s, tables);
            panel = &s.CreateObject("Panel");
            // Switched off before the grid is added, so the grid does not come to life until
            // Show(). By then its parent object is set and the test has had the chance to register
            // the templates.
            panel->SetActive(false);
            grid = &panel->AddComponent<LevelUIHandler>();
            grid->parentForAllLevels = panel->CreateChild("Content");
        });
        engine->LoadSceneNow("Grid");
    }
    void Show() {
        panel->SetActive(true);
        engine->Frame(kFrame_s);
    }
    void Hide() { panel->SetActive(false); }

    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* panel = nullptr;
    LevelUIHandler* grid = nullptr;
};

GameData Levels(size_t count) {
    GameData tables;
    // Fills the easy list alone, with default entries; that is the list a LevelUIHandler left at
    // its defaults shows.
    tables.data.levelModel.resize(count);
    return tables;
}

// A failed build must not set the built flag, or the grid would stay empty for good. Once the
// template is registered, the next showing builds the three cards.
TEST(LevelGrids, WithoutItsTemplateTheGridStaysUnbuiltAndTriesAgainWhenShownNext) {
    LoneGrid lone(Levels(3));
    engine::log::Capture log;
    lone.Show();
    EXPECT_TRUE(log.Contains("no level button template at \"UI/Level/LevelTemplate\""));
    EXPECT_FALSE(lone.grid->levelIntialized);
    EXPECT_EQ(lone.grid->parentForAllLevels.Get()->childCount(), 0u);

    // Hiding first makes the next Show() a real change from inactive to active, which is what
    // starts another attempt.
    lone.Hide();
    RegisterLevelTemplates(*lone.engine);
    lone.Show();
    EXPECT_TRUE(lone.grid->levelIntialized);
    EXPECT_EQ(lone.grid->levelButtonHandler.size(), 3u);
}

// The flag means that building has finished, not that there are cards, so a list of length zero
// sets it as well.
TEST(LevelGrids, AnEmptyListBuildsNothingAndCountsAsBuilt) {
    LoneGrid lone(Levels(0));
    RegisterLevelTemplates(*lone.engine);
    lone.Show();
    EXPECT_TRUE(lone.grid->levelIntialized);
    EXPECT_EQ(lone.grid->totalLevels, 0);
    EXPECT_EQ(lone.grid->parentForAllLevels.Get()->childCount(), 0u);
}

TEST(LevelPictures, ANameReachingOutsideThePicturesFindsNothing) {
    engine::Resources resources;
    resources.Register("UI/LevelImages/lot_1", std::make_shared<engine::ImageFile>());
    // Registered so that the names reaching for it fail because they are refused, not because
    // there is nothing to find.
    resources.Register("UI/Secret", std::make_shared<engine::ImageFile>());
    struct Case {
        std::string imageLink;
        std::string sprite;
    };
    // An empty `sprite` means the name must find nothing. The explicit length 7 keeps the zero
    // byte and the x after it in the string; without it the text would end at "lot_1" and match
    // the registered picture.
    const Case cases[] = {
        {"lot_1", "UI/LevelImages/lot_1"},
        {"../Secret", ""},
        {"lot_1/../../Secret", ""},
        {"/UI/Secret", ""},
        {"..\\Secret", ""},
        {std::string("lot_1\0x", 7), ""},
        {"", ""},
        {"lot_2", ""},
    };
    for (const Case& c : cases) {
        engine::log::Capture log;
        EXPECT_EQ(LevelPictureSprite(resources, c.imageLink), c.sprite) << c.imageLink;
        // Both sides must agree: a name that finds its picture logs nothing, and one that finds
        // none, the empty name included, leaves a line in the log.
        EXPECT_EQ(log.Lines().empty(), !c.sprite.empty()) << c.imageLink;
    }
}

TEST(LevelGrids, ACardWithoutItsPictureShowsThePlaceholder) {
    GameData tables = Levels(2);
    // The first card's link climbs out of the picture folder, the second names a picture
    // registered below, so one grid shows both outcomes.
    tables.data.levelModel[0].imageLink = "../../progress/initial_game_state";
    tables.data.levelModel[1].imageLink = "shown";
    LoneGrid lone(tables);
    RegisterLevelTemplates(*lone.engine);
    lone.engine->resources().Register(std::string(kLevelImagesPath) + "shown",
                                      std::make_shared<engine::ImageFile>());
    lone.Show();
    auto icon = [&](size_t i) {
        return lone.grid->parentForAllLevels.Get()
            ->GetChild(i)
            .Find("Picture/Icon")
            ->GetComponent<engine::ui::Image>();
    };
    // Without a picture the icon is disabled as well as left without a sprite, so it draws nothing
    // over the card.
    EXPECT_FALSE(icon(0)->enabled());
    EXPECT_TRUE(icon(0)->sprite.empty());
    EXPECT_TRUE(icon(1)->enabled());
    EXPECT_EQ(icon(1)->sprite, "UI/LevelImages/shown");
}

}  // namespace
