// What the game costs the machine when nobody plays: the CPU share of a windowed level while it
// runs, while the game is paused (time scale 0, as the pause panel does) and while the application
// is paused (minimised); and, as separate processes started the same way, the time from launch to
// the first drawn frame and the resident memory at the first screen, and the time from launch to
// an interactive menu (--skip-intro: the first moment its Play button can be pressed) and the
// resident memory then, each beside a bare SDL window with the same GL context. Needs a display
// (scripts/bench gives it Xvfb's software GL).
//
//   idle_bench                 Google Benchmark table, then the summary lines
//   idle_bench --bare-window   (used by the bench itself) opens a window, draws one frame, exits
//
// Launch time runs to the first frame on screen, which each program announces on stderr as it is
// presented: what happens at exit (closing the sound device takes SDL ~55 ms) is no part of it.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_summary.h"
#include "bench/cpu_share.h"
#include "engine/core/run_loop.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/content_paths.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"

namespace {

constexpr int kSeconds = 3;
constexpr double kFps = 60;

// The level easy:0 in a window, wired as the game wires it, run by the game's own paced loop.
struct WindowedLevel {
    game::GameContent content = game::LoadGameContent(game::DefaultContentDir());
    std::unique_ptr<engine::platform::Platform> platform;
    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;

    WindowedLevel() {
        engine::platform::PlatformDef pdef;
        pdef.window.title = "idle bench";
        platform = std::make_unique<engine::platform::Platform>(pdef);
        engine::EngineDef edef;
        edef.time.fixedDeltaTime = 0.0334f;
        engine = std::make_unique<engine::Engine>(edef);
        engine::Engine& e = *engine;
        auto& device = e.AddSystem(
            std::make_unique<engine::platform::PlatformSystem>(*platform, input, nullptr));
        engine::ui::UiSystem& ui = game::AddSimulationSystems(e, &input);
        device.SetUiSystem(&ui);
        auto& scene = e.AddSystem(
            std::make_unique<engine::render::SceneRenderSystem>(platform->GetRenderer(), &ui));
        e.AddSystem(std::make_unique<engine::platform::PresentSystem>(*platform, &scene));
        game::GameplaySceneOptions options;
        options.keyboard = &input;
        game::AddGameplayScenes(e, content, options);
        const game::PlayRequest level{game::LevelListKind::Easy, 0};
        game::OpenProgressStore(e, content.tables);
        game::PrepareLevelStart(e, level);
        e.LoadScene(game::SceneFor(level.list));
    }

    // Share of one core over `seconds` of frames at the game's pace.
    double CpuShare(double seconds) {
        engine::RunOptions run;
        run.maxFramesPerSecond = platform->DisplayPacesFrames() ? 0 : kFps;
        run.maxFrames = static_cast<int64_t>(
            seconds * (engine->applicationPaused() ? run.pausedFramesPerSecond : kFps));
        return bench::CpuShareOfRun(*engine, run);
    }
};

double runningShare = 0, pausedShare = 0, minimisedShare = 0;

void BM_IdleCpu(benchmark::State& state) {
    WindowedLevel level;
    if (level.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    level.CpuShare(1.0);  // the level loads and settles
    for (auto _ : state) {
        runningShare = level.CpuShare(kSeconds);
        level.engine->time().SetTimeScale(0);
        pausedShare = level.CpuShare(kSeconds);
        level.engine->time().SetTimeScale(1);
        level.engine->NotifyApplicationPause(true);
        minimisedShare = level.CpuShare(kSeconds);
        level.engine->NotifyApplicationPause(false);
    }
    state.counters["running_core_share"] = runningShare;
    state.counters["paused_core_share"] = pausedShare;
    state.counters["minimised_core_share"] = minimisedShare;
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

struct Launch {
    double secondsToMarker = -1;  // -1: the marker line never came
    double maxResidentMb = 0;
};

// The line both programs write to stderr once their first frame reached the window, followed by
// " (peak resident <KB> KB)".
constexpr std::string_view kFirstFrameLine = "[platform] first frame presented";
// The game's line once the menu's Play button was on screen and could be pressed.
constexpr std::string_view kMenuReadyLine = "[ui] pressing ";
constexpr std::string_view kMenuReadyButton = "PlayButton";

// The peak resident memory of a running process so far, in MB (0 when it can't be read).
double PeakResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

// Runs a program: the wall time from launch to the first line of its stderr that holds `marker`
// and `also` (empty: anything), and its peak resident memory until then: from the line itself
// when it says (" (peak resident <KB> KB)"), else read from the running process. With
// `stopAtMarker` the program is killed there (a game that would otherwise run on); else it runs
// to its end, which must be a clean exit. What a program does after the marker isn't counted.
Launch Measure(const std::vector<std::string>& argv, std::string_view marker,
               std::string_view also = {}, bool stopAtMarker = false) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int err[2];
    if (pipe(err) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        close(err[1]);
        if (std::FILE* null = std::freopen("/dev/null", "w", stdout); !null) _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    close(err[1]);
    Launch out;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) {
        const auto now = std::chrono::steady_clock::now();
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t lineEnd;
             out.secondsToMarker < 0 && (lineEnd = pending.find('\n')) != std::string::npos;
             pending.erase(0, lineEnd + 1)) {
            const std::string_view line(pending.data(), lineEnd);
            const size_t at = line.find(marker);
            if (at == std::string_view::npos || line.find(also) == std::string_view::npos) continue;
            out.secondsToMarker = std::chrono::duration<double>(now - start).count();
            long kb = 0;
            if (std::sscanf(line.data() + at + marker.size(), " (peak resident %ld KB)", &kb) == 1)
                out.maxResidentMb = static_cast<double>(kb) / 1024.0;
            else
                out.maxResidentMb = PeakResidentMb(pid);
            if (stopAtMarker) kill(pid, SIGKILL);
        }
        if (out.secondsToMarker >= 0) pending.clear();
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const bool ended = stopAtMarker || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (!ended || out.maxResidentMb <= 0) out.secondsToMarker = -1;
    return out;
}

std::string self;
// One launch of the game beside one of the bare window, repeated: medians of the times to their
// markers and the peak resident memory of each.
struct LaunchBeside {
    bench::Samples gameUs, bareUs;
    double gameMb = 0, bareMb = 0;

    // False (and the benchmark marked failed) when either launch never reached its marker.
    bool Add(const Launch& game, const Launch& bare, benchmark::State& state) {
        if (game.secondsToMarker < 0 || bare.secondsToMarker < 0) {
            state.SkipWithError("a launch failed (is there a display?)");
            return false;
        }
        gameUs.Add(game.secondsToMarker * 1e6);
        bareUs.Add(bare.secondsToMarker * 1e6);
        gameMb = std::max(gameMb, game.maxResidentMb);
        bareMb = std::max(bareMb, bare.maxResidentMb);
        return true;
    }
};
LaunchBeside firstFrame, menuReady;

void BM_LaunchToFirstFrame(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("idle_bench_data_" + std::to_string(getpid()));
    // Timed as the game starts on every launch after the first: its sounds are made once and kept
    // in the data folder, and a run of one frame ends before they are.
    Measure({PARKING_EXE, "--play", "easy:0", "--frames", "90", "--data-dir", data.string()},
            kFirstFrameLine);
    for (auto _ : state) {
        const Launch game =
            Measure({PARKING_EXE, "--play", "easy:0", "--frames", "1", "--data-dir", data.string()},
                    kFirstFrameLine);
        if (!firstFrame.Add(game, Measure({self, "--bare-window"}, kFirstFrameLine), state)) break;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LaunchToFirstFrame)->Iterations(5)->Repetitions(1)->Unit(benchmark::kMillisecond);

// From launch to the main menu ready for the player, as a player starts the game, without the
// start-up scenes' waits: until the Play button is on screen and can be pressed.
void BM_LaunchToMenu(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("idle_bench_menu_" + std::to_string(getpid()));
    const std::vector<std::string> game = {PARKING_EXE,  "--skip-intro", "--press",
                                           "PlayButton", "--frames",     "100000",
                                           "--data-dir", data.string()};
    Measure(game, kMenuReadyLine, kMenuReadyButton, true);  // sounds made and kept, as above
    for (auto _ : state) {
        const Launch menu = Measure(game, kMenuReadyLine, kMenuReadyButton, true);
        if (!menuReady.Add(menu, Measure({self, "--bare-window"}, kFirstFrameLine), state)) break;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LaunchToMenu)->Iterations(5)->Repetitions(1)->Unit(benchmark::kMillisecond);

// The baseline: SDL video, a 1280x720 window with a GL 3.3 core context, one cleared frame.
int BareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "%.*s (peak resident %ld KB)\n", static_cast<int>(kFirstFrameLine.size()),
                 kFirstFrameLine.data(), usage.ru_maxrss);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow();
    self = std::filesystem::canonical("/proc/self/exe").string();
    engine::log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (runningShare > 0) {
        bench::WriteSummaryLine("paused level CPU", pausedShare * 100, "% of a core",
                                "running level CPU", runningShare * 100, "% of a core");
        bench::WriteSummaryLine("minimised level CPU", minimisedShare * 100, "% of a core",
                                "running level CPU", runningShare * 100, "% of a core");
    }
    if (!firstFrame.gameUs.empty()) {
        bench::WriteSummaryLine("launch to first frame", firstFrame.gameUs.MedianUs() / 1000, "ms",
                                "bare SDL+GL window", firstFrame.bareUs.MedianUs() / 1000, "ms");
        bench::WriteSummaryLine("resident memory at first screen", firstFrame.gameMb, "MB",
                                "bare SDL+GL window", firstFrame.bareMb, "MB");
    }
    if (!menuReady.gameUs.empty()) {
        bench::WriteSummaryLine("launch to interactive menu (--skip-intro)",
                                menuReady.gameUs.MedianUs() / 1000, "ms", "bare SDL+GL window",
                                menuReady.bareUs.MedianUs() / 1000, "ms");
        bench::WriteSummaryLine("resident memory at the menu", menuReady.gameMb, "MB",
                                "bare SDL+GL window", menuReady.bareMb, "MB");
    }
    return 0;
}
