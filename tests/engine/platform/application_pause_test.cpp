/*
 * Checks when focus and background events pause the application, first on ApplicationPause alone
 * and then through a running Engine. The first tests feed event kinds straight in and read the
 * state or the reported change. The later ones inject events into a headless window, and
 * PlatformSystem carries them to the engine during Frame, so nothing shows before the next Frame
 * call.
 */
#include "engine/platform/application_pause.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"

namespace engine::platform {
namespace {

using K = AppEventKind;

// Two conditions pause: being in the background, and having lost a focus that was once gained.
// Either is enough, so a restore without focus stays paused. A window that never had focus is not
// paused by a FocusLost.
TEST(ApplicationPause, FollowsBackgroundAndTheFocusTheWindowHad) {
    struct Case {
        const char* name;
        std::vector<K> events;
        bool paused;
    };
    const Case cases[] = {
        {"nothing happened", {}, false},
        {"minimised", {K::Background, K::Paused}, true},
        {"minimised and restored", {K::Background, K::Paused, K::Foreground, K::Resumed}, false},
        {"focus lost after it had focus", {K::FocusGained, K::FocusLost}, true},
        {"focus lost that it never had", {K::FocusLost}, false},
        {"focus back", {K::FocusGained, K::FocusLost, K::FocusGained}, false},
        {"restored but still out of focus",
         {K::FocusGained, K::FocusLost, K::Background, K::Foreground},
         true},
        {"low memory alone", {K::LowMemory}, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh object, since the focus history decides the result.
        ApplicationPause pause;
        for (K kind : c.events) pause.Feed(kind);
        EXPECT_EQ(pause.paused(), c.paused) << c.name;
    }
}

// Feed returns a value only when the paused state flips, and nullopt otherwise. Losing focus while
// already in the background is therefore silent, and so is the return to the foreground, because
// the lost focus still holds the pause.
TEST(ApplicationPause, ReportsOnlyChanges) {
    ApplicationPause pause;
    EXPECT_EQ(pause.Feed(K::FocusGained), std::nullopt);
    EXPECT_EQ(pause.Feed(K::Background), std::optional<bool>(true));
    EXPECT_EQ(pause.Feed(K::Paused), std::nullopt);  // the same minimise, told twice
    EXPECT_EQ(pause.Feed(K::FocusLost), std::nullopt);
    EXPECT_EQ(pause.Feed(K::Foreground), std::nullopt);  // still out of focus
    EXPECT_EQ(pause.Feed(K::FocusGained), std::optional<bool>(false));
}

// Counts updates to show which frames really ran, and keeps the notices in order to show that each
// change is told once.
class PauseCounter : public Component {
  public:
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
    int updates = 0;
    std::vector<bool> notices;
};

TEST(ApplicationPause, WindowEventsPauseTheEngine) {
    PlatformDef def;
    def.window.headless = true;
    Platform platform(def);
    input::InputState input;
    Engine engine;
    engine.AddSystem(std::make_unique<PlatformSystem>(platform, input, nullptr));
    PauseCounter* counter = nullptr;
    engine.AddSceneToBuild(
        "Main", [&](Scene& s) { counter = &s.CreateObject("c").AddComponent<PauseCounter>(); });
    // Loading runs the build callback, which sets counter; it is null until then.
    engine.LoadSceneNow("Main");
    engine.Frame(0.02);

    platform.GetWindow().InjectEvent(AppEvent{K::FocusGained});
    platform.GetWindow().InjectEvent(AppEvent{K::FocusLost});
    // The count stays at the 1 from the frame before the events, so even the first of these three
    // frames is paused before components update.
    for (int i = 0; i < 3; ++i) engine.Frame(0.02);
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_EQ(counter->updates, 1);

    platform.GetWindow().InjectEvent(AppEvent{K::FocusGained});
    engine.Frame(0.02);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_EQ(counter->updates, 2);
    // Three paused frames still give a single true, and the regained focus a single false.
    EXPECT_EQ(counter->notices, (std::vector<bool>{true, false}));
}

TEST(ApplicationPause, AReplaysFocusChangesNeitherPauseNorLetGoOfKeys) {
    PlatformDef def;
    def.window.headless = true;
    Platform platform(def);
    input::InputState input;
    Engine engine;
    auto& system = engine.AddSystem(std::make_unique<PlatformSystem>(platform, input, nullptr));
    system.SetFocusIgnored(true);
    // W goes down first, so that a key is held when the focus loss arrives.
    platform.GetWindow().InjectEvent(KeyEvent{input::Key::W, input::Key::W, true, false, 26});
    platform.GetWindow().InjectEvent(AppEvent{K::FocusGained});
    engine.Frame(0.02);
    platform.GetWindow().InjectEvent(AppEvent{K::FocusLost});
    engine.Frame(0.02);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_TRUE(input.KeyHeld(input::Key::W)) << "the track's key is still down";

    // Ignoring focus does not cover the background, which is a pause condition of its own.
    platform.GetWindow().InjectEvent(AppEvent{K::Background});
    engine.Frame(0.02);
    EXPECT_TRUE(engine.applicationPaused()) << "going to the background still pauses";
}

}  // namespace
}  // namespace engine::platform
