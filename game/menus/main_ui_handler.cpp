/*
 * Switches the menu between its panels and records the player's choices on the way to a level.
 * Handlers that record a choice write it to the preference store or the progress store before they
 * call TurnOnUI, which hides the listed panels and shows the requested one. For the loading screen
 * TurnOnUI also reads the stored parking type back and starts the load of the matching scene. A
 * watched video takes a separate path: coins are added and saved, then the texts that show them
 * are refreshed.
 */
#include "game/menus/main_ui_handler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/log/log.h"
#include "engine/ui/popup.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/tarvex_ads_helper_class.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/link_opener.h"
#include "game/progress/game_manager_t20.h"
#include "game/results/level_complete_reward.h"

namespace game {

engine::InstanceCache<MainUIHandler> MainUIHandler::instance_;
// Belongs to the class, so a screen can subscribe without first finding the handler.
MainUIHandler::OnCoinsUpdate MainUIHandler::CoinsUpdate;

namespace {

constexpr const char* kMediumLockedMessage = "Unlock this Mode after 5 Levels of \n Easy Mode";
constexpr const char* kHardLockedMessage = "Unlock this Mode after 5 Levels of \n Medium Mode";
// Levels are indexed from zero, so 4 is the fifth level.
constexpr int32_t kFifthLevel = 4;

// Throws when the scene has no progress store, so callers can use the reference without a check of
// their own.
GameManagerT20& Store(engine::Engine& engine) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    if (!store) throw std::logic_error("the menu needs the progress store in its scene");
    return *store;
}

// A popup of the layout opens as a popup (the focus of a key or pad player moves onto it); any
// other object is just shown.
void ShowPopup(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* popup = object.Get();
    if (!popup) return;
    if (auto* shown = popup->GetComponent<engine::ui::Popup>())
        shown->Show();
    else
        popup->SetActive(true);
}

// The loading panel is drawn at least once before the gameplay scene is built. The load waits two
// frames: a click made during a frame sees that frame drawn and the next one, a call made between
// frames (a component's start, a script) sees the next one drawn.
engine::Routine LoadAfterOneFrame(engine::Engine& engine, std::string scene) {
    // The scene name is a by-value parameter because the coroutine keeps its own copy across both
    // waits; a reference to the caller's temporary string would dangle by the time of the load.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine.LoadScene(scene);
}

}  // namespace

void MainUIHandler::OnEnable() {
    instance_.Set(this);
    ShowCoins();
}

void MainUIHandler::Start() {
    engine::PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(kFirstTimeAppOpenKey, 0) != 1) prefs.SetInt(kFirstTimeAppOpenKey, 1);
    ResetAllUI();
    prefs.SetInt(kNextButtonClickedKey, 0);
    // The difficulty screen sets this key back to 0 when it is enabled, so a 1 leads there for a
    // single menu start.
    TurnOnUI(prefs.GetInt(kOpenModeSelectionKey, 0) == 1 ? UIScreens::MODE_SELECTION
                                                         : UIScreens::MAIN_MENU);
}

void MainUIHandler::ShowCoins() {
    // A player without a stored balance sees kStartingCoins, the same default the video payment
    // adds to, so the shown and the paid amounts agree.
    if (engine::ui::Text* text = CoinsText.Get())
        text->text = std::to_string(engine().prefs().GetInt(kCoinsKey, kStartingCoins));
}

void MainUIHandler::ResetAllUI() {
    for (MainMenuUIModel& entry : mainUIModel)
        if (engine::GameObject* panel = entry.panel.Get()) panel->SetActive(false);
}

void MainUIHandler::TurnOnUI(UIScreens screen) {
    ResetAllUI();
    // Recorded before the panel is looked up, so currentScreen() gives the requested screen even
    // when the menu has no panel for it.
    current_ = screen;
    bool shown = false;
    for (MainMenuUIModel& entry : mainUIModel) {
        if (entry.screenName != screen) continue;
        if (engine::GameObject* panel = entry.panel.Get()) {
            panel->SetActive(true);
            shown = true;
        }
        // The first entry for a screen decides; a later duplicate is not reached.
        break;
    }
    if (!shown)
        engine::log::Warn("menu", std::string("no panel for the screen ") + ToString(screen) +
                                      " in this menu: nothing is shown");
    if (screen != UIScreens::LOADING) return;
    // The parking type comes from the store, not from a parameter, so it must be written before
    // this screen is requested. Gas station and multi-level share one scene, tricky parking has
    // its own, and an unknown or missing type leaves the loading panel up with a warning in the
    // log.
    const std::string parking = engine().prefs().GetString(kParkingKey, "");
    if (parking == kGasStation || parking == kMultiLevelParking)
        StartRoutine(LoadAfterOneFrame(engine(), kGamePlayScene));
    else if (parking == kTrickyParking)
        StartRoutine(LoadAfterOneFrame(engine(), kTrickyParkingScene));
    else
        engine::log::Warn("menu", "loading: \"Parking\" holds \"" + parking +
                                      "\", no parking type: nothing to load");
}

void MainUIHandler::Play() {
    TurnOnUI(UIScreens::PARKING_SELECTION);
}

void MainUIHandler::GasStationParking() {
    engine().prefs().SetString(kParkingKey, kGasStation);
    TurnOnUI(UIScreens::MODE_SELECTION);
}

void MainUIHandler::MultiLevelParking() {
    engine().prefs().SetString(kParkingKey, kMultiLevelParking);
    TurnOnUI(UIScreens::MULTILEVEL_LEVEL_SELECTION);
}

void MainUIHandler::TrickyParking() {
    engine().prefs().SetString(kParkingKey, kTrickyParking);
    TurnOnUI(UIScreens::TRICKY_LEVEL_SELECTION);
}

void MainUIHandler::ParkingSelectionBack() {
    TurnOnUI(UIScreens::MAIN_MENU);
}

void MainUIHandler::ModeSelectionEasy() {
    TurnOnUI(UIScreens::LEVEL_SELECTION);
}

bool MainUIHandler::DifficultyOpen(const char* difficultyKey, bool fifthLevelBelowLocked) const {
    // Open when the fifth level of the easier list is unlocked now, or when the key already holds
    // the 1 that ModeSelection latched earlier. This test writes nothing itself.
    return !fifthLevelBelowLocked || engine().prefs().GetInt(difficultyKey, 0) == 1;
}

void MainUIHandler::RefuseDifficulty(const char* message) {
    // Both refusals share one popup, so the text is set before it is shown.
    if (engine::ui::Text* text = ModeWarningText.Get()) text->text = message;
    ShowPopup(ModeWarning);
}

void MainUIHandler::ModeSelectionMedium() {
    // The decision rests on the stored level and the key, not on the lock marker. With the easy
    // level at index 4 locked and the key at 0, the warning opens and the screen stays as it is.
    if (!DifficultyOpen(kMediumModeKey, Store(engine()).GetLevel(kFifthLevel).locked))
        return RefuseDifficulty(kMediumLockedMessage);
    TurnOnUI(UIScreens::MEDIUM_LEVEL_SELECTION);
}

void MainUIHandler::ModeSelectionHard() {
    // Hard depends on the medium list, the one directly below it, not on the easy list.
    if (!DifficultyOpen(kHardModeKey, Store(engine()).GetMediumLevel(kFifthLevel).locked))
        return RefuseDifficulty(kHardLockedMessage);
    TurnOnUI(UIScreens::HARD_LEVEL_SELECTION);
}

void MainUIHandler::ModeSelectionBack() {
    TurnOnUI(UIScreens::PARKING_SELECTION);
}

// A gas-station level is played from that list whatever parking type was chosen before (the
// showroom leads to the easy grid from any of them, or from none on a fresh install).
void MainUIHandler::ChooseGasStationLevel(const char* mode) {
    engine::PrefsStore& prefs = engine().prefs();
    prefs.SetString(kParkingKey, kGasStation);
    prefs.SetString(kModeKey, mode);
    TurnOnUI(UIScreens::LOADING);
}

void MainUIHandler::levelSelection_OnLevelSelect(int32_t i) {
    // The index is stored before the switch because the loading panel composes its text from it as
    // soon as it is enabled.
    Store(engine()).levelNo = i;
    ChooseGasStationLevel(kEasy);
}

void MainUIHandler::levelSelection_OnMediumLevelSelect(int32_t i) {
    Store(engine()).mediumLevelNo = i;
    ChooseGasStationLevel(kMedium);
}

void MainUIHandler::levelSelection_OnHardLevelSelect(int32_t i) {
    Store(engine()).hardLevelNo = i;
    ChooseGasStationLevel(kHard);
}

void MainUIHandler::OnTrickyLevelSelect(int32_t i) {
    // TrickyParking stored the parking type when it opened this grid, so the level number is all
    // that is left to write.
    Store(engine()).trickyLevelNo = i;
    TurnOnUI(UIScreens::LOADING);
}

void MainUIHandler::OnMultiLevelSelect(int32_t i) {
    // As with the tricky grid, the parking type was stored on the way in, by MultiLevelParking.
    Store(engine()).multiLevelNo = i;
    TurnOnUI(UIScreens::LOADING);
}

void MainUIHandler::levelSelection_OnLevelSelectionBack() {
    TurnOnUI(UIScreens::MODE_SELECTION);
}

void MainUIHandler::levelSelection_OnBackClick() {
    TurnOnUI(UIScreens::MODE_SELECTION);
}

void MainUIHandler::OnBackClickTrickyLevel() {
    TurnOnUI(UIScreens::PARKING_SELECTION);
}

void MainUIHandler::OnBackClickMultiLevel() {
    TurnOnUI(UIScreens::PARKING_SELECTION);
}

void MainUIHandler::robotSelection_SelectRobot(int32_t i) {
    Store(engine()).selectedCharacter = i;
    TurnOnUI(UIScreens::SKINSELECTION);
}

void MainUIHandler::robotSelectionBack() {
    TurnOnUI(UIScreens::MAIN_MENU);
}

void MainUIHandler::bikeSelection_CharacterSelect(int32_t i) {
    Store(engine()).selectedSkin = i;
    // The skin is the showroom's last choice, so the next screen is the easy level grid, whose
    // handler sets the parking type and the mode.
    TurnOnUI(UIScreens::LEVEL_SELECTION);
}

void MainUIHandler::bikeSelection_Back() {
    TurnOnUI(UIScreens::CharacterSelection);
}

void MainUIHandler::chapterSelection_OnChapterClick(int32_t index) {
    Store(engine()).chapterNo = index;
    TurnOnUI(UIScreens::LEVEL_SELECTION);
}

void MainUIHandler::chapterSelection_ChapterMenuBack() {
    TurnOnUI(UIScreens::MAIN_MENU);
}

void MainUIHandler::ShowRewardBasedVideo() {
    // With no video available the warning is shown and the method ends, leaving the reward routing
    // key untouched.
    if (!TarvexAdsHelperClass::IsRewardedAvailable(engine())) {
        ShowPopup(RewardVideoWarning);
        return;
    }
    TarvexAdsHelperClass::ShowRewardedVideo(engine(),
                                            [this] { OnRewardedVideoAdCompletedEvent(); });
    // The same value that RewardRouting() returns for this class.
    engine().prefs().SetInt(kRewardRoutingKey, kRewardRoutingMenuCoins);
}

void MainUIHandler::OnRewardedVideoAdCompletedEvent() {
    engine::PrefsStore& prefs = engine().prefs();
    // Adds to the stored balance: 1200 coins become 1700, and with nothing stored the 500 go on
    // top of kStartingCoins.
    prefs.SetInt(kCoinsKey, prefs.GetInt(kCoinsKey, kStartingCoins) + kMenuVideoCoins);
    // Coins paid for a watched video survive a crash, as a level's reward does.
    prefs.Save();
    // The handler refreshes its own text directly, as it does not subscribe to CoinsUpdate. The
    // event comes after the new balance is written because subscribers read the amount from the
    // store.
    ShowCoins();
    if (CoinsUpdate.HasSubscribers()) CoinsUpdate.Raise();
}

void MainUIHandler::MoreGame() {
    if (moreGamesURL.empty()) return;
    OpenURL(engine(), moreGamesURL);
}

}  // namespace game
