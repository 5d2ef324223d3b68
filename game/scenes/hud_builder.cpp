#include "game/scenes/hud_builder.h"

#include <string>

#include "game/ads/scene_ad_hooks.h"
#include "game/gameplay/axis_touch_button_copy.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/tricky_game_manager.h"
#include "game/menus/settings/player_settings.h"
#include "game/scenes/hud_axis_pedal.h"
#include "game/scenes/hud_brake_button.h"
#include "game/scenes/hud_dialogs.h"
#include "game/scenes/hud_gear_selector.h"
#include "game/scenes/hud_icons.h"
#include "game/scenes/hud_labels.h"
#include "game/scenes/hud_on_screen_controls.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/hud_save_notice.h"
#include "game/scenes/hud_scaler.h"
#include "game/scenes/hud_steering_pair.h"
#include "game/scenes/hud_steering_wheel.h"
#include "game/scenes/hud_wheel_picture.h"
#include "game/scenes/keyboard_shortcuts.h"
#include "game/scenes/scene_style.h"
#include "packages/input/input_bindings.h"

namespace game {

using namespace hud;
using engine::GameObject;
using engine::Handle;
using engine::ui::HAlign;
using engine::ui::VAlign;
using pkg::vehicle::Gear;
using settings::SteeringControl;

namespace {

constexpr float kMargin = 16;  // reference pixels between the HUD and the screen edge

// Steering reaches full lock in 1/3 s and comes back as fast (see SteeringPair).
constexpr float kSteerResponse_per_s = 3;

// Where a part sits on wide screens and where it moves on narrow ones (see HudScaler). The narrow
// top row: the objective, wider, on the left; the countdown, the hit counter under it and the
// parking indicator under that, on the right; the buttons under the objective; the banners below.
struct TwoWays {
    Placement wide, narrow;
};
constexpr float kNarrowButtonsY = 140;

GameObject& Placed(GameObject& parent, const std::string& name, const TwoWays& at) {
    GameObject& part = parent.CreateChild(name);
    parent.GetComponentInParent<HudScaler>()->Arrange(part, at.wide, at.narrow);
    return part;
}

// ---- Top left: objective and the three small buttons.
void AddObjective(GameObject& canvas, const HudActions& actions, HudRefs& refs) {
    // Tall enough for the longest objectives (three lines of 34 letters, medium and hard); on
    // narrow screens wider, for those lines in larger letters (11 px tall on a 400 px window).
    GameObject& panel = Placed(canvas, "ObjectivePanel",
                               TwoWays{At(kTopLeft, {kMargin, kMargin}, {340, 100}),
                                       At(kTopLeft, {kMargin, kMargin}, {476, 112})});
    Panel(panel, kPanel, 14);
    AddLabel(panel, "Caption", At(kTopLeft, {16, 8}, {300, 18}), "OBJECTIVE",
             {13, kCaption, true, HAlign::Left, VAlign::Top});
    GameObject& objectiveBox =
        Placed(panel, "LevelObjectiveText",
               TwoWays{At(kTopLeft, {16, 28}, {312, 66}), At(kTopLeft, {16, 30}, {444, 76})});
    auto& objective =
        Label(objectiveBox, "", {17, {0.8f, 0.95f, 0.82f, 1.0f}, false, HAlign::Left, VAlign::Top});
    objectiveBox.AddComponent<TextWrap>().maxLineChars = 34;
    canvas.GetComponent<HudScaler>()->ArrangeText(objective, 21);
    refs.LevelObjectiveText = objective;

    const ButtonLook small{kButton, 16, 12};
    const glm::vec2 size{104, 44};
    float x = kMargin;
    auto add = [&](const char* name, IconLook icon, bool present, std::function<void()> onClick) {
        engine::Handle<engine::ui::Button> made;
        if (!present) return made;
        const Placement wide = At(kTopLeft, {x, 128}, size);
        icon.iconSize = 26;
        made = AddIconButton(canvas, name, wide, icon, small, std::move(onClick));
        canvas.GetComponent<HudScaler>()->Arrange(made->gameObject(), wide,
                                                  At(kTopLeft, {x, kNarrowButtonsY}, size));
        x += size.x + 8;
        return made;
    };
    // PAUSE gets its listener with the pause panel (it shows the panel too).
    refs.buttons.pause = add("PauseButton", {kIconPause, "PAUSE"}, bool(actions.pause), {});
    refs.buttons.camera = add("CameraButton", {kIconCamera, "CAMERA"}, bool(actions.switchCamera),
                              actions.switchCamera);
    refs.buttons.reset =
        add("ResetButton", {kIconReset, "RESET"}, bool(actions.resetCar), actions.resetCar);
}

// ---- Top centre: the countdown.
void AddCountdown(GameObject& canvas, HudRefs& refs) {
    const TwoWays at{At(kTop, {0, kMargin}, {180, 84}),
                     At(kTopRight, {-kMargin, kMargin}, {180, 84})};
    GameObject& panel = Placed(canvas, "Timer", at);
    Panel(panel, kPanel, 14);
    auto& timer = AddLabel(panel, "timerText", At(kTop, {0, 4}, {180, 54}), "--", {40, kWhite, true});
    timer.gameObject().AddComponent<CountdownColor>();
    refs.timerText = timer;
    AddLabel(panel, "Caption", At(kTop, {0, 56}, {180, 20}), "TIME LEFT", {14, kCaption});
    // The level's number and title, for the first seconds of the level; under the warning.
    GameObject& banner = Placed(
        canvas, "LevelBanner",
        TwoWays{At(kTop, {0, 228}, {640, 64}), At(kTop, {0, kNarrowBannersTop}, {640, 64})});
    Panel(banner, kPanel, 14);
    AddLabel(banner, "Title", At(kCentre, {0, 0}, {620, 56}), "", {26, kWhite, true});
    banner.AddComponent<LevelBanner>();
    // Under the timer, once the car has knocked into something.
    GameObject& hits = Placed(canvas, "HitCounter",
                              TwoWays{At(kTop, {0, kMargin + 88}, {180, 24}),
                                      At(kTopRight, {-kMargin, kMargin + 88}, {180, 24})});
    Label(hits, "", {18, kAccent, true});
    hits.AddComponent<HitCounter>();
}

// ---- Top right: the parking indicator, a ring filling clockwise with the percentage inside.
void AddParkingIndicator(GameObject& canvas, HudRefs& refs) {
    // Narrow: under the hit counter, centred under the countdown, and larger: on a small window
    // its caption grows to the text floor (see HudScaler) and must still fit inside the ring.
    GameObject& panel = Placed(canvas, "ParkingFill",
                               TwoWays{At(kTopRight, {-kMargin, kMargin}, {120, 120}),
                                       At(kTopRight, {-kMargin - 18, kMargin + 120}, {144, 144})});
    Panel(panel, kPanel, 60);
    GameObject& track = Stretched(panel, "Track", {8, 8});
    Fill(track, {1, 1, 1, 0.18f}, 0).sprite = style::kRing;
    GameObject& fillObject = Stretched(panel, "ParkingFillImage", {8, 8});
    auto& fill = Fill(fillObject, {0.25f, 1.0f, 0.4f, 1.0f}, 0);
    fill.sprite = style::kRing;
    fill.fillMethod = engine::ui::FillMethod::Radial360;
    fill.fillAmount = 0;
    auto& percent = AddLabel(panel, "Percent", At(kCentre, {0, -6}, {100, 34}), "0%", {26, kWhite, true});
    percent.gameObject().AddComponent<FillPercentLabel>().image = fill;
    AddLabel(panel, "Caption", At(kCentre, {0, 20}, {100, 16}), "PARKING", {11, kCaption, true})
        .gameObject()
        .AddComponent<IndicatorCaption>();
    panel.SetActive(false);
    refs.ParkingFill = panel;
    refs.ParkingFillImage = fill;
}

// The steering's size: the arrows' height, or the wheel's side (narrow: smaller, so the hint over
// it clears the banners and the save notice on a square screen).
constexpr float kArrowsHeight = 130;
constexpr glm::vec2 kWheelSide{240, 180};  // wide, narrow

// ---- Bottom: hint and speedometer. Wide, both stand between the steering and the pedals down to
// 4:3. Narrow, the gear control takes the bottom middle: over the arrows the speedometer, the hint
// over it; beside the wheel the speedometer, the hint over the wheel.
TwoWays HintPlaces(SteeringControl steering) {
    const float over = steering == SteeringControl::Wheel ? kWheelSide.y : kArrowsHeight + 12 + 64;
    return {At(kBottom, {0, -206}, {400, 56}),
            At(kBottomLeft, {kMargin, -kMargin - over - 12}, {400, 56})};
}
TwoWays SpeedPlaces(SteeringControl steering) {
    const Placement narrow =
        steering == SteeringControl::Wheel
            ? At(kBottomLeft, {kMargin + kWheelSide.y + 12, -kMargin}, {130, 64})
            : At(kBottomLeft, {kMargin, -kMargin - kArrowsHeight - 12}, {130, 64});
    return {At(kBottom, {0, -kMargin}, {130, 64}), narrow};
}

void AddHintAndSpeed(GameObject& canvas, SteeringControl steering, HudRefs& refs) {
    GameObject& hint = Placed(canvas, "Hint", HintPlaces(steering));
    Panel(hint, kPanel, 14);
    refs.hintText = Label(hint, "", {20, kWhite});
    hint.AddComponent<TextWrap>().maxLineChars = 34;  // a longer hint takes a second line
    hint.AddComponent<BackdropWhileText>();

    GameObject& speed = Placed(canvas, "Speedometer", SpeedPlaces(steering));
    Panel(speed, kPanel, 14);
    auto& value = AddLabel(speed, "speedText", At(kTop, {0, 2}, {130, 40}), "0", {30, kWhite, true});
    value.gameObject().AddComponent<SpeedReadout>();
    refs.speedText = value;
    AddLabel(speed, "Caption", At(kTop, {0, 40}, {130, 18}), "km/h", {13, kCaption});
}

// ---- Above the hint: why saves can't be written, only while they can't (clear of the pedals and
// the gear control, which a notice as wide as this would reach on a 4:3 screen); narrow: under
// the banners.
void AddSaveNotice(GameObject& canvas, HudRefs& refs) {
    GameObject& notice =
        Placed(canvas, "SaveNotice",
               TwoWays{At(kBottom, {0, -264}, {620, 52}), At(kTop, {0, kNarrowBannersTop + 92}, {620, 44})});
    Panel(notice, kPanel, 10);
    refs.saveNotice = Label(notice, "", {16, kAccent});
    notice.AddComponent<TextWrap>().maxLineChars = 70;
    notice.AddComponent<SaveNotice>();
}

AxisTouchButtonCopy& AddAxisTouch(GameObject& object, const char* axis, float value, float response_per_s) {
    auto& touch = object.AddComponent<AxisTouchButtonCopy>();
    touch.axisName = axis;
    touch.axisValue = value;
    touch.responseSpeed = response_per_s;
    return touch;
}

// A pedal's face: a plate with grooves across it over its caption, so it reads as a pedal at a
// glance, font or no font.
GameObject& AddPedal(GameObject& canvas, const char* name, const Placement& at, const char* caption,
                     const ButtonLook& look) {
    GameObject& object = AddButton(canvas, name, at, "", look).gameObject();
    const float captionHeight = look.textSize + 12;
    const float groovesBottom = at.size.y - captionHeight - 6;
    constexpr float kInset = 18;
    constexpr float kGrooveHeight = 7;
    constexpr float kGrooveStep = 17;
    GameObject& grooves = Placed(object, "Grooves", At(kTopLeft, {0, 0}, at.size));
    for (float y = kInset; y + kGrooveHeight <= groovesBottom; y += kGrooveStep) {
        const glm::vec2 size{at.size.x - 2 * kInset, kGrooveHeight};
        Fill(Placed(grooves, "Groove", At(kTop, {0, y}, size)), {0, 0, 0, 0.3f}, 3);
        Fill(Placed(grooves, "Lip", At(kTop, {0, y + kGrooveHeight}, {size.x, 2})),
             {1, 1, 1, 0.16f}, 1);
    }
    AddLabel(object, "Caption", At(kBottom, {0, -6}, {at.size.x, captionHeight}), caption,
             {look.textSize, kWhite, true});
    return object;
}

// A pedal on a virtual axis; it also carries a Button so a press shows.
GameObject& AddAxisPedal(GameObject& canvas, const char* name, const Placement& at, const char* text,
                         const ButtonLook& look, const char* axis, float value) {
    GameObject& object = AddPedal(canvas, name, at, text, look);
    auto& pedal = object.AddComponent<AxisPedal>();
    pedal.axisName = axis;
    pedal.value = value;
    return object;
}

// The wheel, in the steering arrows' corner, larger: a drag round it wants room.
GameObject& AddWheel(GameObject& canvas) {
    RegisterSteeringWheelPicture(canvas.scene().engine());
    GameObject& object =
        Placed(canvas, "SteeringWheel",
               TwoWays{At(kBottomLeft, {kMargin, -kMargin}, glm::vec2(kWheelSide.x)),
                       At(kBottomLeft, {kMargin, -kMargin}, glm::vec2(kWheelSide.y))});
    auto& picture = Fill(object, kWhite, 0, true);
    picture.sprite = kSteeringWheelTexture;
    auto& wheel = object.AddComponent<SteeringWheel>();
    wheel.axisName = pkg::input::kHorizontal;
    wheel.picture = picture;
    return object;
}

// ---- Bottom left: steering. Bottom right: pedals and the gear control.
void AddDrivingControls(GameObject& canvas, const HudActions& actions, SteeringControl steering,
                        HudRefs& refs) {
    const ButtonLook arrow{kButton, 46, 24};
    GameObject& left = AddButton(canvas, "SteerLeft", At(kBottomLeft, {kMargin, -kMargin}, {130, 130}), "\u25C0", arrow)
                           .gameObject();
    GameObject& right =
        AddButton(canvas, "SteerRight", At(kBottomLeft, {kMargin + 144, -kMargin}, {130, 130}), "\u25B6", arrow)
            .gameObject();
    // Each pair goes on before its touch button: it sets the button's speed before the button moves.
    auto& leftPair = left.AddComponent<SteeringPair>();
    auto& rightPair = right.AddComponent<SteeringPair>();
    auto& leftTouch = AddAxisTouch(left, pkg::input::kHorizontal, -1, 0);
    auto& rightTouch = AddAxisTouch(right, pkg::input::kHorizontal, 1, 0);
    leftTouch.m_PairedWith = rightTouch;
    rightTouch.m_PairedWith = leftTouch;
    leftPair.self = rightPair.partner = leftTouch;
    rightPair.self = leftPair.partner = rightTouch;
    leftPair.response_per_s = rightPair.response_per_s = kSteerResponse_per_s;
    refs.controls.steerLeft = left;
    refs.controls.steerRight = right;
    refs.controls.steeringWheel = AddWheel(canvas);

    refs.controls.gas = AddAxisPedal(canvas, "Gas", At(kBottomRight, {-kMargin, -kMargin}, {130, 180}), "GAS",
                                     {kGo, 26, 20}, pkg::input::kVertical, 1);
    GameObject& brake =
        AddPedal(canvas, "Brake", At(kBottomRight, {-kMargin - 142, -kMargin}, {120, 110}), "BRAKE",
                 {kStop, 18, 18});
    brake.AddComponent<BrakeButton>().buttonName = pkg::input::kBrake;
    refs.controls.brake = brake;
    const Placement reverseAt = At(kBottomRight, {-kMargin - 142, -kMargin - 120}, {120, 60});
    GameObject& reverse = AddIconButton(canvas, "Reverse", reverseAt,
                                        {kIconReverse, "REVERSE", true}, {kBack, 16, 14})
                              .gameObject();
    auto& reversing = reverse.AddComponent<AxisPedal>();
    reversing.axisName = pkg::input::kVertical;
    reversing.value = -1;
    refs.controls.reversePedal = reverse;

    // The gear control: R over N over D, left of the pedals. The level controller hides it where
    // the gear is automatic.
    GameObject& gear = Placed(canvas, "CarGear", At(kBottomRight, {-kMargin - 274, -kMargin}, {72, 176}));
    refs.CarGear = gear;
    auto& shown = canvas.AddComponent<OnScreenControls>();
    shown.controls = {refs.controls.gas, refs.controls.reversePedal, refs.controls.brake};
    shown.arrows = {left, right};
    shown.wheel = refs.controls.steeringWheel;
    shown.gear = gear;
    // The hint and the speedometer make room for the steering shown.
    shown.onSteering =
        [scaler = Handle<HudScaler>(canvas.GetComponent<HudScaler>()),
         hint = Handle<GameObject>(canvas.Find("Hint")),
         speed = Handle<GameObject>(canvas.Find("Speedometer"))](SteeringControl shownNow) {
            if (!scaler || !hint || !speed) return;
            const TwoWays hintAt = HintPlaces(shownNow), speedAt = SpeedPlaces(shownNow);
            scaler->Rearrange(*hint, hintAt.wide, hintAt.narrow);
            scaler->Rearrange(*speed, speedAt.wide, speedAt.narrow);
        };
    shown.StartWith(steering);
    if (!actions.selectGear) return;
    Panel(gear, kPanel, 14);
    auto& selector = gear.AddComponent<GearSelector>();
    selector.onSelect = actions.selectGear;
    struct Slot {
        Gear gear;
        const char* name;
        const char* text;
        float y;
        engine::Handle<engine::ui::Button>* ref;
    };
    const Slot slots[] = {{Gear::Reverse, "GearR", "R", 4, &refs.buttons.reverse},
                          {Gear::Neutral, "GearN", "N", 62, &refs.buttons.neutral},
                          {Gear::Drive, "GearD", "D", 120, &refs.buttons.drive}};
    for (const Slot& s : slots) {
        engine::ui::Button& b = AddButton(gear, s.name, At(kTop, {0, s.y}, {64, 52}), s.text, {kButton, 24, 10},
                                          [&selector, g = s.gear] { selector.Select(g); });
        *s.ref = b;
        selector.buttons[static_cast<size_t>(s.gear)] = b.gameObject().GetComponent<engine::ui::Image>();
    }
}

void AddShortcuts(GameObject& canvas, const HudOptions& options, HudRefs& refs) {
    auto& keys = canvas.AddComponent<KeyboardShortcuts>(options.keyboard);
    keys.pausePanel = refs.pausePanel;
    keys.pauseButton = refs.buttons.pause;
    keys.resumeButton = refs.buttons.resume;
    keys.cameraButton = refs.buttons.camera;
    keys.resetButton = refs.buttons.reset;
    keys.nextButton = refs.buttons.next;
    keys.musicButton = refs.buttons.music;
    if (GameObject* gear = refs.CarGear.Get()) keys.gearSelector = gear->GetComponent<GearSelector>();
    keys.levelEndDialogs = {refs.LevelCompleteDialog, refs.LevelFailDialog};
    if (refs.NewModeUnlockedPanel) keys.levelEndDialogs.push_back(refs.NewModeUnlockedPanel);
    refs.shortcuts = keys;
}

}  // namespace

HudRefs BuildGameplayHud(engine::Scene& scene, const HudActions& actions, const HudOptions& options) {
    HudRefs refs;
    GameObject& canvas = scene.CreateObject("HudCanvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<HudScaler>();
    canvas.AddComponent<HideAllBanners>();  // nothing over the driving view
    refs.canvas = canvas;

    // Back to front: what is created later draws on top and is hit first.
    AddObjective(canvas, actions, refs);
    AddCountdown(canvas, refs);
    AddParkingIndicator(canvas, refs);
    const SteeringControl steering = settings::StoredSteeringControl(scene.engine().prefs());
    AddHintAndSpeed(canvas, steering, refs);
    AddSaveNotice(canvas, refs);
    AddDrivingControls(canvas, actions, steering, refs);
    AddBanners(canvas, !options.tricky, refs);
    if (!options.tricky) AddNewModePanel(canvas, actions, refs);
    AddCompleteDialog(canvas, actions, options.tables, refs);
    AddFailDialog(canvas, actions, refs);
    AddPausePanel(canvas, actions, refs);
    AddShortcuts(canvas, options, refs);
    return refs;
}

namespace {
// The fields both controllers share, under the same names.
template <class Controller>
void ConnectShared(const HudRefs& hud, Controller& manager) {
    manager.LevelCompleteDialog = hud.LevelCompleteDialog;
    manager.LevelFailDialog = hud.LevelFailDialog;
    manager.FinalParkingDialog = hud.FinalParkingDialog;
    manager.ParkingFillImage = hud.ParkingFillImage;
    manager.ParkingFill = hud.ParkingFill;
    manager.timerText = hud.timerText;
    manager.LevelObjectiveText = hud.LevelObjectiveText;
    manager.FinalParkingText = hud.FinalParkingText;
    manager.CarGear = hud.CarGear;
}
}  // namespace

void ConnectHud(const HudRefs& hud, GameManager& manager) {
    ConnectShared(hud, manager);
    manager.NewModeUnlockedPanel = hud.NewModeUnlockedPanel;
    manager.NewModeUnlockedText = hud.NewModeUnlockedText;
}

void ConnectHud(const HudRefs& hud, TrickyGameManager& manager) { ConnectShared(hud, manager); }

}  // namespace game
