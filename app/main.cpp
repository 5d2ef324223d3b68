// parking: the game's executable. Parses the command line, loads the content, wires the engine to
// this machine and runs the frame loop — or a tool (`prefs dump`, `car-test`).

#include <malloc.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/input_tracks.h"
#include "app/remote_config_server_command.h"
#include "engine/core/run_loop.h"
#include "engine/log/log.h"
#include "engine/prefs/plain_file.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button_presser.h"
#include "game/content_paths.h"
#include "game/menus/settings/player_settings.h"
#include "game/progress/game_manager_t20.h"
#include "game/progress/initial_tables.h"
#include "game/progress/running_version.h"
#include "game/progress/store_migration.h"
#include "game/results/level_complete.h"
#include "game/scenes/game_content.h"
#include "game/tools/car_test.h"
#include "game/tools/key_pilot.h"
#include "game/tools/level_locks.h"
#include "game/tools/level_runner.h"
#include "game/tools/play_request.h"
#include "packages/ads/ad_settings.h"
#include "packages/ads/ads_sim.h"
#include "packages/services/services_settings.h"

namespace {

struct Options {
    std::filesystem::path dataDir = game::DefaultDataDir();
    std::filesystem::path contentDir = game::DefaultContentDir();
    std::filesystem::path servicesFile;  // empty: services.json in the content folder
    bool headless = false;
    bool windowed = false;
    bool fullScreen = false;
    std::string windowSize = "1280x720";
    std::string play;  // empty: the game starts at the start-up scene
    std::string campaign;
    bool anyLevel = false;
    bool skipIntro = false;
    std::string appVersion;  // empty: the project's version and the tables' digest
    bool autopilot = false;
    int64_t frames = -1;
    double maxFps = 60;
    std::filesystem::path screenshot;
    std::vector<std::string> press;
    bool listButtons = false;
    int adsSimRequests = 200;
    std::filesystem::path recordInput;
    std::filesystem::path inputTrack;
    std::vector<std::string> driveKeys;
    bool playGiven = false;  // --play on the command line (else an input track names the level)
    bool maxFpsGiven = false;
};

constexpr const char* kStoreFile = "prefs.sqlite";

// Reads without writing anything, beside a running game too; says why when nothing is readable.
int DumpPrefs(const Options& options) {
    engine::log::SetQuiet(true);  // keep stdout clean JSON
    std::string problem;
    const auto store = engine::PrefsStore::Inspect(options.dataDir / kStoreFile, problem);
    if (!store) {
        std::fprintf(stderr, "parking: prefs dump: %s\n", problem.c_str());
        return 1;
    }
    std::cout << store->DumpJson() << "\n";
    return 0;
}

// The data folder's log and store, or null with the reason printed when the game must not start:
// another game runs on the folder, or one of its files is a link.
std::unique_ptr<engine::PrefsStore> OpenDataFolder(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path log = dataDir / "parking.log";
    if (const std::string why = engine::NotAPlainFile(log); !why.empty()) {
        std::fprintf(stderr,
                     "parking: cannot start: %s; the log must be a plain file in the data folder\n",
                     why.c_str());
        return nullptr;
    }
    engine::log::SetFile(log);
    auto prefs = engine::PrefsStore::Open(dataDir / kStoreFile);
    if (prefs->access() == engine::PrefsStore::Access::InUse) {
        std::fprintf(stderr, "parking: the game is already running with this data folder (%s)\n",
                     dataDir.string().c_str());
        return nullptr;
    }
    if (prefs->access() == engine::PrefsStore::Access::Refused) {
        std::fprintf(stderr, "parking: cannot start: %s\n", prefs->saveProblem().c_str());
        return nullptr;
    }
    return prefs;
}

int CarTest(const Options& options) {
    try {
        return game::RunCarTest(
            game::LoadInitialTables(options.contentDir / "progress" / "initial_game_state.json"),
            std::cout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parking: %s\n", e.what());
        return 2;
    }
}

// The services file named on the command line, or the shipped one; throws engine::json::Error.
pkg::services::ServicesSettings LoadServices(const Options& options) {
    return pkg::services::LoadServicesSettings(
        options.servicesFile.empty() ? pkg::services::DefaultServicesFile(options.contentDir)
                                     : options.servicesFile);
}

// The advert services' settings of that file, seeded with the file's seed.
pkg::ads::AdSettings AdSettingsOf(const pkg::services::ServicesSettings& services) {
    pkg::ads::AdSettings ads = pkg::ads::ParseAdSettings(services.ads, services.file);
    ads.seed = services.seed;
    return ads;
}

int AdsSim(const Options& options) {
    try {
        const pkg::ads::AdSettings ads = AdSettingsOf(LoadServices(options));
        std::cout << pkg::ads::FormatAdsSimReport(pkg::ads::RunAdsSim(ads, options.adsSimRequests));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parking: %s\n", e.what());
        return 2;
    }
}

// --drive-keys keys[,mouse-gas][,pause]; nullopt (with the reason printed) for other words.
std::optional<game::KeyPilotOptions> KeyPilotChoice(const std::vector<std::string>& words) {
    game::KeyPilotOptions choice;
    for (const std::string& w : words) {
        if (w == "mouse-gas")
            choice.mouseGas = true;
        else if (w == "pause")
            choice.pause = true;
        else if (w != "keys") {
            std::fprintf(stderr,
                         "parking: --drive-keys: \"%s\" is none of keys, mouse-gas, pause\n",
                         w.c_str());
            return std::nullopt;
        }
    }
    return choice;
}

// The track to replay, or nullopt with the reason printed.
std::optional<engine::platform::InputTrack> ReplayTrack(const Options& options) {
    if (options.autopilot || !options.campaign.empty() || !options.driveKeys.empty()) {
        std::fprintf(stderr,
                     "parking: --input-track plays recorded input: it goes without --autopilot, "
                     "--campaign and --drive-keys\n");
        return std::nullopt;
    }
    try {
        return engine::platform::ReadInputTrack(options.inputTrack);
    } catch (const engine::platform::InputTrackError& e) {
        std::fprintf(stderr, "parking: %s\n", e.what());
        return std::nullopt;
    }
}

// Brings the store up to the running version before any scene can hold the document; throws
// engine::json::Error when the initial tables can't be read.
void MigrateBeforeScenes(engine::PrefsStore& prefs, const Options& options,
                         const std::string& version) {
    const game::GameData tables =
        game::LoadInitialTables(options.contentDir / "progress" / "initial_game_state.json");
    game::MigrateStore(prefs, {version, &tables, game::MigrationKeptKeys(), options.dataDir});
}

// A level named on the command line: its list holds it, it can start, and (unless --any-level)
// the grids would let the player choose it. Prints why not and returns false.
bool LevelMayStart(engine::Engine& engine, const game::GameContent& content,
                   const game::PlayRequest& start, const Options& options) {
    const std::string list(game::ToString(start.list));
    if (start.index >= content.Count(start.list)) {
        std::fprintf(stderr, "parking: %s has %d levels (0..%d)\n", list.c_str(),
                     content.Count(start.list), content.Count(start.list) - 1);
        return false;
    }
    if (const auto& slot = content.Slot(start.list, start.index); !slot.plan) {
        std::fprintf(stderr, "parking: that level can't start: %s\n", slot.error.c_str());
        return false;
    }
    if (options.anyLevel) return true;
    const std::string locked =
        game::LevelLockReason(*game::GameManagerT20::Instance(engine), engine.prefs(), start);
    if (locked.empty()) return true;
    std::fprintf(stderr, "parking: %s (--any-level plays it anyway, saving nothing)\n",
                 locked.c_str());
    return false;
}

int RunGame(Options options) {
    std::string why;
    std::optional<engine::platform::InputTrack> track;
    if (!options.inputTrack.empty()) {
        track = ReplayTrack(options);
        if (!track) return 2;
        if (!options.playGiven && !track->level.empty()) options.play = track->level;
    }
    std::optional<game::KeyPilotOptions> keyPilotChoice;
    if (!options.driveKeys.empty() && !(keyPilotChoice = KeyPilotChoice(options.driveKeys)))
        return 2;
    const bool campaign = !options.campaign.empty();
    // Without a level named the game starts as a player's does: start-up, splash, menu.
    const bool levelStart = campaign || !options.play.empty();
    if (!levelStart && (options.autopilot || keyPilotChoice || options.anyLevel)) {
        std::fprintf(stderr,
                     "parking: --autopilot, --drive-keys and --any-level go with a level: "
                     "name it with --play or --campaign\n");
        return 2;
    }
    std::optional<game::PlayRequest> request;
    if (levelStart) {
        request = game::ParsePlayRequest(campaign ? options.campaign : options.play, &why);
        if (!request) {
            std::fprintf(stderr, "parking: %s%s\n",
                         track ? (options.inputTrack.string() + ": level: ").c_str() : "",
                         why.c_str());
            return 2;
        }
    }
    auto prefs = OpenDataFolder(options.dataDir);
    if (!prefs) return 2;
    const std::string version = options.appVersion.empty()
                                    ? game::RunningVersionOf(options.contentDir)
                                    : options.appVersion;
    try {
        MigrateBeforeScenes(*prefs, options, version);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parking: cannot start: %s\n", e.what());
        return 2;
    }
    // --any-level plays on a copy in memory; the file keeps its lock, so no other game starts on
    // the folder meanwhile.
    std::unique_ptr<engine::PrefsStore> heldStore;
    if (options.anyLevel) {
        heldStore = std::move(prefs);
        prefs = heldStore->CopyInMemory();
        std::cout << "--any-level: nothing this run does is saved\n";
        engine::log::Info("app", "--any-level: playing on a copy of the store in memory");
    }

    // The content is read on a worker while the window opens: neither needs the other, and both
    // come before the first frame.
    auto loading = std::async(std::launch::async,
                              [dir = options.contentDir] { return game::LoadGameContent(dir); });
    std::optional<pkg::services::ServicesSettings> services;
    try {
        services = LoadServices(options);
        AdSettingsOf(*services);  // checked now: a bad advert setting stops the start too
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parking: cannot start: %s\n", e.what());
        return 2;
    }
    engine::log::Info("services", "settings from " + services->file);
    std::optional<game::GameContent> content;  // outlives the session, whose scenes use it
    SessionDef def;
    if (std::sscanf(options.windowSize.c_str(), "%dx%d", &def.windowSize_px.x,
                    &def.windowSize_px.y) != 2 ||
        def.windowSize_px.x < 64 || def.windowSize_px.y < 64) {
        std::fprintf(
            stderr,
            "parking: --window-size: expected WIDTHxHEIGHT of at least 64x64, e.g. 1280x720\n");
        return 2;
    }
    def.dataDir = options.dataDir;
    def.contentDir = options.contentDir;
    def.headless = options.headless;
    // --windowed or --fullscreen decides this run (and stores nothing); without either the
    // player's last choice (the settings, F11) does; a window when there is none.
    def.fullScreen =
        game::settings::FullScreenAtStart(*prefs, options.windowed, options.fullScreen);
    def.services = &*services;
    def.ads = AdSettingsOf(*services);
    def.applicationVersion = version;
    def.firstScreens = levelStart ? game::FirstScreens::Level : game::FirstScreens::Menu;
    GameSession session(def, std::move(prefs));
    try {
        content = loading.get();
        // The documents were parsed and let go on the worker's own heap arena, which nothing
        // else allocates from: its pages go back to the system instead of staying resident.
        malloc_trim(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parking: cannot start: %s\n", e.what());
        return 2;
    }

    session.AddScenes(*content, {.skipIntro = options.skipIntro});
    engine::Engine& engine = session.engine();
    if (session.headless()) engine::log::Info("app", "running headless: no window, no drawing");

    engine.LoadSceneNow(game::kStartupScene);
    game::PlayRequest start;
    if (levelStart) {
        // The start-up scene's persistent objects (adverts, consent) come along; the level's
        // scene replaces it at the end of the first frame.
        start = *request;
        if (campaign) start.index = 0;
        game::OpenProgressStore(engine, content->tables);
        if (!LevelMayStart(engine, *content, start, options)) return 2;
        game::PrepareLevelStart(engine, start);
        engine.LoadScene(game::SceneFor(start.list));
    }

    engine::ui::ButtonPresser* presser = nullptr;
    if (!options.press.empty())
        presser = &engine.AddSystem(std::make_unique<engine::ui::ButtonPresser>(
            session.ui(), session.input(), options.press));

    // A run that ends in a picture is unattended: another window taking the focus would pause
    // it, and the picture would show a level that never started.
    if (!options.screenshot.empty())
        engine.system<engine::platform::PlatformSystem>()->SetFocusIgnored(true);
    engine::platform::Window& window = session.platform().GetWindow();
    std::optional<engine::platform::InputTrackPlayer> player;
    if (track) {
        // Recorded on the touch controls: they are out for the replay, whatever the setting.
        game::settings::ShowOnScreenControlsThisRun(engine);
        engine.system<engine::platform::PlatformSystem>()->SetFocusIgnored(true);
        player.emplace(std::move(*track), window, VisibleButtonCentres(engine, session.ui()),
                       options.inputTrack.filename().string());
    }
    std::optional<game::KeyPilot> keyPilot;
    if (keyPilotChoice)
        keyPilot.emplace(
            engine, session.ui(),
            [&window](const engine::platform::Event& e) { window.SendInput(e); }, *keyPilotChoice);
    InputRecordingSystem* recording = nullptr;
    if (!options.recordInput.empty())
        recording = &engine.AddSystem(std::make_unique<InputRecordingSystem>(
            *engine.system<engine::platform::PlatformSystem>(),
            VisibleButtonsAt(engine, session.ui())));

    std::optional<game::LevelRunner> runner;
    const bool piloted = options.autopilot || campaign || keyPilot;
    if (levelStart && (piloted || player || session.headless())) {
        game::LevelRunnerOptions ro;
        ro.autopilot = piloted;
        ro.keyPilot = keyPilot ? &*keyPilot : nullptr;
        ro.campaign = campaign;
        ro.out = &std::cout;
        runner.emplace(engine, start, ro);
    }

    engine::RunOptions run;
    run.maxFrames = options.frames;
    // Headless, one frame is one physics step: as fast as the machine goes. In a window the
    // display paces the frames when vsync works; otherwise they are capped. Recording and replay
    // count every frame one step in a window too, so frame n of a replay is frame n of its
    // recording; there the frames keep to real time unless --max-fps says otherwise.
    const double step = engine.time().fixedDeltaTime();
    if (session.headless() || player || recording) run.fixedFrameSeconds = step;
    if (!session.headless() && (player || recording))
        run.maxFramesPerSecond = options.maxFpsGiven ? options.maxFps : 1.0 / step;
    else if (!session.headless() && !session.platform().DisplayPacesFrames())
        run.maxFramesPerSecond = options.maxFps;
    run.beforeFrame = [&](int64_t frame) {
        if (player) player->BeforeFrame(frame);
        if (keyPilot) keyPilot->BeforeFrame();
    };
    // A run that stops after its level waits for the level-complete dialog to settle (its reward
    // paid, a pressed advert watched and closed), but not for ever. In a window the settled dialog
    // stays up a moment, so whoever watches sees how it ended.
    constexpr int kSettleFrames = 3600;
    constexpr auto kWindowLinger = std::chrono::seconds(3);
    int settling = 0;
    std::optional<std::chrono::steady_clock::time_point> settledAt;
    run.afterFrame = [&] {
        if (!runner) return;
        runner->AfterFrame();
        if (!runner->done()) return;
        const bool completed = !runner->results().empty() && runner->results().back().completed;
        const bool settled =
            !session.AdvertShowing() && (!completed || game::CompleteDialogSettled(engine));
        if (!settled && ++settling <= kSettleFrames) return;
        const auto now = std::chrono::steady_clock::now();
        if (!settledAt) settledAt = now;
        // A replay ends where its recording did, frame for frame.
        const bool linger = !session.headless() && !player && !recording;
        if (!linger || now - *settledAt >= kWindowLinger) engine.RequestQuit();
    };
    const int64_t frames = engine::Run(engine, run);

    if (options.listButtons)
        std::cout << engine::ui::FormatButtonList(engine::ui::VisibleButtons(engine, session.ui()));
    if (presser && !presser->done()) {
        std::fprintf(stderr, "parking: --press: \"%s\" never showed up visible and interactable\n",
                     options.press[presser->pressedCount()].c_str());
        return 4;
    }

    if (!options.screenshot.empty() && !session.platform().SaveScreenshot(options.screenshot))
        return 3;
    if (recording) {
        engine::platform::InputTrack& recorded = recording->track();
        if (levelStart)
            recorded.level =
                std::string(game::ToString(start.list)) + ":" + std::to_string(start.index);
        recorded.window_px = session.platform().WindowSize();
        if (!engine::platform::WriteInputTrack(recorded, options.recordInput)) return 3;
    }
    if (player) {
        std::cout << "input track " << options.inputTrack.filename().string() << ": " << frames
                  << " frames run\n";
        if (!player->problem().empty()) {
            std::fprintf(stderr, "parking: %s\n", player->problem().c_str());
            return 5;
        }
    }
    if (runner && (piloted || player)) return runner->exitCode();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"parking - drive along the marked route and park before the countdown ends"};
    app.set_version_flag("--version", "parking " PARKING_VERSION);
    // Options may follow a subcommand too (`parking prefs dump --data-dir D`); subcommands made
    // after this inherit it.
    app.fallthrough();
    Options options;
    app.add_option("--data-dir", options.dataDir, "folder for saves and the log")
        ->capture_default_str();
    app.add_option("--content-dir", options.contentDir, "folder of the game's content")
        ->capture_default_str();
    app.add_option("--services", options.servicesFile,
                   "settings of the simulated advert, consent and remote-settings services "
                   "(default: services.json in the content folder)");
    CLI::Option* play = app.add_option(
        "--play", options.play,
        "start this level instead of the start-up scene: easy|medium|hard|multi|tricky[:N], N "
        "from 0; only an open level, as in the menu");
    app.add_option("--campaign", options.campaign,
                   "play a whole list in order with the autopilot (e.g. easy), from its first "
                   "level, which must be open");
    app.add_flag("--any-level", options.anyLevel,
                 "with --play or --campaign: play a locked level too, saving nothing of the run");
    app.add_flag("--skip-intro", options.skipIntro,
                 "run the start-up and splash scenes without their pauses");
    app.add_option("--app-version", options.appVersion,
                   "run as this version (default: the game's version and a digest of its initial "
                   "tables); a store of another version is migrated");
    app.add_flag("--autopilot", options.autopilot,
                 "drive the level's reference route automatically");
    app.add_flag("--headless", options.headless, "run without a window, as fast as possible");
    app.add_flag(
        "--windowed", options.windowed,
        "stay in a window this run (without it or --fullscreen the stored choice decides)");
    app.add_flag("--fullscreen", options.fullScreen, "start in full screen this run (F11 toggles)");
    app.add_option("--window-size", options.windowSize, "the window's size, WIDTHxHEIGHT")
        ->capture_default_str();
    app.add_option("--frames", options.frames, "stop after this many frames");
    CLI::Option* maxFps =
        app.add_option("--max-fps", options.maxFps,
                       "frame cap when the display doesn't pace frames (0: none); recording and "
                       "replaying in a window keep to real time unless this is given")
            ->capture_default_str()
            ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", options.screenshot,
                   "write the last frame to this PNG file on exit (the run goes on when the "
                   "window loses the focus)");
    app.add_option("--press", options.press,
                   "click these buttons, toggles or choice lists (by object name) in turn, each as "
                   "soon as it is visible and interactable")
        ->delimiter(',');
    app.add_flag("--list-buttons", options.listButtons,
                 "print the visible buttons and their rectangles after the last frame");

    app.add_option("--record-input", options.recordInput,
                   "write the keyboard and mouse input of this run to FILE, an input track "
                   "(frames are one physics step each, as in a replay)");
    app.add_option("--input-track", options.inputTrack,
                   "play FILE's level with its recorded input sent through the window's input "
                   "path, no autopilot; exits 0 when the level is completed")
        ->check(CLI::ExistingFile);
    app.add_option(
           "--drive-keys", options.driveKeys,
           "drive the level's route by pressing keys (with mouse-gas: the first launch on "
           "the on-screen GAS with the mouse; with pause: Esc pauses and resumes mid-drive); "
           "with --record-input this makes an input track")
        ->delimiter(',');

    CLI::App* prefs = app.add_subcommand("prefs", "inspect the saved preferences");
    prefs->require_subcommand(1);
    CLI::App* dump =
        prefs->add_subcommand("dump", "print every stored key with its type and value as JSON");

    CLI::App* carTest = app.add_subcommand(
        "car-test", "drive every car through the handling tests and print the figures");

    CLI::App* adsSim = app.add_subcommand(
        "ads-sim",
        "load and show many simulated adverts on a stepped clock and print, per kind, "
        "the loads, fills, median latency, shows, rewards and revenue");
    adsSim->add_option("--requests", options.adsSimRequests, "loads of each kind")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));

    RemoteConfigServerOptions server;
    CLI::App* remoteConfigServer = app.add_subcommand(
        "remote-config-server",
        "serve a file of remote settings on 127.0.0.1, for the game's remote-settings fetch");
    remoteConfigServer->add_option("--port", server.port, "port to listen on")
        ->capture_default_str()
        ->check(CLI::Range(1, 65535));
    remoteConfigServer->add_option("--values", server.valuesFile, "JSON object of keys and values")
        ->required()
        ->check(CLI::ExistingFile);
    remoteConfigServer->add_option("--delay", server.delay_s, "seconds each answer waits first")
        ->check(CLI::Range(0.0, 600.0));
    remoteConfigServer
        ->add_option("--status", server.status, "answer with this HTTP status instead (e.g. 503)")
        ->check(CLI::Range(100, 599));

    CLI11_PARSE(app, argc, argv);
    options.playGiven = play->count() > 0;
    options.maxFpsGiven = maxFps->count() > 0;
    if (adsSim->parsed()) return AdsSim(options);
    if (remoteConfigServer->parsed()) return RunRemoteConfigServer(server);
    if (dump->parsed()) return DumpPrefs(options);
    if (carTest->parsed()) return CarTest(options);
    return RunGame(options);
}
