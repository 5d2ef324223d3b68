// Play tests: one level of every list driven by a recorded input track (tests/tracks/), its key
// presses and mouse clicks sent through the game's own input path, no autopilot. Each must finish
// its level: the complete dialog shows and the next level is open in the saved progress. Each
// also runs in a real window under the virtual display, through SDL's event queue, and must take
// the same number of frames as headless: the same drive. Every replay records its own input as
// the window delivered it, which must be the track again.
//
// The tracks are recordings played open-loop: when a level's layout or the car's handling changes,
// a track may miss. Make them again with scripts/record-tracks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/json/record_json.h"
#include "engine/platform/input_track.h"
#include "engine/prefs/prefs_store.h"
#include "game/progress/game_data_handler.h"
#include "game/tools/play_request.h"
#include "tests/app/open_level_support.h"
#include "tests/app/parking_process_support.h"

namespace {

const std::string kTracks = PARKING_TRACKS_DIR;

struct Replay {
    ProcessEnd end;
    bool nextLevelOpen = false;
    long frames = -1;  // as the game reports them
    engine::platform::InputTrack played;    // the track
    engine::platform::InputTrack recorded;  // the replay's input as its window delivered it
};

constexpr const char* kRemake =
    "\nThe tracks are recordings played open-loop: after a change to this level or to the car's "
    "handling, make them again with scripts/record-tracks.";

// The replay's own input, recorded as the window delivered it, is the track it played: the same
// keys and presses in the same frames, at the same places within `tolerance` (a fraction of the
// window; a window delivers whole pixels).
void ExpectSameInput(const Replay& r, float tolerance, const std::string& track) {
    const auto& want = r.played.events;
    const auto& got = r.recorded.events;
    ASSERT_EQ(got.size(), want.size()) << track << ": events recorded during the replay";
    for (size_t i = 0; i < want.size(); ++i) {
        const std::string where = track + ".track:" + std::to_string(want[i].line);
        EXPECT_EQ(got[i].frame, want[i].frame) << where;
        ASSERT_EQ(bool(got[i].key), bool(want[i].key)) << where;
        if (want[i].key) {
            EXPECT_EQ(got[i].key->key, want[i].key->key) << where;
            EXPECT_EQ(got[i].key->down, want[i].key->down) << where;
            continue;
        }
        EXPECT_EQ(got[i].mouse->phase, want[i].mouse->phase) << where;
        EXPECT_EQ(got[i].mouse->button, want[i].mouse->button) << where;
        EXPECT_NEAR(got[i].mouse->at.x, want[i].mouse->at.x, tolerance) << where;
        EXPECT_NEAR(got[i].mouse->at.y, want[i].mouse->at.y, tolerance) << where;
    }
}

bool NextLevelOpen(const game::GameData& stored, const game::PlayRequest& level) {
    const auto& d = stored.data;
    const size_t i = static_cast<size_t>(level.index + 1);
    switch (level.list) {
        case game::LevelListKind::Easy:
            return !d.levelModel.at(i).locked;
        case game::LevelListKind::Medium:
            return !d.mediumLevelModel.at(i).locked;
        case game::LevelListKind::Hard:
            return !d.hardLevelModel.at(i).locked;
        case game::LevelListKind::Multi:
            return !d.multiLevelModel.at(i).locked;
        case game::LevelListKind::Tricky:
            return !d.trickyLevelModel.at(i).locked;
    }
    return false;
}

Replay Play(const std::string& track, const std::string& level, bool window) {
    const TestFolder folder("parking_replay_" + track + (window ? "_window" : ""));
    const auto data = folder / "data";
    const std::string file = kTracks + "/" + track + ".track";
    const auto recording = folder / "again.track";
    std::vector<std::string> args{"--data-dir", data.string(),    "--input-track",
                                  file,         "--record-input", recording.string()};
    if (window)
        args.insert(args.end(), {"--max-fps", "0", "--window-size", "320x180"});  // flat out
    else
        args.push_back("--headless");
    OpenLevelInStore(data, *game::ParsePlayRequest(level, nullptr));
    Replay r;
    r.end = RunParking(args, folder.path());
    r.played = engine::platform::ReadInputTrack(file);
    if (std::filesystem::exists(recording))
        r.recorded = engine::platform::ReadInputTrack(recording);
    std::smatch m;
    if (std::regex_search(r.end.out, m, std::regex(R"(: (\d+) frames run)")))
        r.frames = std::stol(m[1]);
    const auto request = game::ParsePlayRequest(level, nullptr);
    auto store = engine::PrefsStore::Open(data / "prefs.sqlite");
    const std::string state = store->GetString(game::kGameStateKey);
    if (request && !state.empty())
        r.nextLevelOpen = NextLevelOpen(engine::json::FromJson<game::GameData>(state), *request);
    return r;
}

struct TrackCase {
    const char* track;
    const char* level;
};
void PrintTo(const TrackCase& c, std::ostream* out) {
    *out << c.track;
}

// One level of each list, each a drive the key presses keep to reliably (see
// scripts/record-tracks for how each was made).
constexpr TrackCase kTrackCases[] = {
    {"easy_1", "easy:1"},   {"medium_0", "medium:0"}, {"hard_0", "hard:0"},
    {"multi_0", "multi:0"}, {"tricky_0", "tricky:0"},
};

TEST(InputTrackReplay, EveryListsTrackCompletesItsLevelHeadless) {
    for (const TrackCase& c : kTrackCases) {
        const Replay r = Play(c.track, c.level, false);
        EXPECT_EQ(r.end.exitCode, 0) << c.track << "\n" << r.end.out << r.end.err << kRemake;
        EXPECT_NE(r.end.out.find("level " + std::string(c.level) + " started"), std::string::npos)
            << c.track << ": the track names its level\n"
            << r.end.out;
        EXPECT_NE(r.end.out.find("complete with"), std::string::npos)
            << c.track << ": no complete dialog\n"
            << r.end.out;
        EXPECT_TRUE(r.nextLevelOpen) << c.track << ": the next level is still locked";
        EXPECT_GT(r.frames, 0) << c.track;
        ExpectSameInput(r, 1e-4f, c.track);
    }
}

// Each track in its own test, so they run side by side. The window is small to keep software GL
// quick, and smaller than the one the tracks were recorded in: presses find their buttons by name
// and places are fractions of the window, so the drive is the same.
class InputTrackInAWindow : public ::testing::TestWithParam<TrackCase> {};

TEST_P(InputTrackInAWindow, CompletesItsLevelThroughSdlEventsFrameForFrameAsHeadless) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    // The child inherits these: a real X window on the test's display, no sound device.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Software GL on one thread: five replays side by side leave the machine to the other tests.
    setenv("LP_NUM_THREADS", "1", 1);
    const TrackCase c = GetParam();
    const Replay window = Play(c.track, c.level, true);
    ASSERT_EQ(window.end.exitCode, 0) << window.end.out << window.end.err << kRemake;
    EXPECT_NE(window.end.out.find("complete with"), std::string::npos) << window.end.out;
    EXPECT_TRUE(window.nextLevelOpen);
    const Replay headless = Play(c.track, c.level, false);
    EXPECT_EQ(window.frames, headless.frames) << "a window replay drives differently from headless";
    ExpectSameInput(window, 1.5f / 180, c.track);  // through SDL, in whole pixels of 320 x 180
}

INSTANTIATE_TEST_SUITE_P(EveryList, InputTrackInAWindow, ::testing::ValuesIn(kTrackCases),
                         [](const auto& param) { return std::string(param.param.track); });

// How the tracks are made (scripts/record-tracks): the key pilot drives by key presses and, here,
// holds the on-screen GAS with the mouse, pauses with Esc while it is held and lets go while
// paused; the recording replays to the level's end with no pilot.
TEST(InputTrackReplay, TheKeyPilotsRecordedDriveReplaysToTheLevelsEnd) {
    const TestFolder folder("parking_replay_pilot");
    const std::string track = (folder / "made.track").string();
    OpenLevelInStore(folder / "a", {game::LevelListKind::Easy, 1});
    OpenLevelInStore(folder / "b", {game::LevelListKind::Easy, 1});
    const ProcessEnd made =
        RunParking({"--headless", "--data-dir", (folder / "a").string(), "--play", "easy:1",
                    "--drive-keys", "keys,mouse-gas,pause", "--record-input", track},
                   folder.path());
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
    const engine::platform::InputTrack recorded = engine::platform::ReadInputTrack(track);
    EXPECT_EQ(recorded.level, "easy:1");
    int gasPresses = 0, escapes = 0, releasesAway = 0;
    for (const engine::platform::TrackEvent& e : recorded.events) {
        if (e.mouse && e.mouse->phase == engine::platform::PointerPhase::Down)
            gasPresses += e.mouse->button == "HudCanvas/Gas";
        if (e.mouse && e.mouse->phase == engine::platform::PointerPhase::Up)
            releasesAway += e.mouse->button.empty();  // over the pause panel
        if (e.key && e.key->down) escapes += e.key->key == engine::input::Key::Escape;
    }
    EXPECT_EQ(gasPresses, 1);
    EXPECT_EQ(escapes, 2) << "pause and resume";
    EXPECT_EQ(releasesAway, 1) << "GAS let go while paused";

    const ProcessEnd replayed =
        RunParking({"--headless", "--data-dir", (folder / "b").string(), "--input-track", track},
                   folder.path());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("complete with"), std::string::npos) << replayed.out;
}

TEST(InputTrackReplay, ATrackIsNeverReplayedWithTheAutopilot) {
    const TestFolder folder("parking_replay_autopilot");
    const ProcessEnd end = RunParking({"--headless", "--data-dir", (folder / "data").string(),
                                       "--input-track", kTracks + "/easy_1.track", "--autopilot"},
                                      folder.path());
    EXPECT_EQ(end.exitCode, 2);
    EXPECT_NE(end.err.find("goes without --autopilot"), std::string::npos) << end.err;
}

}  // namespace
