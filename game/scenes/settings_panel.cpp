#include "game/scenes/settings_panel.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/popup.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/href_manager.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/settings_terms_panel.h"
#include "packages/richtext/rich_text_label.h"

namespace game {

using engine::GameObject;
using namespace hud;

namespace {

constexpr glm::vec2 kCardSize{860, 640};
constexpr float kRowTop = 88;
constexpr float kRowHeight = 44;
constexpr float kRowStep = 50;
constexpr float kControlLeft = 300;  // from the card's left edge
constexpr float kControlWidth = 520;
constexpr glm::vec4 kWell{0.12f, 0.16f, 0.23f, 1.0f};
constexpr glm::vec4 kOn{0.18f, 0.66f, 0.3f, 1.0f};
constexpr glm::vec2 kLeftMiddle{0, 0.5f}, kRightMiddle{1, 0.5f};

float RowY(int row) {
    return kRowTop + row * kRowStep;
}

void RowLabel(GameObject& card, const std::string& name, int row, const std::string& text,
              float left = 32) {
    AddLabel(card, name + "Label", At(kTopLeft, {left, RowY(row)}, {260, kRowHeight}), text,
             {19, kCaption, true, engine::ui::HAlign::Left});
}

// A choice list: the option's text between two arrows; a click goes to the next option.
engine::ui::ChoiceList& AddChoice(GameObject& card, const std::string& name, int row,
                                  const std::string& caption, std::vector<std::string> options) {
    RowLabel(card, name, row, caption);
    GameObject& object =
        Placed(card, name, At(kTopLeft, {kControlLeft, RowY(row)}, {kControlWidth, kRowHeight}));
    Panel(object, kWell, 12, true);
    auto& choice = object.AddComponent<engine::ui::ChoiceList>();
    choice.options = std::move(options);
    choice.label = Label(object, "", {20, kWhite, true});
    AddLabel(object, "Previous", At(kLeftMiddle, {14, 0}, {30, kRowHeight}), "\u25C0",
             {18, kAccent});
    AddLabel(object, "Next", At(kRightMiddle, {-14, 0}, {30, kRowHeight}), "\u25B6", {18, kAccent});
    return choice;
}

// A slider over 0..100 with its value written after it.
engine::ui::Slider& AddVolume(GameObject& card, const std::string& name, int row,
                              const std::string& caption,
                              engine::Handle<engine::ui::Text>& valueText) {
    RowLabel(card, name, row, caption);
    constexpr float kTrackWidth = 400;
    GameObject& object =
        Placed(card, name,
               At(kTopLeft, {kControlLeft, RowY(row) + (kRowHeight - 28) / 2}, {kTrackWidth, 28}));
    Panel(object, kWell, 14, true);
    auto& slider = object.AddComponent<engine::ui::Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.step = 10;
    slider.wholeNumbers = true;
    GameObject& fill = Stretched(object, "Fill");
    auto& fillImage = Fill(fill, kAccent, 14);
    fillImage.fillMethod = engine::ui::FillMethod::Horizontal;
    slider.fill = fillImage;
    GameObject& knob = Placed(object, "Knob", {{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
    Fill(knob, kWhite, 20);
    slider.knob = knob.GetComponent<engine::ui::UiRect>();
    valueText =
        AddLabel(card, name + "Value",
                 At(kTopLeft, {kControlLeft + kTrackWidth + 36, RowY(row)}, {84, kRowHeight}), "",
                 {20, kWhite, true, engine::ui::HAlign::Left});
    return slider;
}

// An on/off switch: a well with "OFF" in it, covered by a green "ON" face while on.
engine::ui::Toggle& AddSwitch(GameObject& card, const std::string& name, int row,
                              const std::string& caption, float left = 32) {
    RowLabel(card, name, row, caption, left);
    GameObject& object =
        Placed(card, name, At(kTopLeft, {left + 268, RowY(row)}, {120, kRowHeight}));
    Panel(object, kWell, 12, true);
    Label(object, "OFF", {18, kCaption, true});
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    GameObject& on = Stretched(object, "On", {3, 3});
    Fill(on, kOn, 10);
    Label(on, "ON", {18, kWhite, true});
    toggle.checkmark = on;
    return toggle;
}

}  // namespace

SettingsScreen& BuildSettingsPanel(engine::Scene& scene, const LinkSettings& links) {
    engine::ui::ModalLayer& layer = engine::ui::CreateModalLayer(scene, 1100);
    layer.gameObject().SetName("SettingsLayer");
    GameObject& root = Stretched(layer.gameObject(), "SettingsPanel");
    Fill(root, kShade, 0, true);
    auto& screen = root.AddComponent<SettingsScreen>();
    screen.policyURL = links.privacyPolicy;
    screen.onBack.Add(screen, &SettingsScreen::Close);

    GameObject& card = Placed(root, "Card", At(kCentre, {0, 0}, kCardSize));
    // Opaque: the screen under it would show through its words.
    Panel(card, {kCard.r, kCard.g, kCard.b, 1.0f}, 22, true);
    AddLabel(card, "Title", At(kTopLeft, {32, 18}, {400, 52}), "SETTINGS",
             {34, kWhite, true, engine::ui::HAlign::Left});
    AddButton(card, "SettingsBack", At(kTopRight, {-24, 20}, {150, 52}), "BACK", {kBack, 20})
        .onClick.Add(screen, &SettingsScreen::Close);

    auto& keys = AddChoice(card, "DrivingKeys", 0, "DRIVING KEYS",
                           {"ARROWS + WASD", "ARROWS ONLY", "WASD ONLY"});
    keys.onValueChanged.Add(screen, &SettingsScreen::OnDrivingKeys);
    screen.drivingKeys = keys;
    screen.firstSelected = keys;
    auto& touch =
        AddChoice(card, "TouchControls", 1, "TOUCH CONTROLS", {"AUTOMATIC", "ALWAYS", "OFF"});
    touch.onValueChanged.Add(screen, &SettingsScreen::OnOnScreenControls);
    screen.onScreenControls = touch;
    auto& steering = AddChoice(card, "SteeringControl", 2, "STEERING", {"ARROWS", "WHEEL"});
    steering.onValueChanged.Add(screen, &SettingsScreen::OnSteeringControl);
    screen.steeringControl = steering;
    auto& camera = AddChoice(card, "StartCamera", 3, "START CAMERA",
                             {"CHASE", "TOP-DOWN", "BONNET", "HIGH REAR"});
    camera.onValueChanged.Add(screen, &SettingsScreen::OnStartCamera);
    screen.startCamera = camera;

    auto& music = AddVolume(card, "MusicVolume", 4, "MUSIC VOLUME", screen.musicVolumeText);
    music.onValueChanged.Add(screen, &SettingsScreen::OnSound);
    screen.musicVolume = music;
    auto& effects = AddVolume(card, "EffectsVolume", 5, "EFFECTS VOLUME", screen.effectsVolumeText);
    effects.onValueChanged.Add(screen, &SettingsScreen::OnSound);
    screen.effectsVolume = effects;
    auto& levelMusic = AddSwitch(card, "LevelMusic", 6, "LEVEL MUSIC");
    levelMusic.onValueChanged.Add(screen, &SettingsScreen::OnLevelMusic);
    screen.levelMusic = levelMusic;
    auto& mute = AddSwitch(card, "Mute", 6, "MUTE ALL SOUND", 440);
    mute.onValueChanged.Add(screen, &SettingsScreen::OnSound);
    screen.mute = mute;
    auto& fullScreen = AddSwitch(card, "FullScreen", 7, "FULL SCREEN");
    fullScreen.onValueChanged.Add(screen, &SettingsScreen::OnFullScreen);
    screen.fullScreen = fullScreen;

    RowLabel(card, "Privacy", 8, "PRIVACY");
    AddButton(card, "TermsButton", At(kTopLeft, {kControlLeft, RowY(8)}, {200, kRowHeight}),
              "TERMS", {kButton, 18})
        .onClick.Add(screen, &SettingsScreen::ShowTerms);
    AddButton(card, "PrivacyPolicyButton",
              At(kTopLeft, {kControlLeft + 216, RowY(8)}, {260, kRowHeight}), "PRIVACY POLICY",
              {kButton, 18})
        .onClick.Add(screen, &SettingsScreen::OpenPolicy);

    // The about text, with its links: the policy opens in the browser, the terms show their panel.
    GameObject& aboutObject =
        Placed(card, "About", At(kTopLeft, {32, RowY(9) + 8}, {kCardSize.x - 64, 84}));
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
