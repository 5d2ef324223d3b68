#pragma once
// MainUIHandler: the menu scene's screen switch and the handlers of its buttons. It walks the
// player from the main menu through parking type, difficulty and level, writes each choice where
// the gameplay scenes read it (the preference store and the progress store), and shows the
// loading screen, which loads "GamePlay" or "TrickyParking". It also pays the menu's rewarded
// video (routing value 1) and raises CoinsUpdate, to which every coin text of the menu listens.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_cache.h"
#include "engine/ui/notification.h"
#include "engine/ui/widgets.h"
#include "game/ads/reward_receiver.h"
#include "game/menus/ui_screens.h"

namespace game {

inline constexpr int32_t kMenuVideoCoins = 500;

class MainUIHandler : public engine::Component, public RewardReceiver {
  public:
    using OnCoinsUpdate = engine::ui::Notification<>;

    engine::Handle<engine::GameObject> ModeWarning;
    engine::Handle<engine::GameObject> RewardVideoWarning;
    engine::Handle<engine::ui::Text> ModeWarningText;
    engine::Handle<engine::ui::Text> CoinsText;
    std::vector<MainMenuUIModel> mainUIModel;
    // The publisher's store page; empty leaves "More games" out of the layout.
    std::string moreGamesURL;

    // The menu scene's handler, looked up again once its scene is gone.
    static MainUIHandler* Instance(engine::Engine& engine) { return instance_.Get(engine); }
    // Raised after a coin change the menu made; subscribers re-read "Coins".
    static OnCoinsUpdate CoinsUpdate;

    void OnEnable() override;
    void Start() override;

    // Main menu and parking type.
    void Play();
    void GasStationParking();
    void MultiLevelParking();
    void TrickyParking();
    void ParkingSelectionBack();
    // Difficulty.
    void ModeSelectionEasy();
    void ModeSelectionMedium();
    void ModeSelectionHard();
    void ModeSelectionBack();
    // Level grids.
    void levelSelection_OnLevelSelect(int32_t i);
    void levelSelection_OnMediumLevelSelect(int32_t i);
    void levelSelection_OnHardLevelSelect(int32_t i);
    void OnTrickyLevelSelect(int32_t i);
    void OnMultiLevelSelect(int32_t i);
    // The easy, medium and hard grids' back buttons (either binding).
    void levelSelection_OnLevelSelectionBack();
    void levelSelection_OnBackClick();
    void OnBackClickTrickyLevel();
    void OnBackClickMultiLevel();
    // Showroom.
    void robotSelection_SelectRobot(int32_t i);
    void robotSelectionBack();
    void bikeSelection_CharacterSelect(int32_t i);
    void bikeSelection_Back();
    // Chapters (no screen opens them).
    void chapterSelection_OnChapterClick(int32_t index);
    void chapterSelection_ChapterMenuBack();
    // Free coins.
    void ShowRewardBasedVideo();
    void OnRewardedVideoAdCompletedEvent();
    void MoreGame();

    // Bound in the layout, without effect.
    void RateUS() {}
    void levelSelection_OnNext() {}
    void robotSelection_UnlockRobot() {}
    void robotSelection_WatchVideoToUnlock() {}
    void robotSelection_Later() {}
    void bikeSelection_Unlock() {}
    void bikeSelection_Next() {}
    void bikeSelection_Previous() {}
    void bikeSelection_WatchVideoToUnlock() {}
    void bikeSelection_Later() {}
    void gunSelection_SelectGun() {}
    void gunSelection_Unlock() {}
    void gunSlection_WatchVideo() {}
    void gunSelction_Later() {}
    void gunSelcetion_Back() {}
    void exitpanel_ExitYes() {}
    void exitpanel_OnNoClick() {}

    // The screen shown last (MAIN_MENU before the first switch).
    UIScreens currentScreen() const { return current_; }
    // Public for the layout's own controls (the Garage button, the settings screen).
    void TurnOnUI(UIScreens screen);

    int32_t RewardRouting() const override { return kRewardRoutingMenuCoins; }
    void PayWatchedReward() override { OnRewardedVideoAdCompletedEvent(); }

  private:
    void ResetAllUI();
    void ShowCoins();
    // A level of the gas station's lists: "Parking" and "Mode" for it, then the loading screen.
    void ChooseGasStationLevel(const char* mode);
    bool DifficultyOpen(const char* difficultyKey, bool fifthLevelBelowLocked) const;
    void RefuseDifficulty(const char* message);

    UIScreens current_ = UIScreens::MAIN_MENU;
    static engine::InstanceCache<MainUIHandler> instance_;
};

}  // namespace game
