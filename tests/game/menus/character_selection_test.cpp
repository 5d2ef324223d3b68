/*
 * Exercises the car selection screen: browsing, prices and locks, unlocking, and handing over to
 * the skin screen. Most tests open the screen in a full showroom, move currentCharacter by button
 * or by direct assignment, and compare the widgets with the car records. Unlocking and selecting
 * are also checked in the prefs, where the choice has to outlast the screen. A smaller fixture at
 * the end runs the same screen without any car models.
 */
#include <gtest/gtest.h>

#include "engine/json/record_json.h"
#include "engine/log/log.h"
#include "game/menus/character_selection_t20.h"
#include "game/progress/game_data_handler.h"
#include "tests/game/menus/showroom_scene.h"

namespace game {
namespace {

using testing::ShowroomMenu;

// The model shown, or -1 when none is.
int ShownModel(const CharacterSelection& cars) {
    // The scan doesn't stop at the first hit: a second visible model fails the expectation inside
    // the loop, so every caller also checks that at most one is shown.
    int shown = -1;
    for (size_t i = 0; i < cars.characters.size(); ++i)
        if (ShowroomMenu::Shown(cars.characters[i])) {
            EXPECT_EQ(shown, -1) << "two models shown";
            shown = static_cast<int>(i);
        }
    return shown;
}

TEST(CharacterSelection, BuildsOneModelPerCarOnceAndShowsTheOneOnDisplay) {
    ShowroomMenu showroom;
    showroom.OpenCars();
    ASSERT_EQ(showroom.cars->characters.size(), 4u);
    EXPECT_EQ(showroom.cars->totalNoOfCharacter, 4);
    EXPECT_EQ(ShownModel(*showroom.cars), 0);
    // Kept to prove by address that reopening the screen reuses the models instead of building new
    // ones.
    const engine::GameObject* first = showroom.cars->characters[0].Get();
    // Leaving and coming back: the same car, the same models.
    showroom.cars->OnNextClick();
    showroom.menu->robotSelectionBack();
    EXPECT_EQ(ShownModel(*showroom.cars), -1);
    showroom.OpenCars();
    EXPECT_EQ(showroom.cars->characters[0].Get(), first);
    // Next moved the display from car 0 to car 1, and that position survives closing the screen.
    EXPECT_EQ(ShownModel(*showroom.cars), 1);
}

TEST(CharacterSelection, NextAndPreviousWrapAround) {
    struct Case {
        int32_t from;
        bool next;
        int32_t to;
    };
    // With four cars, next from 3 goes to 0 and previous from 0 goes to 3; the other two cases are
    // ordinary steps.
    for (const Case c :
         {Case{3, true, 0}, Case{0, false, 3}, Case{1, true, 2}, Case{2, false, 1}}) {
        ShowroomMenu showroom;
        showroom.OpenCars();
        showroom.cars->currentCharacter = c.from;
        if (c.next)
            showroom.cars->OnNextClick();
        else
            showroom.cars->OnPreviousClick();
        EXPECT_EQ(showroom.cars->currentCharacter, c.to)
            << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(ShownModel(*showroom.cars), c.to);
    }
}

TEST(CharacterSelection, ALockedCarShowsItsPriceAndBuyAnOpenOneOnlySelect) {
    ShowroomMenu showroom;
    showroom.OpenCars();
    CharacterSelectionT20& cars = *showroom.cars;
    for (int32_t car : {0, 1, 3}) {
        cars.currentCharacter = car;
        // Assigning currentCharacter alone changes nothing on screen; this call redraws the
        // widgets for it.
        cars.TurnOnCharacterAccordingly();
        // In these tables only car 0 of the three tried starts open.
        const bool locked = car > 0;
        SCOPED_TRACE(car);
        EXPECT_EQ(ShowroomMenu::Shown(cars.buyButton), locked);
        EXPECT_EQ(ShowroomMenu::Shown(cars.lockIcon), locked);
        EXPECT_EQ(ShowroomMenu::Shown(cars.priceObj), locked);
        EXPECT_EQ(cars.price->gameObject().activeSelf(), locked);
        EXPECT_EQ(ShowroomMenu::Shown(cars.selectButton), !locked);
        const CharacterModelT20& record =
            showroom.content.tables.data.characterModelT20[static_cast<size_t>(car)];
        // Holds for the open car too: its price text is still written, though the text object is
        // hidden.
        EXPECT_EQ(cars.price->text, std::to_string(record.price));
        EXPECT_FLOAT_EQ(cars.healthFillImage->fillAmount, record.health);
        EXPECT_FLOAT_EQ(cars.staminaFillImage->fillAmount, record.stamina);
        EXPECT_FLOAT_EQ(cars.healthRecoveryFillImage->fillAmount, record.healthRecovery);
        EXPECT_FLOAT_EQ(cars.staminaRecoveryFillImage->fillAmount, record.staminaRecovery);
    }
}

TEST(CharacterSelection, UnlockRobotSavesTheOpenCarAndTakesNoCoins) {
    ShowroomMenu showroom;
    // A known balance, so that a charge made by the unlock would show up in the check below.
    showroom.engine.prefs().SetInt("Coins", 50);
    showroom.OpenCars();
    showroom.cars->currentCharacter = 2;
    showroom.cars->TurnOnCharacterAccordingly();
    showroom.cars->UnlockRobot();

    // Parsed from the stored JSON rather than read from memory, which proves that the unlock was
    // saved. Car 3 must stay locked, so only the car on display changes.
    const auto saved =
        engine::json::FromJson<GameData>(showroom.engine.prefs().GetString(kGameStateKey));
    EXPECT_FALSE(saved.data.characterModelT20[2].isLocked);
    EXPECT_TRUE(saved.data.characterModelT20[3].isLocked);
    EXPECT_EQ(showroom.engine.prefs().GetInt("Coins"), 50);
    EXPECT_TRUE(ShowroomMenu::Shown(showroom.cars->selectButton));
    EXPECT_FALSE(ShowroomMenu::Shown(showroom.cars->buyButton));
    EXPECT_FALSE(ShowroomMenu::Shown(showroom.cars->lockIcon));
}

TEST(CharacterSelection, SelectingACarRecordsItAndOpensItsSkins) {
    ShowroomMenu showroom;
    showroom.OpenSkinsOf(2);
    EXPECT_EQ(showroom.store().selectedCharacter, 2);
    // The default of -1 keeps a missing key from passing as a choice.
    EXPECT_EQ(showroom.engine.prefs().GetInt(kSelectedTruckKey, -1), 2);
    EXPECT_EQ(showroom.menu->currentScreen(), UIScreens::SKINSELECTION);
    EXPECT_TRUE(ShowroomMenu::Shown(showroom.skins->obj[2]));
}

// Without car models the screen still steps through the records, and says why nothing turns.
struct NoModels : ::testing::Test {
    NoModels() {
        engine.AddSceneToBuild("Cars", [this](engine::Scene& scene) {
            AddProgressStore(scene, testing::ShowroomTables());
            engine::GameObject& panel = scene.CreateObject("Cars");
            // Hidden while it is wired, so the screen first opens inside the test, after the price
            // and button are assigned and the log capture is running.
            panel.SetActive(false);
            cars = &panel.AddComponent<CharacterSelectionT20>();
            auto& label = scene.CreateObject("Price").AddComponent<engine::ui::Text>();
            cars->price = label;
            cars->selectButton = &scene.CreateObject("Select");
        });
        engine.LoadSceneNow("Cars");
    }
    engine::Engine engine;
    CharacterSelectionT20* cars = nullptr;
};

TEST_F(NoModels, TheCarScreenShowsTheRecordsAndLogsALine) {
    // Must exist before the panel is shown, because showing it is what logs the line.
    engine::log::Capture log;
    cars->gameObject().SetActive(true);
    EXPECT_TRUE(log.Contains("no car models under Shop/Characters"));
    EXPECT_TRUE(cars->characters.empty());
    cars->OnNextClick();
    EXPECT_EQ(cars->currentCharacter, 1);
    EXPECT_EQ(cars->price->text, "2000");
    // Car 1 is locked, so stepping to it hides the select button even with no model to show.
    EXPECT_FALSE(ShowroomMenu::Shown(cars->selectButton));
}

}  // namespace
}  // namespace game
