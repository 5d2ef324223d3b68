/*
 * Runs one tricky level from activation to its result. Start picks the level and launches the
 * typing routine, whose first step activates the level, dresses the scene and starts the
 * countdown. FixedUpdate then advances the parking fill while the bay's trigger has it switched
 * on. A full fill completes the level and an expired countdown fails it; whichever comes first
 * shuts out the other. The level number is passed between the steps in the progress store.
 */
#include "game/gameplay/tricky_game_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_choice.h"
#include "game/gameplay/level_flow.h"
#include "game/gameplay/level_handlers.h"
#include "game/gameplay/level_log.h"
#include "game/gameplay/route_resume.h"
#include "game/gameplay/sound_manager.h"
#include "game/gameplay/weather.h"
#include "game/progress/game_manager_t20.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {

engine::Handle<TrickyGameManager> TrickyGameManager::instance;

// A negative index is caught before the cast to size_t, so the message can show it as it was; one
// past the end throws from at().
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
    GameManagerT20& store = ProgressStore(engine());
    const std::optional<int32_t> level = LevelToPlay(engine(), store, LevelListKind::Tricky);
    // With no level to play nothing is activated, and neither typing nor countdown starts.
    if (!level) return;
    // Must be stored before the typing starts, because ObjectiveTyping and CurrentCarAndLevel read
    // the number back from the store.
    store.trickyLevelNo = *level;
    StartObjectiveTyping();
}

void TrickyGameManager::FixedUpdate() {
    // Stands before the LevelOver check, so a fallen car is put back even after the level has
    // ended.
    if (CarFellOffTheWorld()) ResetCar();
    // A level ends once and one way only: once a dialog is up, the fill can no longer complete it.
    if (LevelOver()) return;
    if (fillParkingImage && FillIndicatorStep(*ParkingFillImage, *ParkingFill, engine().time().fixedDeltaTime())) {
        fillParkingImage = false;
        LevelComplete();
    }
}

void TrickyGameManager::StartObjectiveTyping() { StartRoutine(ObjectiveTyping()); }

// Activates the level, then types its objective one character per kTypingStep_s. The loop begins
// with the empty text and includes the full length, so "Go!" takes four steps, showing 0, 1, 2 and
// 3 characters.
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
    // With multiLevel false each of the four weathers has its own look; the start's forward
    // direction matters only at night, for the moon.
    ApplyWeather(gameObject().scene(), level.weather, false, {Skyboxes, Enivronments, Rain, Hail},
                 start.forward());
    StartRoutine(
        CountdownRoutine(LevelTime, static_cast<size_t>(currentLevel), timerText, [this] { LevelFailed(); }));
    LogLevelEvent("start " + level.Label + " \"" + level.Title + "\"");
}

// Both endings call this before showing their dialog, so Hits is up to date when the dialog
// appears. The seconds are left out when LevelTime has no entry for the level.
void TrickyGameManager::LogLevelEnd(const char* how) {
    const LevelData& level = Level(currentLevel);
    Hits = CarHits(level);
    std::string line = std::string(how) + " " + level.Label + ": ";
    if (static_cast<size_t>(currentLevel) < LevelTime.size())
        line += std::to_string(LevelTime[static_cast<size_t>(currentLevel)]) + " s left, ";
    LogLevelEvent(line + std::to_string(Hits) + (Hits == 1 ? " hit" : " hits"));
}

void TrickyGameManager::LevelFailed() {
    SoundManager::instance->PlayLevelFailMusic();
    levelFailed = true;
    LogLevelEnd("failed (time up)");
    LevelFailDialog->SetActive(true);
}

void TrickyGameManager::LevelComplete() {
    levelCompleted = true;
    LogLevelEnd("complete");
    LevelCompleteDialog->SetActive(true);
    SoundManager::instance->PlayLevelCompleteMusic();
    GameManagerT20& store = ProgressStore(engine());
    // The last level has no successor to unlock: with 10 levels, finishing index 8 unlocks the
    // next one and finishing index 9 does not.
    if (store.trickyLevelNo < store.GetTotalTrickyLevelCount() - 1) store.UnlockNextTrickyLevel(store.trickyLevelNo);
    // Ends the countdown, which would otherwise run on and call LevelFailed on a completed level;
    // unfinished typing stops too.
    StopAllRoutines();
}

void TrickyGameManager::NextClicked() {
    engine().prefs().SetInt(kNextButtonClickedKey, 1);
    GameManagerT20& store = ProgressStore(engine());
    if (store.trickyLevelNo < store.GetTotalTrickyLevelCount()) ++store.trickyLevelNo;
    engine().time().SetTimeScale(1);
    engine().LoadScene(kTrickyParkingScene);
}

void TrickyGameManager::Restart() { level_handlers::Restart(engine(), kTrickyParkingScene); }
void TrickyGameManager::Resume() { level_handlers::Resume(engine()); }
void TrickyGameManager::Pause() { level_handlers::Pause(engine()); }
void TrickyGameManager::GotoMenu(bool /*MenuAd*/) { level_handlers::GotoMenu(engine()); }
void TrickyGameManager::GoToModeSelection() { level_handlers::GoToModeSelection(engine()); }
void TrickyGameManager::Rateus() { level_handlers::Rateus(engine()); }

// Uses the pose saved at activation and not ResumePose; PlaceCar also snaps the camera to the car.
void TrickyGameManager::ResetCar() {
    PlaceCar(*Level(currentLevel).LevelVehicle, {CarStartPosition, CarStartRotation});
}

// currentLevel is 0 until a level is activated, so the activeSelf check keeps a still inactive
// level 0 from causing a reset. The range check comes first because operator[] does not check.
bool TrickyGameManager::CarFellOffTheWorld() {
    if (currentLevel < 0 || static_cast<size_t>(currentLevel) >= Levels.size()) return false;
    const LevelData* level = Levels[static_cast<size_t>(currentLevel)].Get();
    return level && level->gameObject().activeSelf() && game::CarFellOffTheWorld(*level);
}

}  // namespace game
