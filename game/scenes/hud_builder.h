#pragma once
// The gameplay HUD and its dialogs as UI objects of a scene: one canvas, laid out against the
// screen edges so it holds on 16:9, 4:3 and tall phone screens. Below, the wide arrangement; on
// portrait and near-square screens the top row and the speedometer move (see HudScaler).
//
//   top left      objective panel (LevelObjectiveText), PAUSE / CAMERA / RESET below it (icons,
//                 or their words where the icon font is missing: hud_icons.h)
//   top centre    countdown (timerText) over "TIME LEFT"; the warning banner and the refuelling
//                 banner (FinalParkingDialog) below it
//   top right     the radial parking indicator (ParkingFill, hidden until a fill runs)
//   bottom left   steering: two arrows (touch axis "Horizontal" -1 / +1) or, as the player's
//                 setting says, a wheel dragged round (the same axis, SteeringWheel)
//   bottom centre tutorial hint over the speedometer; above the hint, only while saves can't
//                 be written, a notice saying why
//   bottom right  gear control D / N / R (CarGear), REVERSE ("Vertical" -1) over BRAKE
//                 (virtual button "Brake"), GAS ("Vertical" +1); these and the steering show as
//                 the player's setting says (OnScreenControls)
//   dialogs       new mode unlocked, level complete, level failed, pause, and over them all a
//                 notice with OK: hidden at start, each shading what lies below and taking its taps
//
// The builder only wires buttons to the actions it is given; the scene builder binds those to the
// level controller, and ConnectHud hands the controller its fields.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/progress/game_data.h"
#include "packages/vehicle/gearbox.h"

namespace engine::input {
class InputState;
}

namespace game {

class GameManager;
class TrickyGameManager;
class KeyboardShortcuts;

// What the buttons do. A null action leaves its button out (RESUME goes with PAUSE: it also closes
// the pause panel, calling `resume` when set).
struct HudActions {
    std::function<void()> next;
    std::function<void()> restart;
    std::function<void()> menu;
    std::function<void()> modeSelection;  // the new-mode panel's CHOOSE MODE
    std::function<void()> pause;
    std::function<void()> resume;
    std::function<void()> rate;
    std::function<void()> resetCar;
    std::function<void()> switchCamera;
    std::function<void()> toggleMusic;
    std::function<void()> settings;  // the pause panel's SETTINGS (the level stays paused)
    std::function<void()> playNewMode;  // the new-mode panel's PLAY (the panel closes first)
    std::function<void(pkg::vehicle::Gear)> selectGear;  // null: the gear control stays empty
};

struct HudOptions {
    // Tricky parking: no new-difficulty panel and no refuelling banner (their refs stay empty).
    bool tricky = false;
    // Keys for the shortcuts (see keyboard_shortcuts.h); nullptr leaves them to a key query.
    const engine::input::InputState* keyboard = nullptr;
    // The car table, for the reward cars' prices; nullptr shows them without.
    const GameData* tables = nullptr;
};

struct HudButtons {
    engine::Handle<engine::ui::Button> pause, camera, reset;
    engine::Handle<engine::ui::Button> resume, pausedRestart, pausedMenu, music, settings;  // pause panel
    engine::Handle<engine::ui::Button> next, completeRestart, completeMenu;      // level complete
    engine::Handle<engine::ui::Button> failRestart, failMenu, rate;              // level failed
    engine::Handle<engine::ui::Button> playNewMode, chooseMode;                  // new mode unlocked
    engine::Handle<engine::ui::Button> drive, neutral, reverse;                  // gear control
};

// The touch controls that drive the car (objects with their pointer handlers).
struct HudControls {
    engine::Handle<engine::GameObject> steerLeft, steerRight, gas, reversePedal, brake;
    engine::Handle<engine::GameObject> steeringWheel;  // shown instead of the arrows by the setting
};

struct HudRefs {
    engine::Handle<engine::GameObject> canvas;

    // The level controllers' fields of the same names.
    engine::Handle<engine::GameObject> LevelCompleteDialog;  // with LevelComplete and its Timeline
    engine::Handle<engine::GameObject> LevelFailDialog;      // with LevelFail
    engine::Handle<engine::GameObject> FinalParkingDialog;   // refuelling done; hides itself after a while
    engine::Handle<engine::ui::Image> ParkingFillImage;      // radial, 0..1
    engine::Handle<engine::GameObject> ParkingFill;          // the indicator's panel, hidden at start
    engine::Handle<engine::ui::Text> timerText;
    engine::Handle<engine::ui::Text> LevelObjectiveText;     // wrapped to its panel as it is typed
    engine::Handle<engine::ui::Text> FinalParkingText;
    engine::Handle<engine::GameObject> NewModeUnlockedPanel;
    engine::Handle<engine::ui::Text> NewModeUnlockedText;
    engine::Handle<engine::GameObject> CarGear;

    // The HUD's own.
    engine::Handle<engine::GameObject> pausePanel;
    engine::Handle<engine::GameObject> warningText;  // tagged "WarningText", active at start
    engine::Handle<engine::ui::Text> warningLabel;   // its text (on the same object)
    engine::Handle<engine::ui::Text> hintText;       // tutorial hints; its backdrop shows only with text
    engine::Handle<engine::ui::Text> speedText;      // whole km/h of the active player car
    engine::Handle<engine::ui::Text> saveNotice;     // why saves can't be written; hidden while they can
    engine::Handle<KeyboardShortcuts> shortcuts;
    HudButtons buttons;
    HudControls controls;
};

HudRefs BuildGameplayHud(engine::Scene& scene, const HudActions& actions, const HudOptions& options = {});

// Hands a controller the HUD objects it drives.
void ConnectHud(const HudRefs& hud, GameManager& manager);
void ConnectHud(const HudRefs& hud, TrickyGameManager& manager);

}  // namespace game
