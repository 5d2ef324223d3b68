// Input tracks: the text reads back what was written, a bad line is named by file and line, and
// input recorded from a window's events comes out of a replay as the same events in the same
// frames.

#include "engine/platform/input_track.h"

#include <gtest/gtest.h>

#include "engine/platform/input_recorder.h"
#include "engine/platform/input_track_player.h"
#include "engine/platform/window.h"

namespace engine::platform {
namespace {

using input::Key;

constexpr const char* kTrack =
    "# a drive\n"
    "parking-input-track 1\n"
    "level easy:1\n"
    "window 1280 720\n"
    "\n"
    "0 key down W\n"
    "12 key up W\n"
    "12 mouse down button HudCanvas/Gas\n"
    "20 mouse move at 0.2500 0.7500\n"
    "31 mouse up at 0.2500 0.7500\n";

TEST(InputTrackText, ReadsWhatItWrites) {
    const InputTrack track = ParseInputTrack(kTrack, "drive.track");
    EXPECT_EQ(track.level, "easy:1");
    EXPECT_EQ(track.window_px, glm::ivec2(1280, 720));
    ASSERT_EQ(track.events.size(), 5u);
    EXPECT_EQ(track.events[1].frame, 12);
    ASSERT_TRUE(track.events[1].key);
    EXPECT_EQ(track.events[1].key->key, Key::W);
    EXPECT_FALSE(track.events[1].key->down);
    ASSERT_TRUE(track.events[2].mouse);
    EXPECT_EQ(track.events[2].mouse->button, "HudCanvas/Gas");
    EXPECT_EQ(track.events[3].mouse->phase, PointerPhase::Move);
    // An exact comparison works because 0.25 and 0.75 have exact binary forms.
    EXPECT_EQ(track.events[3].mouse->at, glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(track.events[4].line, 10) << "events remember their line for messages";

    // Comments and blank lines are not kept; everything else is, in the same words.
    const std::string written = FormatInputTrack(track);
    EXPECT_EQ(written,
              "parking-input-track 1\n"
              "level easy:1\n"
              "window 1280 720\n"
              "0 key down W\n"
              "12 key up W\n"
              "12 mouse down button HudCanvas/Gas\n"
              "20 mouse move at 0.2500 0.7500\n"
              "31 mouse up at 0.2500 0.7500\n");
}

TEST(InputTrackText, ABadLineIsNamedByFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0 key down W\n", "t.track:1: expected \"parking-input-track 1\" first"},
        {"# only a comment\n", "t.track:2: no \"parking-input-track 1\" line"},
        {"parking-input-track 2\n", "t.track:1: this game reads input track version 1"},
        {"parking-input-track 1\n5 key down W\n3 key up W\n",
         "t.track:3: frame 3 comes after frame 5"},
        {"parking-input-track 1\n5 key down Wheel\n", "t.track:2: key: no key is named \"Wheel\""},
        {"parking-input-track 1\n5 key press W\n",
         "t.track:2: expected down or up, found \"press\""},
        {"parking-input-track 1\n-1 key down W\n", "t.track:2: expected a frame number"},
        {"parking-input-track 1\n5 mouse down at 1.5 0.5\n",
         "t.track:2: mouse: at 1.5 0.5 is outside"},
        {"parking-input-track 1\n5 mouse down Gas\n",
         "t.track:2: mouse: expected \"button <path>\""},
        {"parking-input-track 1\n5 touch down at 0 0\n", "t.track:2: expected key or mouse"},
        {"parking-input-track 1\n5 key down W\nlevel easy:0\n",
         "t.track:3: level comes after the first event"},
        {"parking-input-track 1\nwindow 1280\n",
         "t.track:2: window: expected a width and a height"},
    };
    for (const Case& c : cases) {
        try {
            ParseInputTrack(c.text, "t.track");
            // Reached only if the parser accepted the text, which is a failure for all of these
            // cases.
            ADD_FAILURE() << "read without an error: " << c.text;
        } catch (const InputTrackError& e) {
            // rfind with position 0 can match only at the start, so this is a prefix test: the
            // message may go on after the expected words.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u)
                << "got: " << e.what() << "\nwanted: " << c.message;
        }
    }
}

// A window with nothing behind it: what is sent comes back at the next poll.
std::unique_ptr<Window> Headless() {
    // The size has to match the divisor in Mouse. It keeps the numbers simple: pixel (500, 250) is
    // (0.5, 0.5).
    WindowDef def;
    def.headless = true;
    def.size_px = {1000, 500};
    return Window::Create(def);
}

// A move carries button 0, as no button changes with it; presses and releases carry the given one.
PointerEvent Mouse(PointerPhase phase, glm::vec2 px, int button = 1) {
    return {phase, 0, phase == PointerPhase::Move ? 0 : button, px, px / glm::vec2(1000, 500)};
}

// The GAS button: right of x = 900, centred at (950, 400).
std::string ButtonAt(glm::vec2 px) {
    // The recorder uses this to turn a position into a button name, and ButtonCentre lets the
    // player turn the name back into a position. Only x is tested, and 900 itself is still
    // outside.
    return px.x > 900 ? "HudCanvas/Gas" : "";
}
// nullopt stands for a button that is not on screen, which the player has to report.
std::optional<glm::vec2> ButtonCentre(std::string_view path) {
    if (path == "HudCanvas/Gas") return glm::vec2(950, 400);
    return std::nullopt;
}

TEST(InputTrackRecording, AReplayDeliversWhatWasRecordedInTheSameFrames) {
    // Frame by frame, what a window delivered while a player drove.
    const KeyEvent wDown{Key::W, Key::W, true, false, 26};
    KeyEvent wRepeat = wDown;
    wRepeat.repeat = true;
    const KeyEvent wUp{Key::W, Key::W, false, false, 26};
    // The outer index is the frame number, and the inner list holds that frame's events in order.
    const std::vector<std::vector<Event>> delivered = {
        {wDown},
        {wRepeat, Mouse(PointerPhase::Move, {100, 100})},  // a repeat; a move with nothing held
        {Mouse(PointerPhase::Down, {930, 420})},           // on GAS
        {Mouse(PointerPhase::Move, {940, 410})},           // still on it
        {Mouse(PointerPhase::Move, {500, 250}), wUp},      // off it
        {Mouse(PointerPhase::Move, {960, 400})},           // back on
        {Mouse(PointerPhase::Down, {10, 10}, 3)},          // the right button presses nothing
        {Mouse(PointerPhase::Up, {955, 405})},
    };
    InputRecorder recorder(ButtonAt);
    for (size_t frame = 0; frame < delivered.size(); ++frame)
        recorder.Record(static_cast<int64_t>(frame), delivered[frame]);
    const std::string text = FormatInputTrack(recorder.track());
    // Frames 1, 3 and 6 leave no line: a key repeat and a move with nothing held, a move that
    // stays on the same button, and a right press. Off the button, pixel (500, 250) is written as
    // 0.5 0.5; coming back onto it in frame 5 names the button again.
    EXPECT_EQ(text,
              "parking-input-track 1\n"
              "0 key down W\n"
              "2 mouse down button HudCanvas/Gas\n"
              "4 mouse move at 0.5000 0.5000\n"
              "4 key up W\n"
              "5 mouse move button HudCanvas/Gas\n"
              "7 mouse up button HudCanvas/Gas\n");

    // Played back into a window, frame by frame: the same keys and presses arrive, a press on the
    // button at its centre.
    auto window = Headless();
    InputTrackPlayer player(ParseInputTrack(text, "drive.track"), *window, ButtonCentre);
    std::vector<std::vector<Event>> replayed;
    for (int64_t frame = 0; frame < 8; ++frame) {
        // The order matters: BeforeFrame puts the frame's events into the window, and PollEvents
        // then takes them out. Swapped, each event would land one frame late.
        player.BeforeFrame(frame);
        // A list is added even for a frame without events, so that the index in replayed stays the
        // frame number.
        replayed.emplace_back();
        window->PollEvents(replayed.back());
    }
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.problem().empty());
    // at() and std::get throw on a missing event or one of another type, so a wrong replay fails
    // the test here instead of reading something else.
    auto key = [&](size_t frame, size_t i) { return std::get<KeyEvent>(replayed[frame].at(i)); };
    auto mouse = [&](size_t frame, size_t i) {
        return std::get<PointerEvent>(replayed[frame].at(i));
    };
    EXPECT_EQ(key(0, 0).key, Key::W);
    EXPECT_TRUE(key(0, 0).down);
    EXPECT_TRUE(replayed[1].empty());
    EXPECT_EQ(mouse(2, 0).phase, PointerPhase::Down);
    EXPECT_EQ(mouse(2, 0).button, 1);
    // The press was recorded at (930, 420) but is replayed at the button's centre, because the
    // track kept the name and not the pixel.
    EXPECT_EQ(mouse(2, 0).position_px, glm::vec2(950, 400));
    EXPECT_TRUE(replayed[3].empty());
    EXPECT_EQ(mouse(4, 0).position_px, glm::vec2(500, 250));
    EXPECT_EQ(mouse(4, 0).position_norm, glm::vec2(0.5f, 0.5f));
    // The key comes second in frame 4, after the move, just as it was delivered.
    EXPECT_FALSE(key(4, 1).down);
    EXPECT_EQ(mouse(5, 0).position_px, glm::vec2(950, 400));
    EXPECT_TRUE(replayed[6].empty());
    EXPECT_EQ(mouse(7, 0).phase, PointerPhase::Up);
}

TEST(InputTrackRecording, APressOnAButtonNotOnScreenIsNamedAndItsReleaseStillArrives) {
    auto window = Headless();
    InputTrackPlayer player(ParseInputTrack("parking-input-track 1\n"
                                            "3 mouse down at 0.5 0.5\n"
                                            "4 mouse down button HudCanvas/Pause\n"
                                            "6 mouse up button HudCanvas/Pause\n",
                                            "pause.track"),
                            *window, ButtonCentre, "pause.track");
    std::vector<Event> events;
    // Frame 10 lies past all three events, so they are due in this one call.
    player.BeforeFrame(10);  // late frames send everything that was due
    window->PollEvents(events);
    // The message joins the track's line, 3, with the event's frame, 4.
    EXPECT_EQ(player.problem(), "pause.track:3: frame 4: no button HudCanvas/Pause on screen");
    // The press on the unknown button is dropped; the first press and the release remain.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<PointerEvent>(events[1]).phase, PointerPhase::Up);
    // The release names the same unknown button, so it falls back to the last mouse position: 0.5
    // * 1000 and 0.5 * 500.
    EXPECT_EQ(std::get<PointerEvent>(events[1]).position_px, glm::vec2(500, 250))
        << "released where the mouse was";
}

}  // namespace
}  // namespace engine::platform
