// The settings panel as the player uses it: opened from the main menu and from a level's pause
// panel, its controls pressed with the pointer and the keys, each writing its key at once.

#include "game/scenes/settings_panel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_preferences.h"
#include "engine/core/device.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"
#include "game/ads/mediation_settings.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/link_opener.h"
#include "game/menus/settings/settings_keys.h"
#include "game/menus/user_consent_manager.h"
#include "packages/richtext/rich_text_label.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

using engine::ui::NavCommand;

constexpr double kFrame_s = 1.0 / 30;
constexpr const char* kPanel = "SettingsLayer/SettingsPanel";
constexpr const char* kControls = "SettingsLayer/SettingsPanel/Card/";

class SettingsPanelTest : public ::testing::Test {
  protected:
    SettingsPanelTest() {
        engine::log::SetQuiet(true);
        engine = MakeHeadlessGame(testing::ShippedContent(), {}, &input);
        ui = engine->system<engine::ui::UiSystem>();
        OpenProgressStore(*engine, testing::ShippedContent().tables);
    }
    ~SettingsPanelTest() override { engine::log::SetQuiet(false); }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(kFrame_s);
            input.BeginFrame();
        }
    }
    // A key of the keyboard pressed for one frame.
    void Press(engine::input::Key key) {
        input.KeyDown(key);
        Frames();
        input.KeyUp(key);
        Frames();
    }
    engine::GameObject* Find(const std::string& path) const {
        return engine->activeScene()->Find(path);
    }
    bool Shown(const std::string& path) const {
        const engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A tap at `share` of the object's width (the middle by default), then a frame.
    void Tap(const std::string& path, float share = 0.5f) {
        const engine::GameObject* o = Find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
        const engine::ui::Rect r = ui->RectOf(*engine, *o);
        const glm::vec2 at{r.min.x + r.size().x * share, r.center().y};
        ui->InjectPointerDown(*engine, 0, at);
        ui->InjectPointerUp(*engine, 0, at);
        Frames();
    }
    void Key(NavCommand command) {
        ui->InjectNavigation(*engine, command);
        Frames();
    }
    int Stored(const char* key) const { return engine->prefs().GetInt(key, -1); }

    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
    engine::ui::UiSystem* ui = nullptr;
};

TEST_F(SettingsPanelTest, TheMenusSettingsWriteEachChoiceAtOnceAndEscCloses) {
    engine->LoadSceneNow(kMainMenuScene);
    Frames();
    EXPECT_FALSE(Shown(kPanel));
    Tap("Canvas/MainMenuPanel/SettingsSlot/SettingsButton");
    ASSERT_TRUE(Shown(kPanel));

    struct Step {
        const char* control;
        float share;
        const char* key;
        int expected;
    };
    const Step taps[] = {{"DrivingKeys", 0.5f, settings::kControlsSchemeKey, 1},
                         {"TouchControls", 0.5f, settings::kOnScreenControlsKey, 1},
                         {"SteeringControl", 0.5f, settings::kSteeringControlKey, 1},
                         {"StartCamera", 0.5f, settings::kStartCameraKey, 1},
                         {"LevelMusic", 0.5f, settings::kLevelMusicKey, 0},
                         {"Mute", 0.5f, engine::audio::kMutedKey, 1},
                         {"FullScreen", 0.5f, settings::kFullScreenKey, 1}};
    for (const Step& s : taps) {
        Tap(std::string(kControls) + s.control, s.share);
        EXPECT_EQ(Stored(s.key), s.expected) << s.control;
    }
    EXPECT_TRUE(engine::DeviceOf(*engine).windowFullScreen());
    Tap(std::string(kControls) + "MusicVolume", 0.25f);
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat(engine::audio::kMusicVolumeKey, -1), 0.25f);
    EXPECT_EQ(
        Find(std::string(kControls) + "MusicVolumeValue")->GetComponent<engine::ui::Text>()->text,
        "25%");

    Key(NavCommand::Back);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Canvas/MainMenuPanel"));

    // Opened again, it shows what is stored; the first key lands on the driving keys, right steps
    // the choice, down moves on, Esc closes.
    Tap("Canvas/MainMenuPanel/SettingsSlot/SettingsButton");
    EXPECT_EQ(Find(std::string(kControls) + "DrivingKeys")
                  ->GetComponent<engine::ui::ChoiceList>()
                  ->index(),
              1);
    EXPECT_FALSE(
        Find(std::string(kControls) + "LevelMusic")->GetComponent<engine::ui::Toggle>()->isOn());
    Key(NavCommand::Down);
    EXPECT_EQ(ui->focused(),
              Find(std::string(kControls) + "DrivingKeys")->GetComponent<engine::ui::Selectable>());
    Key(NavCommand::Right);
    EXPECT_EQ(Stored(settings::kControlsSchemeKey), 2);
    Key(NavCommand::Down);
    Key(NavCommand::Left);
    EXPECT_EQ(Stored(settings::kOnScreenControlsKey), 0);
    Key(NavCommand::Back);
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(SettingsPanelTest, SettingsFromThePausePanelKeepTheLevelPaused) {
    PrepareLevelStart(*engine, {LevelListKind::Easy, 0});
    engine->LoadSceneNow(kGamePlayScene);
    Frames(3);
    Tap("HudCanvas/PauseButton");
    ASSERT_EQ(engine->time().timeScale(), 0.0f);
    const std::string timer =
        Find("HudCanvas/Timer/timerText")->GetComponent<engine::ui::Text>()->text;
    Tap("HudCanvas/PausePanel/Card/SettingsButton");
    ASSERT_TRUE(Shown(kPanel));
    Tap(std::string(kControls) + "StartCamera");
    Frames(60);
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    EXPECT_EQ(Find("HudCanvas/Timer/timerText")->GetComponent<engine::ui::Text>()->text, timer);
    Tap(std::string(kControls) + "SettingsBack");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("HudCanvas/PausePanel"));
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    // Esc closes the settings only: the pause panel's own Esc (resume) waits for the next press.
    Tap("HudCanvas/PausePanel/Card/SettingsButton");
    Press(engine::input::Key::Escape);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("HudCanvas/PausePanel"));
    EXPECT_EQ(engine->time().timeScale(), 0.0f);

    // By keys or the pad alone: the pause panel's buttons take the focus, SETTINGS opens the
    // settings on its first control, and closing them gives the focus back.
    Key(NavCommand::Down);
    const auto* settingsButton =
        Find("HudCanvas/PausePanel/Card/SettingsButton")->GetComponent<engine::ui::Selectable>();
    for (int i = 0; i < 6 && ui->focused() != settingsButton; ++i) Key(NavCommand::Down);
    ASSERT_EQ(ui->focused(), settingsButton);
    Key(NavCommand::Submit);
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(ui->focused(),
              Find(std::string(kControls) + "DrivingKeys")->GetComponent<engine::ui::Selectable>());
    Key(NavCommand::Back);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(ui->focused(), settingsButton);
    EXPECT_EQ(engine->time().timeScale(), 0.0f);

    Tap("HudCanvas/PausePanel/Card/ResumeButton");
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
}

// The policy opens from the privacy row, the about text and the terms panel; the about text's
// terms link shows the terms panel.
TEST_F(SettingsPanelTest, ThePolicyOpensFromEachOfItsLinksAndTheAboutTextShowsTheTerms) {
    std::vector<std::string> opened;
    engine->AddSystem(std::make_unique<LinkOpener>([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    }));
    engine->LoadSceneNow(kMainMenuScene);
    Frames();
    Tap("Canvas/MainMenuPanel/SettingsSlot/SettingsButton");
    Tap(std::string(kControls) + "PrivacyPolicyButton");
    auto* about =
        Find(std::string(kControls) + "About")->GetComponent<pkg::richtext::RichTextLabel>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->markupError().empty()) << about->markupError();
    about->ClickLink("privacy");
    about->ClickLink("terms");
    Frames();
    ASSERT_TRUE(Shown("SettingsLayer/TermsPanel"));
    Tap("SettingsLayer/TermsPanel/Card/Body/Link0");
    const std::string policy = testing::ShippedContent().links.privacyPolicy;
    EXPECT_EQ(opened, (std::vector<std::string>{policy, policy, policy}));
}

// In the settings, the terms panel's answer is recorded and the panel hides, giving the focus back
// to its button; no scene loads.
TEST_F(SettingsPanelTest, TheTermsAnswerIsRecordedAndNothingElseHappens) {
    struct Case {
        const char* button;
        int consent;
    };
    for (const Case c : {Case{"TermsNoButton", 0}, Case{"TermsYesButton", 1}}) {
        SCOPED_TRACE(c.button);
        engine->prefs().SetInt("userConsent", 1 - c.consent);
        engine->prefs().DeleteKey("TermsShown");
        engine->LoadSceneNow(kMainMenuScene);
        Frames();
        Tap("Canvas/MainMenuPanel/SettingsSlot/SettingsButton");
        Tap(std::string(kControls) + "TermsButton");
        ASSERT_TRUE(Shown("SettingsLayer/TermsPanel"));
        Tap(std::string("SettingsLayer/TermsPanel/Card/") + c.button);
        EXPECT_EQ(Stored("userConsent"), c.consent);
        EXPECT_EQ(Stored("TermsShown"), 1);
        EXPECT_FALSE(Shown("SettingsLayer/TermsPanel"));
        EXPECT_TRUE(Shown(kPanel));
        EXPECT_EQ(
            ui->focused(),
            Find(std::string(kControls) + "TermsButton")->GetComponent<engine::ui::Selectable>())
            << "the focus is back on the button that showed the panel";
        Frames(200);  // nothing was scheduled: the menu stays
        EXPECT_EQ(engine->activeScene()->name(), kMainMenuScene);
    }
    // On keys: TERMS opens the panel with Yes focused, Esc hides it and the focus is back on TERMS.
    auto* terms =
        Find(std::string(kControls) + "TermsButton")->GetComponent<engine::ui::Selectable>();
    ui->SetFocus(*engine, terms);
    Key(NavCommand::Submit);
    ASSERT_TRUE(Shown("SettingsLayer/TermsPanel"));
    EXPECT_EQ(ui->focused(), Find("SettingsLayer/TermsPanel/Card/TermsYesButton")
                                 ->GetComponent<engine::ui::Selectable>());
    Key(NavCommand::Back);
    EXPECT_FALSE(Shown("SettingsLayer/TermsPanel"));
    EXPECT_EQ(ui->focused(), terms);
    EXPECT_TRUE(ui->focusVisible());
}

// What a step changed in the store: each key added or changed, with its value as text.
std::map<std::string, std::string> ChangedBy(engine::PrefsStore& prefs,
                                             const std::function<void()>& step) {
    std::map<std::string, std::string> before;
    for (const auto& e : prefs.Entries()) before[e.key] = prefs.ValueText(e.key);
    step();
    std::map<std::string, std::string> changed;
    for (const auto& e : prefs.Entries()) {
        const std::string value = prefs.ValueText(e.key);
        const auto was = before.find(e.key);
        if (was == before.end() || was->second != value) changed[e.key] = value;
    }
    return changed;
}

// The settings' Yes and No are the start-up panel's: the scene's UserConsentManager takes them and
// writes exactly what it writes at start-up, and the settings save it at once.
TEST_F(SettingsPanelTest, TheTermsAnswerGoesThroughTheConsentManagerAndWritesWhatStartUpWrites) {
    struct Answer {
        const char* button;
        bool consent;
    };
    // On a data folder: the answer must reach the disk before the next start.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("settings_terms_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine = MakeHeadlessGame(testing::ShippedContent(), dir, &input);
    ui = engine->system<engine::ui::UiSystem>();
    OpenProgressStore(*engine, testing::ShippedContent().tables);
    for (const Answer a : {Answer{"TermsNoButton", false}, Answer{"TermsYesButton", true}}) {
        SCOPED_TRACE(a.button);
        MediationSettings::userConsent = !a.consent;
        engine->prefs().SetInt("userConsent", a.consent ? 0 : 1);
        engine->prefs().DeleteKey("TermsShown");
        engine->LoadSceneNow(kStartupScene);
        Frames();
        // Nothing in the start-up scene shows its panel; here it is shown as a later layout would.
        Find("Canvas/TermsPanel")->SetActive(true);
        const auto atStartUp = ChangedBy(
            engine->prefs(), [&] { Tap(std::string("Canvas/TermsPanel/Card/") + a.button); });
        EXPECT_EQ(MediationSettings::userConsent, a.consent);

        MediationSettings::userConsent = !a.consent;
        engine->prefs().SetInt("userConsent", a.consent ? 0 : 1);
        engine->prefs().DeleteKey("TermsShown");
        engine->LoadSceneNow(kMainMenuScene);
        Frames();
        const auto* consent = engine->FindObjectOfType<UserConsentManager>();
        ASSERT_NE(consent, nullptr);
        EXPECT_EQ(consent->TermsPanel.Get(), Find("SettingsLayer/TermsPanel"));
        Tap("Canvas/MainMenuPanel/SettingsSlot/SettingsButton");
        Tap(std::string(kControls) + "TermsButton");
        const auto inSettings = ChangedBy(engine->prefs(), [&] {
            Tap(std::string("SettingsLayer/TermsPanel/Card/") + a.button);
        });
        EXPECT_EQ(MediationSettings::userConsent, a.consent);
        const std::map<std::string, std::string> expected = {
            {"TermsShown", "1"}, {"userConsent", a.consent ? "1" : "0"}};
        EXPECT_EQ(atStartUp, expected);
        EXPECT_EQ(inSettings, expected);
        std::string problem;
        const auto onDisk = engine::PrefsStore::Inspect(engine->prefs().file(), problem);
        ASSERT_TRUE(onDisk) << problem;
        EXPECT_EQ(onDisk->GetInt("userConsent", -1), a.consent ? 1 : 0);
        EXPECT_EQ(onDisk->GetInt("TermsShown", -1), 1);
    }
    MediationSettings::userConsent = false;
    engine.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
