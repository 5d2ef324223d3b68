/*
 * Runs one parking level from scene start to result dialog. A row chosen from the preferences
 * pairs a scene array with member pointers into the progress store, so the same methods serve all
 * four lists. Start leads, directly or through the difficulty gate, to the typing routine, which
 * activates the level and starts its countdown. Fixed steps then fill the indicator until the
 * level completes, unless the countdown fails it first; whichever happens first shuts out the
 * other. The store and the preferences carry progress into the next scene load.
 */
#include "game/gameplay/game_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_choice.h"
#include "game/gameplay/level_flow.h"
#include "game/gameplay/level_handlers.h"
#include "game/gameplay/level_lists.h"
#include "game/gameplay/level_log.h"
#include "game/gameplay/parking_choice.h"
#include "game/gameplay/route_point.h"
#include "game/gameplay/route_resume.h"
#include "game/gameplay/sound_manager.h"
#include "game/gameplay/weather.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {

engine::Handle<GameManager> GameManager::instance;

namespace {

// Easy levels 0..4 are the driving lessons: no traffic yet.
constexpr int32_t kFirstEasyLevelWithTraffic = 5;
// "Next" onto this level of easy or medium first announces the difficulty above, if still closed.
constexpr int32_t kGatedLevel = 5;

void SetAllActive(const std::vector<engine::Handle<engine::GameObject>>& objects, bool active) {
    for (auto& o : objects) o->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Level lists
// ---------------------------------------------------------------------------------------------

GameManager::LevelList GameManager::ListOf(LevelListKind kind) {
    // Each row binds a scene array to the store's number, count and unlock members, then gives the
    // gate's key and message. A null key means the list has no gate.
    switch (kind) {
        case LevelListKind::Easy:
            return {&Levels, &GameManagerT20::levelNo, &GameManagerT20::GetTotalLevelCount,
                    &GameManagerT20::UnlockNextLevel, kMediumModeKey, "YAHOO! \n \n Medium Mode Unlocked", false};
        case LevelListKind::Medium:
            return {&MediumLevels, &GameManagerT20::mediumLevelNo, &GameManagerT20::GetTotalMediumLevelCount,
                    &GameManagerT20::UnlockNextMediumLevel, kHardModeKey, "YAHOO! \n \n Hard Mode Unlocked", false};
        case LevelListKind::Hard:
            return {&HardLevels, &GameManagerT20::hardLevelNo, &GameManagerT20::GetTotalHardLevelCount,
                    &GameManagerT20::UnlockNextHardLevel, nullptr, nullptr, false};
        // Both kinds break out to the return below, so Tricky also gets the multi-level list.
        case LevelListKind::Multi:
        case LevelListKind::Tricky: break;
    }
    return {&MultiLevels, &GameManagerT20::multiLevelNo, &GameManagerT20::GetTotalMultiLevelCount,
            &GameManagerT20::UnlockNextMultiLevel, nullptr, nullptr, true};
}

std::optional<GameManager::LevelList> GameManager::ListForMode(const std::string& mode) {
    if (std::optional<LevelListKind> kind = GasStationList(mode)) return ListOf(*kind);
    return std::nullopt;
}

std::optional<GameManager::LevelList> GameManager::CurrentList() {
    if (std::optional<LevelListKind> kind = GamePlayList(engine())) return ListOf(*kind);
    return std::nullopt;
}

LevelData& GameManager::Entry(const LevelList& list, int32_t index) {
    // Either end throws std::out_of_range: this test catches negatives before the unsigned cast,
    // and at() catches an index past the list.
    if (index < 0) throw std::out_of_range("level index " + std::to_string(index) + " is negative");
    return *list.levels->at(static_cast<size_t>(index));
}

// ---------------------------------------------------------------------------------------------
// Engine callbacks
// ---------------------------------------------------------------------------------------------

void GameManager::Awake() {
    // A reference, so the assignments below change the vehicle settings themselves.
    bool& automaticGear = pkg::vehicle::SettingsOf(engine()).automaticGear;
    if (IsGasStation(engine())) {
        const bool easy = ModeIs(engine(), kEasy);
        automaticGear = easy;
        if (easy) CarGear->SetActive(false);
        // Levels 0 to 4 lose their traffic; from 5 on, the objects stay as the scene has them.
        if (easy && ProgressStore(engine()).levelNo < kFirstEasyLevelWithTraffic) SetAllActive(TrafficObjects, false);
    } else {
        automaticGear = false;
        CarGear->SetActive(true);
    }
    if (IsMultiLevelParking(engine())) SetAllActive(TrafficObjects, false);
}

void GameManager::OnEnable() {
    if (!instance) instance = this;
}

void GameManager::OnDisable() { instance.Reset(); }
void GameManager::OnDestroy() { instance.Reset(); }

void GameManager::Start() {
    // Only a scene reloaded through "next" must first settle which level follows and whether a
    // gate stands before it; otherwise the stored number is played as it is.
    if (engine().prefs().GetInt(kNextButtonClickedKey, 0) != 1) {
        StartObjectiveTyping();
        return;
    }
    if (std::optional<LevelListKind> kind = GamePlayList(engine())) NextLevelStart(*kind);
}

void GameManager::FixedUpdate() {
    // Comes before the level-over test, so a car that falls while a dialog is up is still put
    // back.
    if (LevelData* level = PlayedLevel(); level && CarFellOffTheWorld(*level)) ResetCar();
    // A level ends once and one way only: once a dialog is up, a fill that was running can no longer
    // complete the level (or end a refuelling) behind it, nor a second time.
    if (LevelOver()) return;
    const float step_s = engine().time().fixedDeltaTime();
    if (fillParkingImage && FillIndicatorStep(*ParkingFillImage, *ParkingFill, step_s)) {
        fillParkingImage = false;
        LevelComplete();
    }
    if (fillGasImage && FillIndicatorStep(*ParkingFillImage, *ParkingFill, step_s)) {
        fillGasImage = false;
        RefuellingEnd();
    }
}

// ---------------------------------------------------------------------------------------------
// Level flow
// ---------------------------------------------------------------------------------------------

void GameManager::NextLevelStart(LevelListKind kind) {
    GameManagerT20& store = ProgressStore(engine());
    const std::optional<int32_t> level = LevelToPlay(engine(), store, kind);
    if (!level) return;
    int32_t& levelNo = LevelNumberOf(store, kind);
    // levelNo refers into the store, so this write is what the typing and activation steps read
    // later.
    levelNo = *level;
    const LevelList list = ListOf(kind);
    // Moving on to Easy level 5 while "MediumMode" is not 1 shows the panel and starts nothing;
    // the panel's button then calls StartObjectiveTyping. The null test must come first, since the
    // hard and multi-level lists have no key to look up.
    if (list.gateKey && levelNo == kGatedLevel && engine().prefs().GetInt(list.gateKey, 0) != 1) {
        NewModeUnlockedPanel->SetActive(true);
        NewModeUnlockedText->text = list.gateText;
        return;
    }
    StartObjectiveTyping();
}

void GameManager::StartObjectiveTyping() { StartRoutine(ObjectiveTyping()); }

engine::Routine GameManager::ObjectiveTyping() {
    // Activation comes before the typing, so the car, weather and countdown do not wait for the
    // text to finish.
    CurrentCarAndLevel();
    std::optional<LevelList> list = CurrentList();
    if (!list) co_return;
    // Always the store's number, also while isTesting picks another level to play.
    const std::string objective = Entry(*list, ProgressStore(engine()).*list->levelNo).LevelObjectiveStatement;
    // Runs once more than there are characters: "Go" shows "", "G", then "Go". The empty first
    // pass clears whatever text was there before.
    for (size_t i = 0; i <= objective.size(); ++i) {
        LevelObjectiveText->text = objective.substr(0, i);
        co_await engine::WaitForSeconds{kTypingStep_s};
    }
}

void GameManager::CurrentCarAndLevel() {
    std::optional<LevelList> list = CurrentList();
    if (!list) return;
    const int32_t index = isTesting ? TestLevel : ProgressStore(engine()).*list->levelNo;
    LevelData& level = Entry(*list, index);
    // From here on PlayedLevel can return this level; until then it gives null, because it
    // requires the object to be active.
    level.gameObject().SetActive(true);
    ApplyWeather(gameObject().scene(), level.weather, list->multiLevel, {Skyboxes, Enivronments, Rain, Hail},
                 level.LevelVehicle->transform().forward());
    // The index selects the seconds whichever list is played, so Easy level 2 and Hard level 2
    // both use LevelTime[2]. The callback captures this controller and fails the level when time
    // runs out.
    StartRoutine(CountdownRoutine(LevelTime, static_cast<size_t>(index), timerText, [this] { LevelFailed(); }));
    Arrow = level.LevelVehicle->Find(kArrowChild);
    SetArrowTarget(*Arrow, level.gameObject().Find(kFirstPointChild));
    LogLevelEvent("start " + level.Label + " \"" + level.Title + "\"");
}

void GameManager::LogLevelEnd(const char* how) {
    LevelData* level = PlayedLevel();
    if (!level) return;
    // Stored before the callers open their dialog, so the count is ready when the dialog appears.
    // With no active level the method has already returned and Hits keeps its former value.
    Hits = CarHits(*level);
    std::string line = std::string(how) + " " + level->Label + ": ";
    if (std::optional<LevelList> list = CurrentList()) {
        const int32_t index = isTesting ? TestLevel : ProgressStore(engine()).*list->levelNo;
        // An index without an entry in LevelTime just leaves the seconds out; otherwise the line
        // reads like "complete <label>: 42 s left, 1 hit".
        if (index >= 0 && static_cast<size_t>(index) < LevelTime.size())
            line += std::to_string(LevelTime[static_cast<size_t>(index)]) + " s left, ";
    }
    LogLevelEvent(line + std::to_string(Hits) + (Hits == 1 ? " hit" : " hits"));
}

void GameManager::LevelFailed() {
    SoundManager::instance->PlayLevelFailMusic();
    // Set before the dialog opens; FixedUpdate then returns early, so a running fill cannot
    // complete a failed level.
    levelFailed = true;
    LogLevelEnd("failed (time up)");
    LevelFailDialog->SetActive(true);
}

void GameManager::LevelComplete() {
    levelCompleted = true;
    LogLevelEnd("complete");
    LevelCompleteDialog->SetActive(true);
    SoundManager::instance->PlayLevelCompleteMusic();
    if (std::optional<LevelList> list = CurrentList()) {
        GameManagerT20& store = ProgressStore(engine());
        const int32_t levelNo = store.*list->levelNo;
        // The last level has no successor to open: with a count of 10, finishing level 8 calls
        // unlock(8), while finishing level 9 calls nothing.
        if (levelNo < (store.*list->count)() - 1) (store.*list->unlock)(levelNo);
    }
    // Ends the countdown, which could otherwise still reach zero and call LevelFailed on a
    // completed level. Objective typing still in progress stops too.
    StopAllRoutines();
}

void GameManager::RefuellingEnd() {
    LogLevelEvent("refuelled");
    FinalParkingDialog->SetActive(true);
    // By "Mode" alone: the gas-station list of that difficulty.
    std::optional<LevelList> list = ListForMode(ParkingMode(engine()));
    if (!list) return;
    // The dialog is already showing; levels not marked isGasFill keep the text it had.
    if (!Entry(*list, ProgressStore(engine()).*list->levelNo).isGasFill) return;
    // Both bounds are included, so the two messages are equally likely.
    const int pick = std::uniform_int_distribution<int>(1, 2)(random_);
    FinalParkingText->text = pick == 1 ? "Now Go to the Parking Spot" : "Go to the Parking.";
}

// ---------------------------------------------------------------------------------------------
// Button handlers
// ---------------------------------------------------------------------------------------------

void GameManager::NextClicked() {
    // Makes Start in the reloaded scene go through NextLevelStart, and so through the gate check.
    engine().prefs().SetInt(kNextButtonClickedKey, 1);
    if (std::optional<LevelList> list = CurrentList()) {
        GameManagerT20& store = ProgressStore(engine());
        int32_t& levelNo = store.*list->levelNo;
        // May reach the count: the reloaded scene turns that into level 0.
        if (levelNo < (store.*list->count)()) ++levelNo;
    }
    // Restores normal speed whatever time scale was in force.
    engine().time().SetTimeScale(1);
    engine().LoadScene(kGamePlayScene);
}

void GameManager::Restart() { level_handlers::Restart(engine(), kGamePlayScene); }
void GameManager::Resume() { level_handlers::Resume(engine()); }
void GameManager::Pause() { level_handlers::Pause(engine()); }
void GameManager::GotoMenu(bool /*MenuAd*/) { level_handlers::GotoMenu(engine()); }
void GameManager::GoToModeSelection() { level_handlers::GoToModeSelection(engine()); }
void GameManager::Rateus() { level_handlers::Rateus(engine()); }

void GameManager::ResetCar() {
    if (LevelData* level = PlayedLevel(); level && level->LevelVehicle) {
        // A route pose is preferred; without an active level, a vehicle or a pose, control falls
        // through to the car controller's own reset.
        if (std::optional<engine::physics::Pose> pose = ResumePose(*level)) {
            PlaceCar(*level->LevelVehicle, *pose);
            return;
        }
    }
    if (auto* car = engine().FindObjectOfType<pkg::vehicle::CarController>()) car->ResetCar();
}

LevelData* GameManager::PlayedLevel() {
    std::optional<LevelList> list = CurrentList();
    if (!list) return nullptr;
    const int32_t index = isTesting ? TestLevel : ProgressStore(engine()).*list->levelNo;
    // Returns null for a bad index where Entry would throw, because FixedUpdate asks on every
    // step, including those before a level is activated.
    if (index < 0 || static_cast<size_t>(index) >= list->levels->size()) return nullptr;
    LevelData* level = (*list->levels)[static_cast<size_t>(index)].Get();
    return level && level->gameObject().activeSelf() ? level : nullptr;
}

}  // namespace game
