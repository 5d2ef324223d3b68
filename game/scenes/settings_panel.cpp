#include "game/scenes/settings_panel.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/popup.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/href_manager.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/menu_canvas_fit.h"
#include "game/scenes/narrow_layout.h"
#include "game/scenes/settings_terms_panel.h"
#include "packages/richtext/rich_text_label.h"

namespace game {

using engine::GameObject;
using namespace hud;

namespace {

// Two arrangements of one card. Wide windows: a label and its control on one row, on a card of
// kWideCard in a 1280x720 layout. Narrow ones (portrait, near-square): each choice and slider
// under its label, the switches beside theirs, on a tall card of kNarrowCard in a 600x980 layout,
// so nothing shrinks below reading size on a phone held upright.
constexpr glm::vec2 kWideCard{860, 640};
constexpr glm::vec2 kNarrowCard{560, 940};
constexpr glm::vec2 kNarrowCanvas{600, 980};
// Narrow below this width / height: where the wide card, scaled to fit, would read too small.
constexpr float kNarrowBelowAspect = 1.25f;
constexpr float kLayoutHeight_ref = 720;

constexpr float kRowTop = 88;
constexpr float kRowHeight = 44;
constexpr float kRowStep = 50;
constexpr float kControlLeft = 300;  // from the card's left edge
constexpr float kControlWidth = 520;
constexpr float kTrackWidth = 400;
constexpr float kSwitchWidth = 120;
constexpr float kNarrowMargin = 24;
constexpr float kNarrowWidth = kNarrowCard.x - 2 * kNarrowMargin;
constexpr float kCaptionHeight = 26;  // a narrow row's label above its control
constexpr glm::vec4 kWell{0.12f, 0.16f, 0.23f, 1.0f};
constexpr glm::vec4 kOn{0.18f, 0.66f, 0.3f, 1.0f};
constexpr glm::vec2 kLeftMiddle{0, 0.5f}, kRightMiddle{1, 0.5f};

float RowY(int row) {
    return kRowTop + row * kRowStep;
}

// The narrow card's rows, top to bottom: where each one's label starts.
struct NarrowRows {
    static constexpr float kChoice = kCaptionHeight + 2 + kRowHeight + 10;  // label over control
    static constexpr float kSwitch = kRowHeight + 8;                        // label beside control
    float y = 86;
    float Take(float height) {
        const float at = y;
        y += height;
        return at;
    }
};

// Builds the parts and tells the NarrowLayout where each goes on the narrow card.
struct CardBuilder {
    GameObject& card;
    NarrowLayout& narrow;
    NarrowRows rows;

    void Narrow(GameObject& part, glm::vec2 topLeft, glm::vec2 size) {
        narrow.Arrange(*part.GetComponent<engine::ui::UiRect>(),
                       NarrowLayout::Box::At(At(kTopLeft, topLeft, size)));
    }
    void Narrow(engine::ui::Text& label, glm::vec2 topLeft, glm::vec2 size) {
        Narrow(label.gameObject(), topLeft, size);
    }

    engine::ui::Text& RowLabel(const std::string& name, int row, const std::string& text,
                               float left = 32) {
        return AddLabel(card, name + "Label", At(kTopLeft, {left, RowY(row)}, {260, kRowHeight}),
                        text, {19, kCaption, true, engine::ui::HAlign::Left});
    }
    // Narrow: the label on a line of its own; returns the control's top.
    float CaptionAbove(engine::ui::Text& label) {
        const float y = rows.Take(NarrowRows::kChoice);
        Narrow(label, {kNarrowMargin, y}, {kNarrowWidth, kCaptionHeight});
        return y + kCaptionHeight + 2;
    }

    // A choice list: the option's text between two arrows; a click goes to the next option.
    engine::ui::ChoiceList& AddChoice(const std::string& name, int row, const std::string& caption,
                                      std::vector<std::string> options) {
        engine::ui::Text& label = RowLabel(name, row, caption);
        GameObject& object = Placed(
            card, name, At(kTopLeft, {kControlLeft, RowY(row)}, {kControlWidth, kRowHeight}));
        Narrow(object, {kNarrowMargin, CaptionAbove(label)}, {kNarrowWidth, kRowHeight});
        Panel(object, kWell, 12, true);
        auto& choice = object.AddComponent<engine::ui::ChoiceList>();
        choice.options = std::move(options);
        choice.label = Label(object, "", {20, kWhite, true});
        AddLabel(object, "Previous", At(kLeftMiddle, {14, 0}, {30, kRowHeight}), "\u25C0",
                 {18, kAccent});
        AddLabel(object, "Next", At(kRightMiddle, {-14, 0}, {30, kRowHeight}), "\u25B6",
                 {18, kAccent});
        return choice;
    }

    // A slider over 0..100 with its value written after it.
    engine::ui::Slider& AddVolume(const std::string& name, int row, const std::string& caption,
                                  engine::Handle<engine::ui::Text>& valueText) {
        engine::ui::Text& label = RowLabel(name, row, caption);
        // The whole row's height takes the touch; the track is drawn inside it.
        GameObject& object =
            Placed(card, name, At(kTopLeft, {kControlLeft, RowY(row)}, {kTrackWidth, kRowHeight}));
        const float top = CaptionAbove(label);
        Narrow(object, {kNarrowMargin, top}, {kTrackWidth, kRowHeight});
        Fill(object, glm::vec4(0.0f), 0, true);
        GameObject& track = Stretched(object, "Track", {0, (kRowHeight - 28) / 2});
        Panel(track, kWell, 14);
        auto& slider = object.AddComponent<engine::ui::Slider>();
        slider.minValue = 0;
        slider.maxValue = 100;
        slider.step = 10;
        slider.wholeNumbers = true;
        GameObject& fill = Stretched(track, "Fill");
        auto& fillImage = Fill(fill, kAccent, 14);
        fillImage.fillMethod = engine::ui::FillMethod::Horizontal;
        slider.fill = fillImage;
        GameObject& knob = Placed(object, "Knob", {{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
        Fill(knob, kWhite, 20);
        slider.knob = knob.GetComponent<engine::ui::UiRect>();
        engine::ui::Text& value =
            AddLabel(card, name + "Value",
                     At(kTopLeft, {kControlLeft + kTrackWidth + 36, RowY(row)}, {84, kRowHeight}),
                     "", {20, kWhite, true, engine::ui::HAlign::Left});
        Narrow(value, {kNarrowMargin + kTrackWidth + 28, top}, {84, kRowHeight});
        valueText = value;
        return slider;
    }

    // An on/off switch: a well with "OFF" in it, covered by a green "ON" face while on. Narrow:
    // the label at the left of its own row, the switch at the right.
    engine::ui::Toggle& AddSwitch(const std::string& name, int row, const std::string& caption,
                                  float left = 32) {
        engine::ui::Text& label = RowLabel(name, row, caption, left);
        GameObject& object =
            Placed(card, name, At(kTopLeft, {left + 268, RowY(row)}, {kSwitchWidth, kRowHeight}));
        const float y = rows.Take(NarrowRows::kSwitch);
        Narrow(label, {kNarrowMargin, y}, {kNarrowWidth - kSwitchWidth - 16, kRowHeight});
        Narrow(object, {kNarrowCard.x - kNarrowMargin - kSwitchWidth, y},
               {kSwitchWidth, kRowHeight});
        Panel(object, kWell, 12, true);
        Label(object, "OFF", {18, kCaption, true});
        auto& toggle = object.AddComponent<engine::ui::Toggle>();
        GameObject& on = Stretched(object, "On", {3, 3});
        Fill(on, kOn, 10);
        Label(on, "ON", {18, kWhite, true});
        toggle.checkmark = on;
        return toggle;
    }
};

}  // namespace

SettingsScreen& BuildSettingsPanel(engine::Scene& scene, const LinkSettings& links) {
    engine::ui::ModalLayer& layer = engine::ui::CreateModalLayer(scene, 1100);
    layer.gameObject().SetName("SettingsLayer");
    auto& fit = layer.gameObject().AddComponent<MenuCanvasFit>();
    fit.narrowLayout = kNarrowCanvas;
    fit.narrowBelowAspect = kNarrowBelowAspect;
    GameObject& root = Stretched(layer.gameObject(), "SettingsPanel");
    Fill(root, kShade, 0, true);
    auto& screen = root.AddComponent<SettingsScreen>();
    screen.policyURL = links.privacyPolicy;
    screen.onBack.Add(screen, &SettingsScreen::Close);
    auto& narrow = root.AddComponent<NarrowLayout>();
    narrow.layoutHeight_ref = kLayoutHeight_ref;
    narrow.narrowBelowWidth = kNarrowBelowAspect * kLayoutHeight_ref;

    GameObject& card = Placed(root, "Card", At(kCentre, {0, 0}, kWideCard));
    narrow.Arrange(*card.GetComponent<engine::ui::UiRect>(),
                   NarrowLayout::Box::At(At(kCentre, {0, 0}, kNarrowCard)));
    CardBuilder build{card, narrow, {}};
    // Opaque: the screen under it would show through its words.
    Panel(card, {kCard.r, kCard.g, kCard.b, 1.0f}, 22, true);
    engine::ui::Text& title = AddLabel(card, "Title", At(kTopLeft, {32, 18}, {400, 52}), "SETTINGS",
                                       {34, kWhite, true, engine::ui::HAlign::Left});
    build.Narrow(title, {kNarrowMargin, 18}, {300, 52});
    AddButton(card, "SettingsBack", At(kTopRight, {-24, 20}, {150, 52}), "BACK", {kBack, 20})
        .onClick.Add(screen, &SettingsScreen::Close);

    auto& keys = build.AddChoice("DrivingKeys", 0, "DRIVING KEYS",
                                 {"ARROWS + WASD", "ARROWS ONLY", "WASD ONLY"});
    keys.onValueChanged.Add(screen, &SettingsScreen::OnDrivingKeys);
    screen.drivingKeys = keys;
    screen.firstSelected = keys;
    auto& touch =
        build.AddChoice("TouchControls", 1, "TOUCH CONTROLS", {"AUTOMATIC", "ALWAYS", "OFF"});
    touch.onValueChanged.Add(screen, &SettingsScreen::OnOnScreenControls);
    screen.onScreenControls = touch;
    auto& steering = build.AddChoice("SteeringControl", 2, "STEERING", {"ARROWS", "WHEEL"});
    steering.onValueChanged.Add(screen, &SettingsScreen::OnSteeringControl);
    screen.steeringControl = steering;
    auto& camera = build.AddChoice("StartCamera", 3, "START CAMERA",
                                   {"CHASE", "TOP-DOWN", "BONNET", "HIGH REAR"});
    camera.onValueChanged.Add(screen, &SettingsScreen::OnStartCamera);
    screen.startCamera = camera;

    auto& music = build.AddVolume("MusicVolume", 4, "MUSIC VOLUME", screen.musicVolumeText);
    music.onValueChanged.Add(screen, &SettingsScreen::OnSound);
    screen.musicVolume = music;
    auto& effects = build.AddVolume("EffectsVolume", 5, "EFFECTS VOLUME", screen.effectsVolumeText);
    effects.onValueChanged.Add(screen, &SettingsScreen::OnSound);
    screen.effectsVolume = effects;
    auto& levelMusic = build.AddSwitch("LevelMusic", 6, "LEVEL MUSIC");
    levelMusic.onValueChanged.Add(screen, &SettingsScreen::OnLevelMusic);
    screen.levelMusic = levelMusic;
    auto& mute = build.AddSwitch("Mute", 6, "MUTE ALL SOUND", 440);
    mute.onValueChanged.Add(screen, &SettingsScreen::OnSound);
    screen.mute = mute;
    auto& fullScreen = build.AddSwitch("FullScreen", 7, "FULL SCREEN");
    fullScreen.onValueChanged.Add(screen, &SettingsScreen::OnFullScreen);
    screen.fullScreen = fullScreen;

    const float privacyTop = build.CaptionAbove(build.RowLabel("Privacy", 8, "PRIVACY"));
    auto& terms =
        AddButton(card, "TermsButton", At(kTopLeft, {kControlLeft, RowY(8)}, {200, kRowHeight}),
                  "TERMS", {kButton, 18});
    terms.onClick.Add(screen, &SettingsScreen::ShowTerms);
    build.Narrow(terms.gameObject(), {kNarrowMargin, privacyTop}, {200, kRowHeight});
    auto& policy = AddButton(card, "PrivacyPolicyButton",
                             At(kTopLeft, {kControlLeft + 216, RowY(8)}, {260, kRowHeight}),
                             "PRIVACY POLICY", {kButton, 18});
    policy.onClick.Add(screen, &SettingsScreen::OpenPolicy);
    build.Narrow(policy.gameObject(), {kNarrowMargin + 216, privacyTop},
                 {kNarrowWidth - 216, kRowHeight});

    // The about text, with its links: the policy opens in the browser, the terms show their panel.
    GameObject& aboutObject =
        Placed(card, "About", At(kTopLeft, {32, RowY(9) + 8}, {kWideCard.x - 64, 84}));
    const float aboutTop = build.rows.Take(0) + 6;
    build.Narrow(aboutObject, {kNarrowMargin, aboutTop},
                 {kNarrowWidth, kNarrowCard.y - aboutTop - 20});
    auto& about = aboutObject.AddComponent<pkg::richtext::RichTextLabel>();
    about.text =
        "<b>Parking</b>: drive each car into its bay before the clock runs out. Your progress and "
        "settings stay on this computer; the <link=privacy>privacy policy</link> says what is kept "
        "and "
        "why, and the <link=terms>terms</link> ask about adverts again.";
    about.fontSize = 17;
    about.color = kCaption;
    about.linkClicked.Subscribe(screen, &SettingsScreen::OnAboutLink);
    aboutObject.AddComponent<HrefManager>().hyperLinkDetails = {{"privacy", links.privacyPolicy}};

    screen.termsPanel = AddSettingsTermsPanel(layer.gameObject(), links);
    root.SetActive(false);
    return screen;
}

}  // namespace game
