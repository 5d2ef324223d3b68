/*
 * Builds the gameplay HUD in an engine without the game's controllers and checks what a player
 * would see and be able to press. A fixture registers a scene whose builder stores the returned
 * refs, supplies actions that only record that they were called, and then injects pointer presses
 * or fakes key presses. Since nothing behind the actions reacts, a change seen on the HUD comes
 * from the HUD itself. Options and actions are read when the scene loads, so a test that alters
 * them must do so before Build(). Separate tests cover the timed cue list that drives staged
 * reveals, the line wrapping of labels, and the layout over many screen shapes.
 */
#include "game/scenes/hud_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/settings/settings_keys.h"
#include "game/results/level_complete.h"
#include "game/scenes/hud_gear_selector.h"
#include "game/scenes/hud_icons.h"
#include "game/scenes/hud_labels.h"
#include "game/scenes/hud_timeline.h"
#include "game/scenes/keyboard_shortcuts.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::input::Key;
using engine::ui::Button;
using pkg::vehicle::Gear;

// The step of every simulated frame, so a duration in seconds turns into whole frames: 0.5 s is 30
// of them.
constexpr double kFrame = 1.0 / 60;

// Holds one engine with a UI system and the "Hud" scene registered but not loaded. Each test
// starts from a new fixture, so recorded calls, preferences and gear settings set in one test do
// not reach the next through these members.
class HudTest : public ::testing::Test {
protected:
    // Registers the scene before the actions are filled in. That order works because the builder
    // captures `this` and reads the members only when the scene is loaded.
    HudTest() {
        // The engine owns the system; `ui` only points to it and is valid as long as the engine
        // lives.
        ui = &engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
        // The touch controls out from the start (the automatic setting waits for a first touch).
        engine.prefs().SetInt(settings::kOnScreenControlsKey, 1);
        engine.AddSceneToBuild("Hud", [this](engine::Scene& s) { hud = BuildGameplayHud(s, actions, options); });
        actions = RecordingActions();
    }

    // Every action records its name; the gear selection records the gear.
    HudActions RecordingActions() {
        // A closure that makes closures. The inner one keeps the bare pointer to the name, which
        // stays valid because the names passed below are string literals.
        auto record = [this](const char* name) { return [this, name] { calls.emplace_back(name); }; };
        HudActions a;
        a.next = record("next");
        a.restart = record("restart");
        a.menu = record("menu");
        a.modeSelection = record("modeSelection");
        a.pause = record("pause");
        a.resume = record("resume");
        a.rate = record("rate");
        a.resetCar = record("resetCar");
        a.switchCamera = record("switchCamera");
        a.toggleMusic = record("toggleMusic");
        a.settings = record("settings");
        a.playNewMode = record("playNewMode");
        // Gears go to their own list, so the exact comparisons of `calls` are not disturbed by a
        // gear change.
        a.selectGear = [this](Gear g) { gears.push_back(g); };
        return a;
    }

    // Loads the scene, which fills `hud`, then runs one frame so that the parts have started
    // before a test looks at them.
    void Build() {
        engine.LoadSceneNow("Hud");
        engine.Frame(kFrame);
    }
    // The small slack absorbs rounding in the running sum. Without it, 30 steps could add up to
    // slightly less than 0.5 and a 31st frame would run, which matters to tests that look just
    // before or after a cue.
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Frame(kFrame);
    }
    // Aims at the centre of the object's current rectangle, so it follows the layout of the
    // moment. The press goes straight to the UI system without a frame; several tests rely on that
    // and check the result at once. What lies on top at that point gets the press, not necessarily
    // `o`.
    void Press(const GameObject& o, int pointer = 1) {
        ui->InjectPointerDown(engine, pointer, ui->RectOf(engine, o).center());
    }
    // Must be given the same pointer number as the press it ends; the number is what tells one
    // finger from another.
    void Release(const GameObject& o, int pointer = 1) {
        ui->InjectPointerUp(engine, pointer, ui->RectOf(engine, o).center());
    }
    // Press and release at the same spot with no frame between them, both with the default pointer
    // 1.
    void Tap(const GameObject& o) {
        Press(o);
        Release(o);
    }
    void Tap(const Handle<Button>& b) { Tap(b->gameObject()); }
    float Axis(const char* name) { return pkg::input::Of(engine).GetAxisValue(name); }

    // Declared before the handles below, and members are destroyed in reverse order, so the engine
    // outlives `hud`.
    engine::Engine engine;
    engine::ui::UiSystem* ui = nullptr;
    HudActions actions;
    // Left at its defaults unless a test changes it before Build().
    HudOptions options;
    // Empty until the scene builder has run; dereferencing its handles before Build() is not
    // valid.
    HudRefs hud;
    // Names of the actions in the order they were called. Tests clear it between steps so that a
    // comparison covers one step only.
    std::vector<std::string> calls;
    std::vector<Gear> gears;
};

// Asks whether the object is really shown: it is false also when only a parent is hidden. The
// handle must be set, as it is dereferenced without a check.
bool Active(const Handle<GameObject>& o) { return o->activeInHierarchy(); }

TEST_F(HudTest, EveryRefIsSetAndEachPartStartsShownOrHidden) {
    Build();
    const HudButtons& b = hud.buttons;
    const HudControls& c = hud.controls;
    // Each ref is reduced to a bool beside its name, so one run reports every missing ref by name
    // instead of stopping at the first.
    const std::pair<const char*, bool> refs[] = {
        {"canvas", bool(hud.canvas)}, {"LevelCompleteDialog", bool(hud.LevelCompleteDialog)},
        {"LevelFailDialog", bool(hud.LevelFailDialog)}, {"FinalParkingDialog", bool(hud.FinalParkingDialog)},
        {"ParkingFillImage", bool(hud.ParkingFillImage)}, {"ParkingFill", bool(hud.ParkingFill)},
        {"timerText", bool(hud.timerText)}, {"LevelObjectiveText", bool(hud.LevelObjectiveText)},
        {"FinalParkingText", bool(hud.FinalParkingText)}, {"NewModeUnlockedPanel", bool(hud.NewModeUnlockedPanel)},
        {"NewModeUnlockedText", bool(hud.NewModeUnlockedText)}, {"CarGear", bool(hud.CarGear)},
        {"pausePanel", bool(hud.pausePanel)}, {"warningText", bool(hud.warningText)},
        {"warningLabel", bool(hud.warningLabel)}, {"hintText", bool(hud.hintText)}, {"speedText", bool(hud.speedText)},
        {"shortcuts", bool(hud.shortcuts)}, {"pause", bool(b.pause)}, {"camera", bool(b.camera)},
        {"reset", bool(b.reset)}, {"resume", bool(b.resume)}, {"pausedRestart", bool(b.pausedRestart)},
        {"pausedMenu", bool(b.pausedMenu)}, {"music", bool(b.music)}, {"next", bool(b.next)},
        {"completeRestart", bool(b.completeRestart)}, {"completeMenu", bool(b.completeMenu)},
        {"failRestart", bool(b.failRestart)}, {"failMenu", bool(b.failMenu)}, {"rate", bool(b.rate)},
        {"playNewMode", bool(b.playNewMode)}, {"chooseMode", bool(b.chooseMode)}, {"drive", bool(b.drive)},
        {"neutral", bool(b.neutral)}, {"reverse", bool(b.reverse)}, {"steerLeft", bool(c.steerLeft)},
        {"steerRight", bool(c.steerRight)}, {"gas", bool(c.gas)}, {"reversePedal", bool(c.reversePedal)},
        {"brake", bool(c.brake)}};
    for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name;

    // These wait for an event in play, such as a pause or the end of a level, and so must be
    // hidden once the first frame has run.
    for (const Handle<GameObject>& hidden : {hud.LevelCompleteDialog, hud.LevelFailDialog, hud.FinalParkingDialog,
                                             hud.ParkingFill, hud.NewModeUnlockedPanel, hud.pausePanel})
        EXPECT_FALSE(Active(hidden)) << hidden->name();
    EXPECT_TRUE(Active(hud.CarGear));
    // The point triggers look the warning up by tag at their start: it must be findable then.
    EXPECT_EQ(engine.FindWithTag(kWarningTextTag), hud.warningText.Get());
    // The two refs name one thing at two levels: the object, for showing and hiding, and the text
    // component on that same object, for the words.
    EXPECT_EQ(hud.warningText->GetComponent<engine::ui::Text>(), hud.warningLabel.Get());
    // The indicator fills round a circle and starts empty, so progress can be written straight to
    // `fillAmount`.
    EXPECT_EQ(hud.ParkingFillImage->fillMethod, engine::ui::FillMethod::Radial360);
    EXPECT_EQ(hud.ParkingFillImage->fillAmount, 0.0f);
}

// Buttons a player reads at a glance wear icons; those that need words keep them after the icon;
// the pedals show grooves, font or no font.
void ExpectIcons(const HudRefs& hud, bool drawable) {
    // `withWords` matters only when icons can be drawn: it separates buttons that show icon and
    // words from those that show the icon alone.
    const struct {
        Handle<Button> button;
        const char* icon;
        const char* words;
        bool withWords;
    } cases[] = {{hud.buttons.pause, hud::kIconPause, "PAUSE", false},
                 {hud.buttons.camera, hud::kIconCamera, "CAMERA", false},
                 {hud.buttons.reset, hud::kIconReset, "RESET", false},
                 {hud.buttons.resume, hud::kIconPlay, "RESUME", true},
                 {hud.buttons.pausedRestart, hud::kIconRestart, "RESTART", true},
                 {hud.buttons.pausedMenu, hud::kIconMenu, "MENU", true},
                 {hud.buttons.music, hud::kIconMusic, "MUSIC", true},
                 {hud.buttons.settings, hud::kIconSettings, "SETTINGS", true},
                 {hud.buttons.next, hud::kIconNext, "NEXT", true},
                 {hud.buttons.completeRestart, hud::kIconRestart, "RESTART", true},
                 {hud.buttons.failMenu, hud::kIconMenu, "MENU", true},
                 {hud.buttons.rate, hud::kIconRate, "RATE", true},
                 {hud.buttons.playNewMode, hud::kIconPlay, "PLAY", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const std::string& text = c.button->gameObject().GetComponent<engine::ui::Text>()->text;
        // Three outcomes. With icons, RESUME reads as its icon, two spaces and "RESUME", while
        // PAUSE reads as its icon only; without icons both fall back to their plain words. The two
        // spaces are part of the expected text.
        const std::string expected = !drawable     ? c.words
                                     : c.withWords ? std::string(c.icon) + "  " + c.words
                                                   : c.icon;
        EXPECT_EQ(text, expected);
        EXPECT_EQ(c.button->gameObject().GetComponent<hud::IconLabel>()->iconShown, drawable);
    }
    for (const Handle<GameObject>& pedal : {hud.controls.gas, hud.controls.brake}) {
        // The grooves are child objects, not glyphs from the icon font, so the same check holds
        // for both values of `drawable`.
        const GameObject* grooves = pedal->Find("Grooves");
        ASSERT_NE(grooves, nullptr) << pedal->name();
        EXPECT_GE(grooves->children().size(), 4u) << pedal->name();
    }
}

TEST_F(HudTest, ButtonsWearIconsOrTheirWordsWhereTheIconFontIsMissing) {
    Build();
    // The fixture's engine has no render system, and here the labels are expected to choose icons.
    ExpectIcons(hud, true);

    // One round with the default symbol font and one with a path to no file, each in an engine of
    // its own, since the font is fixed when the renderer is created.
    for (const char* symbols : {engine::render::kDefaultSymbolFontPath, "no/such/icons.ttf"}) {
        SCOPED_TRACE(symbols);
        engine::render::RendererDef def;
        // The null backend lets the renderer exist without a window or graphics device.
        def.backend = engine::render::RenderBackend::Null;
        def.symbol_font = symbols;
        const auto renderer = engine::render::Renderer::Create(def);  // outlives the engine
        engine::Engine drawn;
        drawn.AddSystem(std::make_unique<engine::ui::UiSystem>());
        drawn.AddSystem(std::make_unique<engine::render::SceneRenderSystem>(*renderer, nullptr));
        HudRefs built;
        drawn.AddSceneToBuild("Hud",
                              [&](engine::Scene& s) { built = BuildGameplayHud(s, actions); });
        // Takes the log output for the rest of the round, including what loading the HUD with a
        // missing font may report.
        engine::log::Capture quiet;
        // No frame follows, so the choice between icon and words has to be made by the time the
        // load returns.
        drawn.LoadSceneNow("Hud");
        // Compares pointers, not characters. This is true in the first round because `symbols` was
        // copied from that very constant.
        ExpectIcons(built, symbols == engine::render::kDefaultSymbolFontPath);
    }
}

TEST_F(HudTest, TrickyHudAndMissingActionsLeaveTheirPartsOut) {
    // Set before Build(), as the builder decides from the options and from empty actions which
    // parts to create at all.
    options.tricky = true;
    actions.rate = nullptr;
    actions.switchCamera = nullptr;
    actions.selectGear = nullptr;
    Build();
    // A part left out gives an empty handle, so code that uses these refs has to test them first;
    // a hidden part, by contrast, keeps a set handle.
    EXPECT_FALSE(hud.NewModeUnlockedPanel);
    EXPECT_FALSE(hud.NewModeUnlockedText);
    EXPECT_FALSE(hud.FinalParkingDialog);
    EXPECT_FALSE(hud.FinalParkingText);
    EXPECT_FALSE(hud.buttons.rate);
    EXPECT_FALSE(hud.buttons.camera);
    // Follows from the empty `selectGear`: with no action to call, the gear button is not made.
    EXPECT_FALSE(hud.buttons.drive);
    // The controllers switch the gear control whatever it holds.
    EXPECT_TRUE(hud.CarGear);
    // The counterpart of the checks above: parts whose action is still set, or that the tricky
    // mode also uses, must remain.
    EXPECT_TRUE(hud.buttons.reset);
    EXPECT_TRUE(hud.LevelFailDialog);
}

TEST_F(HudTest, EachButtonCallsItsActionWhenTappedOnItsDialog) {
    Build();
    HudButtons& b = hud.buttons;
    struct Case {
        Handle<Button> button;
        Handle<GameObject> shown;  // the dialog to show first, or none
        const char* call;
    };
    // Several buttons share an action, "restart" being reached from three of them, so each button
    // is tapped on its own rather than each action being called once.
    const Case cases[] = {{b.camera, {}, "switchCamera"},
                          {b.reset, {}, "resetCar"},
                          {b.next, hud.LevelCompleteDialog, "next"},
                          {b.completeRestart, hud.LevelCompleteDialog, "restart"},
                          {b.completeMenu, hud.LevelCompleteDialog, "menu"},
                          {b.failRestart, hud.LevelFailDialog, "restart"},
                          {b.failMenu, hud.LevelFailDialog, "menu"},
                          {b.rate, hud.LevelFailDialog, "rate"},
                          {b.chooseMode, hud.NewModeUnlockedPanel, "modeSelection"},
                          {b.pausedRestart, hud.pausePanel, "restart"},
                          {b.pausedMenu, hud.pausePanel, "menu"},
                          {b.music, hud.pausePanel, "toggleMusic"},
                          {b.settings, hud.pausePanel, "settings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // A button on a hidden dialog cannot be tapped, so its dialog is opened first. Buttons
        // that sit on the HUD itself have an empty `shown`.
        if (c.shown) c.shown->SetActive(true);
        Frames(3.0);  // past the complete dialog's cues
        calls.clear();
        Tap(c.button);
        // Compares the whole list, so a tap that called its action twice, or another action as
        // well, fails too.
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        // Hidden again, or the dialog would lie over the buttons of the next cases and take their
        // taps.
        if (c.shown) c.shown->SetActive(false);
    }

    // Kept out of the table because this button does two things: it calls its action and also
    // closes its own panel.
    hud.NewModeUnlockedPanel->SetActive(true);
    calls.clear();
    Tap(b.playNewMode);
    EXPECT_EQ(calls, std::vector<std::string>{"playNewMode"});
    EXPECT_FALSE(Active(hud.NewModeUnlockedPanel));
}

TEST_F(HudTest, PauseShowsThePanelOverTheHudAndResumeHidesIt) {
    Build();
    Tap(hud.buttons.pause);
    // The recorded action does nothing to the HUD, so the panel checked next was opened by the
    // button itself.
    EXPECT_EQ(calls, std::vector<std::string>{"pause"});
    EXPECT_TRUE(Active(hud.pausePanel));

    Tap(hud.buttons.camera);  // under the panel's shade: the tap goes nowhere
    Tap(hud.buttons.resume);
    // The missing "switchCamera" is the proof that the camera tap was stopped by the panel.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(Active(hud.pausePanel));
}

TEST_F(HudTest, GearButtonsSelectTheirGearAndLightOnlyIt) {
    Build();
    auto& selector = *hud.CarGear->GetComponent<GearSelector>();
    // The lit state is read from the tint of the button's background image, where the selector
    // shows it.
    auto color = [](const Handle<Button>& b) { return b->gameObject().GetComponent<engine::ui::Image>()->color; };
    // Drive is lit before any tap, so the control already agrees with the gear a level starts in.
    EXPECT_EQ(color(hud.buttons.drive), selector.litColor);

    Tap(hud.buttons.neutral);
    Tap(hud.buttons.reverse);
    // Two taps give two gears in order. No frame runs before the colours are read, so the selector
    // has to recolour within the tap.
    EXPECT_EQ(gears, (std::vector<Gear>{Gear::Neutral, Gear::Reverse}));
    EXPECT_EQ(color(hud.buttons.reverse), selector.litColor);
    EXPECT_EQ(color(hud.buttons.neutral), selector.dimColor);
    EXPECT_EQ(color(hud.buttons.drive), selector.dimColor);
}

TEST_F(HudTest, CompleteDialogShowsItsPanelAtOnceThenItsRewardAndOnlyThenItsButtons) {
    Build();
    // Showing the dialog starts its timing. The checks up to the first Frames() call run at time
    // zero.
    hud.LevelCompleteDialog->SetActive(true);
    const LevelComplete& complete = *hud.LevelCompleteDialog->GetComponent<LevelComplete>();
    EXPECT_TRUE(Active(complete.LevelCompleteDialog));
    EXPECT_FALSE(Active(complete.LevelCompleteButtons));
    // The reward panel's cue at 0.4 s starts its own 2 s reveal; the buttons follow it, as leaving
    // before the reward is paid would forfeit it.
    Frames(2.3);
    // At 2.3 s the reward is still hidden, since its reveal ends at 0.4 + 2 = 2.4 s.
    EXPECT_FALSE(Active(complete.RewardPanel));
    EXPECT_FALSE(Active(complete.LevelCompleteButtons));
    // Now at 2.5 s, just past 2.4: the reward shows while the buttons still wait.
    Frames(0.2);
    EXPECT_TRUE(Active(complete.RewardPanel));
    EXPECT_FALSE(Active(complete.LevelCompleteButtons));
    // At 2.9 s the buttons are out, so they must come between 0.1 and 0.5 s after the reward.
    Frames(0.4);
    EXPECT_TRUE(Active(complete.LevelCompleteButtons));
    // The object switched on last is the direct parent of NEXT, so hiding it hides that button as
    // well.
    EXPECT_EQ(complete.LevelCompleteButtons.Get(), hud.buttons.next->gameObject().parent());

    // Unlike the complete dialog, this one shows its message as soon as it is active, with no
    // frame run.
    hud.LevelFailDialog->SetActive(true);
    EXPECT_TRUE(hud.LevelFailDialog->Find("Card/TimeUp")->activeInHierarchy());
}

TEST_F(HudTest, TouchControlsDriveTheVirtualAxesAndBrake) {
    Build();
    Press(*hud.controls.gas, 1);
    EXPECT_EQ(Axis(pkg::input::kVertical), 1.0f);  // a pedal is fully down at once
    Release(*hud.controls.gas, 1);
    // The same finger moves from one pedal to the other. Both write the vertical axis, so the
    // earlier release must not leave a value behind.
    Press(*hud.controls.reversePedal, 1);
    EXPECT_EQ(Axis(pkg::input::kVertical), -1.0f);
    Release(*hud.controls.reversePedal, 1);
    EXPECT_EQ(Axis(pkg::input::kVertical), 0.0f);

    // The two steering buttons share their axis: the one not held must not pull it back.
    Press(*hud.controls.steerLeft, 2);
    // Steering moves towards its end over time, unlike the pedals, so frames have to run before
    // the full value is reached.
    Frames(0.5);
    EXPECT_EQ(Axis(pkg::input::kHorizontal), -1.0f);
    Release(*hud.controls.steerLeft, 2);
    Press(*hud.controls.steerRight, 2);
    // Twice the time given to the left turn: the axis is still at -1 when the right button goes
    // down and has to cross the whole range to 1.
    Frames(1.0);
    EXPECT_EQ(Axis(pkg::input::kHorizontal), 1.0f);
    Release(*hud.controls.steerRight, 2);
    Frames(0.5);
    EXPECT_EQ(Axis(pkg::input::kHorizontal), 0.0f);
    // Untouched, they leave the axis to whoever else sets it (the autopilot, a replay).
    pkg::input::Of(engine).GetAxis(pkg::input::kHorizontal)->Update(0.7f);
    // Thirty frames in which an idle button that kept writing its own zero would have wiped out
    // the 0.7.
    Frames(0.5);
    EXPECT_EQ(Axis(pkg::input::kHorizontal), 0.7f);

    Press(*hud.controls.brake, 3);
    // A held button is checked after a frame, whereas the pedal axes above are read right after
    // the press.
    engine.Frame(kFrame);
    EXPECT_TRUE(pkg::input::Of(engine).GetButtonHeld(pkg::input::kBrake));
    Release(*hud.controls.brake, 3);
    engine.Frame(kFrame);
    EXPECT_FALSE(pkg::input::Of(engine).GetButtonHeld(pkg::input::kBrake));
    // Hidden mid-press, the pedal lets go: its release would never come.
    Press(*hud.controls.brake, 3);
    // No release is injected for this press; hiding the object alone has to end it.
    hud.controls.brake->SetActive(false);
    engine.Frame(kFrame);
    EXPECT_FALSE(pkg::input::Of(engine).GetButtonHeld(pkg::input::kBrake));
}

// Q and E shift the gear one step where the level's gear is manual, with or without the
// on-screen gear control in view; where it is automatic they do nothing.
TEST_F(HudTest, QAndEShiftTheManualGearOneStep) {
    Build();
    Key key = Key::Unknown;
    // Replaces the keyboard query with one that answers from the local `key`, held by reference,
    // so the test chooses the key for each frame.
    hud.shortcuts->pressedThisFrame = [&key](Key k) { return k == key; };
    // The key counts as pressed for exactly one frame and is cleared afterwards, so later frames
    // do not repeat the shortcut.
    auto hit = [&](Key k) {
        key = k;
        engine.Frame(kFrame);
        key = Key::Unknown;
    };
    // Changed after the HUD was built, so the shortcut has to read the setting when the key comes,
    // not once at the start.
    pkg::vehicle::SettingsOf(engine).automaticGear = false;
    hud.CarGear->SetActive(false);  // the touch controls hidden
    hit(Key::Q);
    hit(Key::Q);
    hit(Key::Q);  // past reverse: stays
    hit(Key::E);
    // Starting in drive, the first Q gives neutral, the second reverse, the third records nothing,
    // and E goes back up to neutral: three entries from four keys.
    EXPECT_EQ(gears, (std::vector<Gear>{Gear::Neutral, Gear::Reverse, Gear::Neutral}));
    pkg::vehicle::SettingsOf(engine).automaticGear = true;
    hit(Key::E);
    // Still the three entries from before, so the E under automatic gear added none.
    EXPECT_EQ(gears.size(), 3u);
}

TEST_F(HudTest, KeysClickTheButtonsTheyStandFor) {
    Build();
    Key key = Key::Unknown;
    hud.shortcuts->pressedThisFrame = [&key](Key k) { return k == key; };
    auto hit = [&](Key k) {
        key = k;
        engine.Frame(kFrame);
        key = Key::Unknown;
    };
    // C, R and M work while driving. M toggles the music although its button sits on the closed
    // pause panel.
    hit(Key::C);
    hit(Key::R);
    hit(Key::M);
    hit(Key::Escape);
    EXPECT_TRUE(Active(hud.pausePanel));
    hit(Key::C);  // paused: no camera, no reset
    hit(Key::R);
    // Escape works both ways: it opened the panel above and now resumes.
    hit(Key::Escape);
    EXPECT_FALSE(Active(hud.pausePanel));
    // Five entries for seven keys: the C and R pressed during the pause are the two that left no
    // trace.
    EXPECT_EQ(calls, (std::vector<std::string>{"switchCamera", "resetCar", "toggleMusic", "pause", "resume"}));

    calls.clear();
    hud.LevelCompleteDialog->SetActive(true);
    hit(Key::Enter);  // before the buttons show
    hit(Key::Escape);  // the level is over: no pause
    Frames(3.0);
    hit(Key::Enter);
    // A single "next" from two presses of Enter: the first came before the buttons were revealed,
    // the second after 3 s, past the 2.9 s by which they show.
    EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

// The interactive elements (buttons and touch handlers) laid out under `layer`, or, for the HUD
// itself (null layer), those under none of `dialogs`.
std::vector<std::pair<std::string, engine::ui::Rect>> InteractiveRects(engine::Engine& engine, engine::ui::UiSystem& ui,
                                                                       const GameObject* layer,
                                                                       const std::vector<GameObject*>& dialogs) {
    // Walks up the parents from `o`, so an object also counts as being under itself.
    auto under = [](const GameObject* o, const GameObject* top) {
        for (; o; o = o->parent())
            if (o == top) return true;
        return false;
    };
    std::vector<std::pair<std::string, engine::ui::Rect>> out;
    for (const engine::ui::LaidOutElement& e : ui.Layout(engine)) {
        bool interactive = e.selectable != nullptr;
        // Touch controls need not be selectable, so an element also counts if one of its
        // components handles pointer events.
        for (const auto& c : e.object->components())
            interactive = interactive || dynamic_cast<engine::ui::PointerHandler*>(c.get());
        bool inLayer = layer ? under(e.object, layer) : true;
        // The exclusion applies only to the HUD itself. With a layer given, `layer ||` makes each
        // term true and the first test alone decides.
        for (const GameObject* d : dialogs) inLayer = inLayer && (layer || !under(e.object, d));
        if (interactive && inLayer) out.emplace_back(e.object->name(), e.rect);
    }
    return out;
}

TEST_F(HudTest, ControlsStayOnScreenAndApartOnWideSquareAndTallScreens) {
    Build();
    hud.ParkingFill->SetActive(true);
    // Brings out the buttons at once instead of waiting through the timed reveal, so they are laid
    // out when the dialog is shown below.
    hud.LevelCompleteDialog->GetComponent<LevelComplete>()->EnableButtons();
    // The order matters: the control counts below refer to these dialogs by index.
    const std::vector<GameObject*> dialogs = {hud.pausePanel.Get(), hud.LevelCompleteDialog.Get(),
                                              hud.LevelFailDialog.Get(), hud.NewModeUnlockedPanel.Get()};
    // Per layer (the HUD, then each dialog shown over it), how many controls it has.
    std::vector<std::pair<GameObject*, size_t>> layers = {
        {nullptr, 11}, {dialogs[0], 5}, {dialogs[1], 3}, {dialogs[2], 3}, {dialogs[3], 2}};
    // A common wide screen, a nearly square one, and one long shape in both orientations.
    const glm::vec2 screens[] = {{1280, 720}, {1024, 768}, {720, 1560}, {1560, 720}};
    for (int steering = 0; steering < 2; ++steering)
        for (glm::vec2 screen : screens) {
            SCOPED_TRACE(steering ? "wheel" : "arrows");
            engine.prefs().SetInt(settings::kSteeringControlKey, steering);
            layers[0].second = steering ? 10 : 11;  // one wheel for two arrows
            ui->SetScreenSize(screen);
            engine.Frame(kFrame);  // the scaler follows the new screen
            for (auto [layer, count] : layers) {
                SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                             " " + (layer ? layer->name() : std::string("HUD")));
                if (layer) layer->SetActive(true);
                const auto rects = InteractiveRects(engine, *ui, layer, dialogs);
                // Guards the loops below against passing on too few elements. With arrows, the
                // HUD's 11 are pause, camera, reset, three gears, two arrows, and the gas, reverse
                // and brake pedals.
                EXPECT_EQ(rects.size(), count);
                // Checks each control alone, then against those after it, so a pair is compared
                // once. On a 1280x720 screen the size check asks for at least 0.04 * 720 = 28.8
                // pixels on the shorter side.
                for (size_t i = 0; i < rects.size(); ++i) {
                    const auto& [name, r] = rects[i];
                    EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x &&
                                r.max.y <= screen.y)
                        << name << " leaves the screen";
                    // A scaler gone wrong could shrink everything until nothing overlaps.
                    EXPECT_GE(std::min(r.size().x, r.size().y),
                              0.04f * std::min(screen.x, screen.y))
                        << name;
                    for (size_t j = i + 1; j < rects.size(); ++j) {
                        const engine::ui::Rect& s = rects[j].second;
                        // Strict comparisons: rectangles that merely share an edge do not count as
                        // overlapping.
                        const bool overlap = r.min.x < s.max.x && s.min.x < r.max.x &&
                                             r.min.y < s.max.y && s.min.y < r.max.y;
                        EXPECT_FALSE(overlap) << name << " overlaps " << rects[j].first;
                    }
                }
                // Hidden again so that one dialog at a time is laid out over the HUD.
                if (layer) layer->SetActive(false);
            }
        }
}

// The HUD's parts as a player sees them while driving: each on screen, none over another (the level
// banner and the refuelling banner never show together: the one goes after the first seconds, the
// other comes at a fuel stop), every text large enough to read, the whole HUD scaled by the
// screen's shorter side.
TEST_F(HudTest, PartsStayOnScreenApartAndReadableInPortraitNarrowAndWideWindows) {
    Build();
    const Handle<GameObject> notice = hud.saveNotice->gameObject();
    // Parts that appear only at certain moments are switched on by hand, so that they take part in
    // the layout.
    for (const Handle<GameObject>& shown : {hud.ParkingFill, hud.FinalParkingDialog, notice})
        shown->SetActive(true);
    std::vector<const char*> parts = {
        "ObjectivePanel", "PauseButton", "CameraButton", "ResetButton", "Timer",
        "HitCounter",     "ParkingFill", "WarningText",  "LevelBanner", "FinalParkingDialog",
        "Hint",           "SaveNotice",  "Speedometer",  "SteerLeft",   "SteerRight",
        "CarGear",        "Reverse",     "Brake",        "Gas"};
    // False only for the two banners, in either order; such a pair is skipped in the overlap
    // check.
    auto together = [](std::string_view a, std::string_view b) {
        return !((a == "LevelBanner" && b == "FinalParkingDialog") ||
                 (a == "FinalParkingDialog" && b == "LevelBanner"));
    };
    constexpr float kReadable_px = 10;
    const glm::vec2 screens[] = {{400, 700}, {720, 1280}, {1280, 720}, {1920, 1080}, {800, 600}, {800, 800}, {900, 720}};
    for (int steering = 0; steering < 2; ++steering)
        for (glm::vec2 screen : screens) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                         (steering ? " wheel" : " arrows"));
            engine.prefs().SetInt(settings::kSteeringControlKey, steering);
            // Cuts back to the 13 parts common to both kinds of steering, dropping what the
            // previous round added. A part added to the common list must go before the steering
            // names, and this number must grow with it.
            parts.resize(13);  // up to the speedometer, then the steering shown and the rest
            if (steering) {
                parts.push_back("SteeringWheel");
            } else {
                parts.push_back("SteerLeft");
                parts.push_back("SteerRight");
            }
            for (const char* rest : {"CarGear", "Reverse", "Brake", "Gas"}) parts.push_back(rest);
            ui->SetScreenSize(screen);
            // One frame per screen, 14 in total or about 0.23 s, so the level banner, which goes
            // after the first seconds, has not had time to leave.
            engine.Frame(kFrame);
            std::vector<std::pair<std::string, engine::ui::Rect>> rects;
            for (const char* name : parts) {
                const GameObject* part = hud.canvas->Find(name);
                // Stops the test here, because the next line dereferences the part.
                ASSERT_NE(part, nullptr) << name;
                rects.emplace_back(name, ui->RectOf(engine, *part));
            }
            for (size_t i = 0; i < rects.size(); ++i) {
                const auto& [name, r] = rects[i];
                EXPECT_FALSE(r.IsEmpty()) << name;
                EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x &&
                            r.max.y <= screen.y)
                    << name << " leaves the screen";
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    if (!together(name, rects[j].first)) continue;
                    EXPECT_FALSE(r.Overlaps(rects[j].second))
                        << name << " overlaps " << rects[j].first;
                }
            }
            // 720 is the shorter side at which the HUD has its design size: 400x700 gives about
            // 0.56, 1280x720 gives 1 and 1920x1080 gives 1.5.
            const float scale = std::min(screen.x, screen.y) / 720;
            size_t texts = 0;
            for (const engine::ui::LaidOutElement& e : ui->Layout(engine)) {
                EXPECT_FLOAT_EQ(e.scale, scale);
                if (!e.text) continue;
                ++texts;
                // The size on screen counts, not the design size: at 400x700 a font needs a design
                // size of at least 18 to reach 10 pixels. The small tolerance covers float
                // rounding.
                EXPECT_GE(e.text->fontSize * e.scale, kReadable_px - 1e-3f) << e.object->name();
            }
            // Keeps the readability check from passing because hardly any text was laid out.
            EXPECT_GT(texts, 20u);
        }
}

TEST(HudTimeline, CuesRunInDelayOrderOncePerShowingAndHoldWhilePaused) {
    engine::Engine engine;
    std::vector<int> ran;
    Handle<GameObject> object;
    engine.AddSceneToBuild("T", [&](engine::Scene& s) {
        GameObject& o = s.CreateObject("Banner");
        auto& timeline = o.AddComponent<Timeline>();
        // Listed out of order on purpose, each cue recording its expected place. The two at 0.5 s
        // also show that cues with equal delays keep the order in which they were listed.
        timeline.cues = {{0.5f, [&] { ran.push_back(2); }}, {0, [&] { ran.push_back(0); }},
                         {0.2f, [&] { ran.push_back(1); }}, {0.5f, [&] { ran.push_back(3); }}};
        // Hidden while the scene is built, so the timeline starts only when the test shows the
        // object.
        o.SetActive(false);
        object = o;
    });
    engine.LoadSceneNow("T");
    auto frames = [&](double s) {
        for (double t = 0; t < s - 1e-9; t += kFrame) engine.Frame(kFrame);
    };
    object->SetActive(true);
    EXPECT_EQ(ran, std::vector<int>{0});  // no delay: at once
    // A time scale of zero is the pause: a full second of frames passes and no cue may advance.
    engine.time().SetTimeScale(0);
    frames(1.0);
    EXPECT_EQ(ran, std::vector<int>{0});
    engine.time().SetTimeScale(1);
    // Reaches 0.3 s of running time, past the cue at 0.2 and short of those at 0.5; the second
    // before it does not count.
    frames(0.3);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    frames(0.3);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));

    ran.clear();
    object->SetActive(false);
    object->SetActive(true);  // every showing plays the list again
    // The new showing counts from zero again, so cues 0 and 1 run a second time while the two at
    // 0.5 s are still to come.
    frames(0.3);
    object->SetActive(false);  // hidden before its later cues: they never run
    frames(1.0);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
}

TEST(HudText, WrapBreaksAtSpacesKeepsLineBreaksAndIsStable) {
    // Width counts characters. "Drive into" is exactly 10 and fits a width of 10, while "the green
    // box" is 13 and breaks before "box". A word longer than the width gets a line of its own and
    // is not split; existing breaks and trailing spaces are kept.
    const struct {
        const char* text;
        size_t width;
        const char* wrapped;
    } cases[] = {
        {"", 10, ""},
        {"Park in the marked bay", 40, "Park in the marked bay"},
        {"Drive into the green box", 10, "Drive into\nthe green\nbox"},
        {"a overlongword b", 5, "a\noverlongword\nb"},
        {"YAHOO! \n \n Medium Mode Unlocked", 12, "YAHOO! \n \n Medium Mode\nUnlocked"},
        {"ends with space ", 20, "ends with space "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapText(c.text, c.width), c.wrapped) << c.text;
        // Wrapping text that is already wrapped must change nothing, so a caller may wrap the same
        // label again without adding breaks.
        EXPECT_EQ(WrapText(WrapText(c.text, c.width), c.width), c.wrapped) << c.text;
    }
}

}  // namespace
}  // namespace game
