#include "game/gameplay/tricky_game_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_flow.h"
#include "game/gameplay/link_opener.h"
#include "game/gameplay/sound_manager.h"
#include "game/gameplay/weather.h"
#include "game/progress/game_manager_t20.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {

engine::Handle<TrickyGameManager> TrickyGameManager::instance;

LevelData& TrickyGameManager::Level(int32_t index) {
    if (index < 0) throw std::out_of_range("tricky level index " + std::to_string(index) + " is negative");
    return *Levels.at(static_cast<size_t>(index));
}

void TrickyGameManager::Awake() {
    pkg::vehicle::SettingsOf(engine()).automaticGear = false;
    CarGear->SetActive(true);
}

void TrickyGameManager::OnEnable() {
    if (!instance) instance = this;
}

void TrickyGameManager::OnDisable() { instance.Reset(); }
void TrickyGameManager::OnDestroy() { instance.Reset(); }

void TrickyGameManager::Start() {
    if (engine().prefs().GetInt(kNextButtonClickedKey, 0) == 1) {
        GameManagerT20& store = ProgressStore(engine());
        if (store.trickyLevelNo < 0) return;
        if (store.trickyLevelNo == store.GetTotalTrickyLevelCount()) store.trickyLevelNo = 0;
    }
    StartObjectiveTyping();
}

void TrickyGameManager::FixedUpdate() {
    // A level ends one way only: once the fail dialog is up, the fill can no longer complete it.
    if (levelFailed) return;
    if (fillParkingImage && FillIndicatorStep(*ParkingFillImage, *ParkingFill, engine().time().fixedDeltaTime())) {
        fillParkingImage = false;
        LevelComplete();
    }
}

void TrickyGameManager::StartObjectiveTyping() { StartRoutine(ObjectiveTyping()); }

engine::Routine TrickyGameManager::ObjectiveTyping() {
    CurrentCarAndLevel();
    const std::string objective = Level(ProgressStore(engine()).trickyLevelNo).LevelObjectiveStatement;
    for (size_t i = 0; i <= objective.size(); ++i) {
        LevelObjectiveText->text = objective.substr(0, i);
        co_await engine::WaitForSeconds{kTypingStep_s};
    }
}

void TrickyGameManager::CurrentCarAndLevel() {
    currentLevel = ProgressStore(engine()).trickyLevelNo;
    LevelData& level = Level(currentLevel);
    level.gameObject().SetActive(true);
    // The car is not moved: it starts where the scene placed it.
    const engine::Transform& start = level.StartPoint->transform();
    CarStartPosition = start.position();
    CarStartRotation = start.rotation();
    ApplyWeather(gameObject().scene(), level.weather, false, {Skyboxes, Enivronments, Rain, Hail});
    StartRoutine(
        CountdownRoutine(LevelTime, static_cast<size_t>(currentLevel), timerText, [this] { LevelFailed(); }));
}

void TrickyGameManager::LevelFailed() {
    SoundManager::instance->PlayLevelFailMusic();
    levelFailed = true;
    LevelFailDialog->SetActive(true);
}

void TrickyGameManager::LevelComplete() {
    LevelCompleteDialog->SetActive(true);
    SoundManager::instance->PlayLevelCompleteMusic();
    GameManagerT20& store = ProgressStore(engine());
    if (store.trickyLevelNo < store.GetTotalTrickyLevelCount() - 1) store.UnlockNextTrickyLevel(store.trickyLevelNo);
    StopAllRoutines();
}

void TrickyGameManager::NextClicked() {
    engine().prefs().SetInt(kNextButtonClickedKey, 1);
    GameManagerT20& store = ProgressStore(engine());
    if (store.trickyLevelNo < store.GetTotalTrickyLevelCount()) ++store.trickyLevelNo;
    engine().time().SetTimeScale(1);
    engine().LoadScene(kTrickyParkingScene);
}

void TrickyGameManager::Restart() {
    engine().prefs().SetInt(kNextButtonClickedKey, 0);
    engine().time().SetTimeScale(1);
    engine().LoadScene(kTrickyParkingScene);
}

void TrickyGameManager::Resume() { engine().time().SetTimeScale(1); }
void TrickyGameManager::Pause() { engine().time().SetTimeScale(0); }

void TrickyGameManager::GotoMenu(bool /*MenuAd*/) {
    engine().time().SetTimeScale(1);
    engine().LoadScene(kMainMenuScene);
}

void TrickyGameManager::GoToModeSelection() {
    engine().prefs().SetInt(kOpenModeSelectionKey, 1);
    GotoMenu(false);
}

void TrickyGameManager::Rateus() {
    engine().prefs().SetInt(kRateusKey, 1);
    OpenURL(engine(), "market://details?id=" + engine().def().applicationIdentifier);
}

void TrickyGameManager::ResetCar() {
    Level(currentLevel).LevelVehicle->transform().SetPositionAndRotation(CarStartPosition, CarStartRotation);
}

}  // namespace game
