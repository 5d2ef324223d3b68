#pragma once
// GameManager: the controller of the "GamePlay" scene (gas-station parking at three difficulties,
// and multi-level parking). From "Parking" and "Mode" and the progress store's level numbers it
// picks one level of four lists, activates it with its weather and car, types its objective, runs
// its countdown, fills the parking indicator while the point triggers report the car in place, and
// ends the level with the complete dialog (opening the next level) or, at time up, the fail dialog.
// Next and restart reload the scene; the level numbers travel in the progress store and the way
// the level was entered in "NextButtonClicked".
//
// Current list, by the preference strings (level_choice.h decides it, for the scene builder too):
//   "GasStation" + "Easy"   -> Levels        levelNo        after level 4: "MediumMode" gate
//   "GasStation" + "Medium" -> MediumLevels  mediumLevelNo  after level 4: "HardMode" gate
//   "GasStation" + "Hard"   -> HardLevels    hardLevelNo
//   "MultiLevelParking"     -> MultiLevels   multiLevelNo
// Counts come from the saved tables (GameManagerT20), not from the scene arrays.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/render_data.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_file.h"
#include "game/progress/game_manager_t20.h"

namespace game {

class GameManager : public engine::Component {
public:
    bool isTesting = false;  // when set, TestLevel is the index for activation, weather, countdown and arrow
    int32_t TestLevel = 0;
    // The active controller: set when the first one is enabled, emptied when it is disabled.
    static engine::Handle<GameManager> instance;

    std::vector<engine::Handle<engine::GameObject>> Cars;  // not read
    std::vector<engine::Handle<LevelData>> Levels;         // easy list
    std::vector<engine::Handle<LevelData>> MediumLevels;
    std::vector<engine::Handle<LevelData>> HardLevels;
    std::vector<engine::Handle<LevelData>> MultiLevels;
    engine::Handle<engine::GameObject> LevelCompleteDialog;
    engine::Handle<engine::GameObject> RateUsDialog;  // not read
    engine::Handle<engine::GameObject> LevelFailDialog;
    engine::Handle<engine::GameObject> LevelObjectiveDialog;  // not read
    engine::Handle<engine::GameObject> FinalParkingDialog;    // shown when refuelling is done
    engine::Handle<engine::ui::Image> ParkingFillImage;       // the parking and fuel indicator, 0..1
    engine::Handle<engine::GameObject> ParkingFill;           // the indicator's panel
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::ui::Text> LevelObjectiveText;
    engine::Handle<engine::ui::Text> FinalParkingText;
    float parkingFillValue = 0;  // not read
    // Countdown seconds by level index, one array for all four lists; counted down in place.
    std::vector<int32_t> LevelTime;
    engine::Handle<engine::GameObject> NewModeUnlockedPanel;
    engine::Handle<engine::ui::Text> NewModeUnlockedText;
    engine::Handle<engine::GameObject> CarGear;  // the on-screen gear control
    // Weather dressing (see weather.h): skies 0..2, environments 0..3.
    std::vector<std::shared_ptr<engine::SkyMaterial>> Skyboxes;
    std::vector<engine::Handle<engine::GameObject>> Enivronments;
    engine::Handle<engine::GameObject> Rain;
    engine::Handle<engine::GameObject> Hail;
    engine::Handle<engine::GameObject> TrafficSpawner;  // not read
    std::vector<engine::Handle<engine::GameObject>> TrafficObjects;
    // Set and cleared by the point triggers; cleared by the fill when full.
    bool fillParkingImage = false;
    bool fillGasImage = false;
    engine::Handle<engine::GameObject> Arrow;  // the guidance arrow of the current level's car
    bool levelStarted = false;                 // not read
    // Set when the countdown ran out: from then on the indicator fill stands still.
    bool levelFailed = false;
    // Set when the level completed: from then on the bay no longer reacts to the car.
    bool levelCompleted = false;
    // The knocks the car took, counted when the level ends (the result dialogs rate by them).
    int32_t Hits = 0;

    // Completed or failed: the level is over and only the dialogs' buttons act.
    bool LevelOver() const { return levelCompleted || levelFailed; }

    // Engine callbacks: gear and traffic set-up, instance, level start, indicator fill.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Level flow.
    void StartObjectiveTyping();  // also the new-difficulty panel's "play" button
    void CurrentCarAndLevel();    // activates the current level (the typing routine's first step)
    void LevelComplete();         // called by the fill when the parking indicator is full

    // Button handlers.
    void NextClicked();
    void Restart();
    void Resume();
    void Pause();
    void GotoMenu(bool MenuAd);  // MenuAd has no effect
    void GoToModeSelection();
    void Rateus();
    // Back on the route: at the last point passed, facing the next, at rest (route_resume.h). Also
    // run when the car has fallen off the world.
    void ResetCar();

    // The refuelling-done message is drawn from this generator; tests seed it.
    void SetRandomSeed(uint32_t seed) { random_.seed(seed); }

private:
    // One level list with its progress-store accessors.
    struct LevelList {
        std::vector<engine::Handle<LevelData>>* levels;
        int32_t GameManagerT20::*levelNo;
        int32_t (GameManagerT20::*count)();
        void (GameManagerT20::*unlock)(int32_t);
        const char* gateKey;   // the difficulty that must be open to go on after level 4, or nullptr
        const char* gateText;  // the panel's message when it was not
        bool multiLevel;
    };
    LevelList ListOf(LevelListKind kind);
    std::optional<LevelList> ListForMode(const std::string& mode);  // gas-station lists only
    std::optional<LevelList> CurrentList();
    LevelData& Entry(const LevelList& list, int32_t index);
    // The level being played, once activated; null before.
    LevelData* PlayedLevel();

    engine::Routine ObjectiveTyping();
    void NextLevelStart(LevelListKind kind);
    void LevelFailed();
    // The log line of the level's end, with the seconds left and the knocks (also kept in Hits).
    void LogLevelEnd(const char* how);
    void RefuellingEnd();

    std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
