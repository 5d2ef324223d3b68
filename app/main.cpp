// parking: the game's executable. Parses the command line, opens the data folder, builds the engine
// and its scenes, and runs the frame loop (or a tool: `prefs dump`).

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/run_loop.h"
#include "engine/json/json_error.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/content_paths.h"
#include "game/progress/initial_tables.h"
#include "game/scenes/progress_store_object.h"

namespace {

struct Options {
    std::filesystem::path dataDir = game::DefaultDataDir();
    std::filesystem::path contentDir = game::DefaultContentDir();
    bool headless = false;
    int64_t frames = -1;
};

int DumpPrefs(const Options& options) {
    engine::log::SetQuiet(true);  // keep stdout clean JSON
    auto store = engine::PrefsStore::Open(options.dataDir / "prefs.sqlite");
    std::cout << store->DumpJson() << "\n";
    return 0;
}

int RunGame(const Options& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    engine::log::SetFile(options.dataDir / "parking.log");

    game::GameData tables;
    try {
        tables = game::LoadInitialTables(options.contentDir / "progress" / "initial_game_state.json");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parking: cannot start: %s\n", e.what());
        return 2;
    }

    engine::EngineDef def;
    def.dataDir = options.dataDir;
    engine::Engine engine(def);
    engine.AddSceneToBuild("Start", [&](engine::Scene& scene) { game::AddProgressStore(scene, tables); });
    engine.LoadSceneNow("Start");

    if (options.headless) engine::log::Info("app", "running headless: no window, no sound");
    engine::RunOptions run;
    run.maxFrames = options.frames;
    if (options.headless) run.fixedFrameSeconds = 1.0 / 60;
    engine::Run(engine, run);
    engine.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"parking - drive along the marked route and park before the countdown ends"};
    Options options;
    app.add_option("--data-dir", options.dataDir, "folder for saves and the log")->capture_default_str();
    app.add_option("--content-dir", options.contentDir, "folder of the game's content")->capture_default_str();
    app.add_flag("--headless", options.headless, "run without a window or sound");
    app.add_option("--frames", options.frames, "stop after this many frames");

    CLI::App* prefs = app.add_subcommand("prefs", "inspect the saved preferences");
    prefs->require_subcommand(1);
    CLI::App* dump = prefs->add_subcommand("dump", "print every stored key with its type and value as JSON");

    CLI11_PARSE(app, argc, argv);
    if (dump->parsed()) return DumpPrefs(options);
    return RunGame(options);
}
