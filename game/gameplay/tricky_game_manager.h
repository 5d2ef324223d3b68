#pragma once
// TrickyGameManager: the controller of the "TrickyParking" scene. One level list (trickyLevelNo),
// no difficulties, checkpoints, fuel stop, arrow or traffic; manual gear always; its reset puts the
// car back at the level's start pose. Typing, weather, countdown, fill and the button handlers run
// as in GameManager, reloading "TrickyParking" instead.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/render_data.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/level_data.h"

namespace game {

class TrickyGameManager : public engine::Component {
public:
    // The active controller: set when the first one is enabled, emptied when it is disabled.
    static engine::Handle<TrickyGameManager> instance;

    std::vector<engine::Handle<LevelData>> Levels;  // indexed by trickyLevelNo
    engine::Handle<engine::GameObject> LevelCompleteDialog;
    engine::Handle<engine::GameObject> RateUsDialog;          // not read
    engine::Handle<engine::GameObject> LevelFailDialog;
    engine::Handle<engine::GameObject> LevelObjectiveDialog;  // not read
    engine::Handle<engine::GameObject> FinalParkingDialog;    // not read
    engine::Handle<engine::ui::Image> ParkingFillImage;       // the parking indicator, 0..1
    engine::Handle<engine::GameObject> ParkingFill;           // its panel
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::ui::Text> LevelObjectiveText;
    engine::Handle<engine::ui::Text> FinalParkingText;  // not read
    float parkingFillValue = 0;                          // not read
    std::vector<int32_t> LevelTime;  // countdown seconds by level index, counted down in place
    engine::Handle<engine::GameObject> CarGear;
    std::vector<std::shared_ptr<engine::SkyMaterial>> Skyboxes;
    std::vector<engine::Handle<engine::GameObject>> Enivronments;
    engine::Handle<engine::GameObject> Rain;
    engine::Handle<engine::GameObject> Hail;
    bool fillParkingImage = false;  // set and cleared by TrickyParkingTriggerCheck, cleared when full
    bool fillGasImage = false;      // not set in this scene
    engine::Handle<engine::GameObject> Arrow;  // not read
    // The knocks the car took, counted when the level ends (the result dialogs rate by them).
    int32_t Hits = 0;
    int32_t currentLevel = 0;                  // copied from trickyLevelNo at activation
    bool levelStarted = false;                 // not read
    glm::vec3 CarStartPosition{0.0f};          // world pose of the level's StartPoint at activation
    glm::quat CarStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Set when the countdown ran out: from then on the indicator fill stands still.
    bool levelFailed = false;
    // Set when the level completed: from then on the bay no longer reacts to the car.
    bool levelCompleted = false;

    // Completed or failed: the level is over and only the dialogs' buttons act.
    bool LevelOver() const { return levelCompleted || levelFailed; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartObjectiveTyping();
    void CurrentCarAndLevel();
    void LevelComplete();

    void NextClicked();
    void Restart();
    void Resume();
    void Pause();
    void GotoMenu(bool MenuAd);  // MenuAd has no effect
    void GoToModeSelection();
    void Rateus();
    // The current level's car back at the pose its StartPoint had when the level was activated.
    void ResetCar();  // also run when the car has fallen off the world

private:
    // The log line of the level's end, with the seconds left and the knocks (also kept in Hits).
    void LogLevelEnd(const char* how);
    // The played level's car is far below the level's ground.
    bool CarFellOffTheWorld();
    engine::Routine ObjectiveTyping();
    void LevelFailed();
    LevelData& Level(int32_t index);
};

}  // namespace game
