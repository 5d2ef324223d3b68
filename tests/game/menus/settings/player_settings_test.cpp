// Each setting reaches what it governs in a running level, and survives a restart: a new engine
// on the same data folder, as the next start of the game.

#include "game/menus/settings/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/device.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/sound_manager.h"
#include "game/menus/settings/settings_keys.h"
#include "packages/input/virtual_input_system.h"
#include "tests/game/scenes/level_start_support.h"

namespace game::settings {
namespace {

using engine::input::Key;

constexpr double kFrame_s = 1.0 / 30;

// The open callback returns no device, only a reason, so the tests need no sound hardware.
// Volumes, mute and the playing state of a source can still be read.
engine::audio::AudioSystemDef Silent() {
    engine::audio::AudioSystemDef def;
    def.open = [](const engine::audio::AudioDeviceDef&) {
        return engine::audio::AudioOpenResult{std::nullopt, "test"};
    };
    return def;
}

// A window-less game on a data folder of its own, with the sound system the window's game has.
struct Game {
    // The engine is given the address of the input member, through which the tests press keys. The
    // progress store is opened here because PlayEasyLevel starts a level from it.
    explicit Game(const std::filesystem::path& dir) {
        engine = MakeHeadlessGame(testing::ShippedContent(), dir, &input);
        // AddSystem hands back the new system, and the stored volumes and mute are applied to it
        // straight away. A restarted game gets its sound settings through this call, since nothing
        // else in the fixture sets them.
        engine->AddSystem(std::make_unique<engine::audio::AudioEngineSystem>(Silent()))
            .ApplyStoredSettings(*engine);
        OpenProgressStore(*engine, testing::ShippedContent().tables);
        Frames(1);
    }
    // Starts the first easy level, index 0, the way the game does: the choice is prepared first,
    // then the scene loads and reads it. Two frames let its objects start before anything is
    // checked.
    void PlayEasyLevel() {
        PrepareLevelStart(*engine, {LevelListKind::Easy, 0});
        engine->LoadSceneNow(kGamePlayScene);
        Frames(2);
    }
    // Input is advanced before each engine frame. At 1/30 s a frame, the ten frames used after a
    // key press give the steering axis a third of a second to reach its end value.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.BeginFrame();
            engine->Frame(kFrame_s);
        }
    }
    // Asks for activeInHierarchy, so a control under a hidden parent counts as hidden. A missing
    // object does too.
    bool Shown(const char* path) const {
        const engine::GameObject* o = engine->activeScene()->Find(path);
        return o && o->activeInHierarchy();
    }
    float Steering() const { return pkg::input::Of(*engine).GetAxisValue(pkg::input::kHorizontal); }
    const engine::audio::AudioSettings& Sound() const {
        return engine->system<engine::audio::AudioEngineSystem>()->audio().Settings();
    }
    // Finds the sound manager through its static handle, not through this game's engine. Without a
    // manager or a music source the answer is false; the defaults test shows that it can be true.
    bool MusicPlaying() const {
        const SoundManager* s = SoundManager::instance.Get();
        return s && s->GamePlayMusic && s->GamePlayMusic->isPlaying();
    }

    // Declared before the engine so that it is destroyed after it: the engine holds a pointer to
    // it.
    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
};

// Gives each test an empty folder and a quiet log. The folder member is initialised before the
// constructor body runs, so the cleanup there already has its path and removes what an interrupted
// run left behind.
class PlayerSettingsTest : public ::testing::Test {
  protected:
    PlayerSettingsTest() {
        engine::log::SetQuiet(true);
        std::filesystem::remove_all(dir);
    }
    // Runs after the test body, when the games local to it are gone and no longer use the folder.
    ~PlayerSettingsTest() override {
        std::filesystem::remove_all(dir);
        engine::log::SetQuiet(false);
    }
    // One folder per test: the suite runs the tests at once.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("player_settings_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

// Saved at once: the file holds every setting as the running game has it (a kill now keeps it).
void ExpectOnDisk(const engine::PrefsStore& running) {
    // Reads the file apart from the running store, so a value held only in memory shows up as a
    // difference.
    std::string problem;
    const auto onDisk = engine::PrefsStore::Inspect(running.file(), problem);
    ASSERT_TRUE(onDisk) << problem;
    // The loop does not know a key's type, so it reads each one both as int and as float and asks
    // only that both sides agree. A key missing on both sides gives -7 twice; HasKey catches one
    // missing on a single side.
    for (std::string_view key : SettingsKeys()) {
        EXPECT_EQ(onDisk->HasKey(key), running.HasKey(key)) << key;
        EXPECT_EQ(onDisk->GetInt(key, -7), running.GetInt(key, -7)) << key;
        EXPECT_EQ(onDisk->GetFloat(key, -7), running.GetFloat(key, -7)) << key;
    }
}

// One row of the settings table. The change gets only the engine, as the settings screen would,
// while expect gets the whole game so that it can press keys. Expect runs twice, in the run that
// made the change and in a restarted one, so it must not rely on state left by an earlier call.
struct Case {
    const char* what;
    std::function<void(engine::Engine&)> change;
    std::function<void(Game&)> expect;  // in a level of a game started after the change
};

TEST_F(PlayerSettingsTest, EachSettingReachesItsConsumerAndSurvivesARestart) {
    const Case cases[] = {
        {"WASD only ignores the arrows",
         [](engine::Engine& e) { SetDrivingKeys(e, DrivingKeys::WasdOnly); },
         [](Game& g) {
             g.input.KeyDown(Key::Right);
             g.Frames(10);
             EXPECT_EQ(g.Steering(), 0.0f);
             // The arrow is released first so that the full steering below comes from D alone.
             g.input.KeyUp(Key::Right);
             g.input.KeyDown(Key::D);
             g.Frames(10);
             EXPECT_EQ(g.Steering(), 1.0f);
         }},
        {"arrows only ignores the letters",
         [](engine::Engine& e) { SetDrivingKeys(e, DrivingKeys::ArrowsOnly); },
         [](Game& g) {
             g.input.KeyDown(Key::A);
             g.Frames(10);
             EXPECT_EQ(g.Steering(), 0.0f);
         }},
        {"touch controls off stay hidden after a touch",
         [](engine::Engine& e) { SetOnScreenControls(e, OnScreenControlsMode::Off); },
         [](Game& g) {
             // In automatic mode a touch brings the controls up, as a later row shows. Here the
             // same touch must leave each of them hidden.
             g.engine->system<engine::ui::UiSystem>()->InjectPointerDown(*g.engine, 3, {640, 360});
             g.Frames(1);
             for (const char* part :
                  {"HudCanvas/Gas", "HudCanvas/Brake", "HudCanvas/Reverse", "HudCanvas/SteerLeft",
                   "HudCanvas/SteerRight", "HudCanvas/CarGear"})
                 EXPECT_FALSE(g.Shown(part)) << part;
             g.input.KeyDown(Key::Right);  // the keyboard still steers
             g.Frames(10);
             EXPECT_EQ(g.Steering(), 1.0f);
         }},
        {"touch controls on show before any touch",
         [](engine::Engine& e) { SetOnScreenControls(e, OnScreenControlsMode::On); },
         [](Game& g) {
             EXPECT_TRUE(g.Shown("HudCanvas/Gas"));
             EXPECT_TRUE(g.Shown("HudCanvas/SteerLeft"));
         }},
        {"automatic touch controls come with the first touch", [](engine::Engine&) {},
         [](Game& g) {
             // Checked before the touch as well. In the restarted game this also shows that the
             // touch of the first run was not stored.
             EXPECT_FALSE(g.Shown("HudCanvas/Gas"));
             // No frame runs between the touch and the check, so the controls must appear within
             // the injection itself.
             g.engine->system<engine::ui::UiSystem>()->InjectPointerDown(*g.engine, 3, {640, 360});
             EXPECT_TRUE(g.Shown("HudCanvas/Gas"));
         }},
        {"the wheel steers in place of the arrows",
         [](engine::Engine& e) {
             // Controls are forced on so that the arrows are missing because of the wheel, not
             // because no touch has come yet.
             SetOnScreenControls(e, OnScreenControlsMode::On);
             SetSteeringControl(e, SteeringControl::Wheel);
         },
         [](Game& g) {
             EXPECT_TRUE(g.Shown("HudCanvas/SteeringWheel"));
             EXPECT_FALSE(g.Shown("HudCanvas/SteerLeft"));
             EXPECT_FALSE(g.Shown("HudCanvas/SteerRight"));
             g.input.KeyDown(Key::Left);  // the keyboard steers beside it
             g.Frames(10);
             EXPECT_EQ(g.Steering(), -1.0f);
         }},
        {"a top-down start camera",
         [](engine::Engine& e) { SetStartCamera(e, CameraView::TopDown); },
         [](Game& g) {
             EXPECT_EQ(g.engine->FindObjectOfType<pkg::vehicle::PlayerCamera>()->view,
                       CameraView::TopDown);
         }},
        {"a bonnet start camera", [](engine::Engine& e) { SetStartCamera(e, CameraView::Bonnet); },
         [](Game& g) {
             EXPECT_EQ(g.engine->FindObjectOfType<pkg::vehicle::PlayerCamera>()->view,
                       CameraView::Bonnet);
         }},
        {"volumes and mute reach the mixer",
         [](engine::Engine& e) {
             SetSound(e, {0.3f, 0.6f, true});
         },
         [](Game& g) {
             // Compared exactly: the floats must come back from the store unchanged, not merely
             // close.
             EXPECT_EQ(g.Sound(), (engine::audio::AudioSettings{0.3f, 0.6f, true}));
         }},
        {"level music off", [](engine::Engine& e) { SetLevelMusic(e, false); },
         [](Game& g) { EXPECT_FALSE(g.MusicPlaying()); }},
        {"full screen", [](engine::Engine& e) { SetFullScreen(e, true); },
         [](Game& g) {
             // There is no window to look at, so the row checks the stored choice and the start
             // decision made from it with neither command-line switch given.
             EXPECT_EQ(StoredFullScreen(g.engine->prefs()), true);
             EXPECT_TRUE(FullScreenAtStart(g.engine->prefs(), false, false));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty folder, or the settings of the row before would still
        // apply.
        std::filesystem::remove_all(dir);
        {
            // The inner scope ends the first game before the second opens the same folder, as a
            // real restart would.
            Game first(dir);
            c.change(*first.engine);
            // Applied at once: the same run's level already follows it.
            first.PlayEasyLevel();
            c.expect(first);
            ExpectOnDisk(first.engine->prefs());
        }
        // Nothing is changed in this game, so whatever expect finds can only have come from the
        // folder.
        Game second(dir);
        second.PlayEasyLevel();
        c.expect(second);
    }
}

TEST_F(PlayerSettingsTest, DefaultsArePlayableAndBrokenValuesReadAsThem) {
    Game game(dir);
    // 9 matches no choice of these four settings, so each must read as its default.
    for (const char* key :
         {kControlsSchemeKey, kOnScreenControlsKey, kSteeringControlKey, kStartCameraKey})
        game.engine->prefs().SetInt(key, 9);
    game.engine->prefs().SetInt(kLevelMusicKey, 1);
    EXPECT_EQ(StoredDrivingKeys(game.engine->prefs()), DrivingKeys::ArrowsAndWasd);
    EXPECT_EQ(StoredOnScreenControls(game.engine->prefs()), OnScreenControlsMode::Automatic);
    EXPECT_EQ(StoredSteeringControl(game.engine->prefs()), SteeringControl::Arrows);
    EXPECT_EQ(StoredStartCamera(game.engine->prefs()), CameraView::Chase);
    // No choice is kept apart from a stored false, because the start decision treats the two
    // differently from a stored true only when no switch is given.
    EXPECT_EQ(StoredFullScreen(game.engine->prefs()), std::nullopt);
    game.PlayEasyLevel();
    EXPECT_TRUE(game.MusicPlaying());
    game.input.KeyDown(Key::Left);
    game.Frames(10);
    EXPECT_EQ(game.Steering(), -1.0f);
}

// The in-level switches write the same keys: the next level starts as the last one was left.
TEST_F(PlayerSettingsTest, TheInLevelCameraAndMusicButtonsAreRemembered) {
    {
        Game game(dir);
        game.PlayEasyLevel();
        auto click = [&](const char* path) {
            // Clicks the button object directly, so the pause panel need not be opened first for
            // its music button.
            game.engine->activeScene()->Find(path)->GetComponent<engine::ui::Button>()->Click();
        };
        click("HudCanvas/CameraButton");  // chase -> parking
        click("HudCanvas/CameraButton");  // -> top-down
        click("HudCanvas/PausePanel/Card/MusicButton");
        EXPECT_FALSE(game.MusicPlaying());
    }
    // A new game on the same folder. Starting from the default chase view, two clicks ended at
    // top-down, so that is the view the level must open with.
    Game game(dir);
    game.PlayEasyLevel();
    EXPECT_EQ(game.engine->FindObjectOfType<pkg::vehicle::PlayerCamera>()->view,
              CameraView::TopDown);
    EXPECT_FALSE(game.MusicPlaying());
    EXPECT_FALSE(StoredLevelMusic(game.engine->prefs()));
}

TEST_F(PlayerSettingsTest, TheCommandLineDecidesItsRunAndF11IsRecorded) {
    Game game(dir);
    struct Start {
        std::optional<bool> stored;
        bool windowed, fullScreen, expected;
    };
    // A switch beats the stored choice: stored true with windowed gives false, stored false with
    // full screen gives true. Without a switch the stored choice counts, and without either the
    // game starts windowed.
    const Start starts[] = {{std::nullopt, false, false, false},
                            {true, false, false, true},
                            {true, true, false, false},
                            {false, false, true, true},
                            {std::nullopt, false, true, true}};
    for (const Start& s : starts) {
        // A store for each row keeps one row's key from reaching the next, and leaves the game's
        // own store untouched for the check after the loop.
        auto prefs = engine::PrefsStore::OpenInMemory();
        if (s.stored) prefs->SetInt(kFullScreenKey, *s.stored ? 1 : 0);
        EXPECT_EQ(FullScreenAtStart(*prefs, s.windowed, s.fullScreen), s.expected)
            << "stored " << (s.stored ? int(*s.stored) : -1) << " windowed " << s.windowed;
    }
    EXPECT_FALSE(game.engine->prefs().HasKey(kFullScreenKey));  // nothing chosen, nothing stored
    // Changes the window through the device and not through SetFullScreen, so the stored key can
    // only come from the game noticing it.
    engine::DeviceOf(*game.engine).SetWindowFullScreen(true);   // what F11 does to the window
    game.Frames(1);
    EXPECT_EQ(StoredFullScreen(game.engine->prefs()), true);
}

}  // namespace
}  // namespace game::settings
