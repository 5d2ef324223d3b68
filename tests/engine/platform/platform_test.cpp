/*
 * Drives a Platform through its public calls and checks the results, first on quality presets
 * alone, then on headless platforms, and last on a real hidden GL window where one can be had. The
 * headless tests inject events into the window and read them back from PollEvents, which is also
 * the step that applies a resize. The size drawn at comes from the window size, the quality level
 * and an optional chosen resolution, so the order in which a test sets these matters. Each test
 * builds its own Platform, and no state is meant to pass between them.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "examples/support/demo_lot.h"

namespace engine::platform {
namespace {

// The expected sizes further down are worked out from this 1000x500 window, so changing it means
// recomputing them, such as the 500x250 at level 0.
PlatformDef Headless() {
    PlatformDef def;
    def.window.headless = true;
    def.window.size_px = {1000, 500};
    return def;
}

TEST(QualityPresets, LevelsGetLighterTowardsZero) {
    // Stops one short of kMaxQuality because each pass also looks at level + 1.
    for (int level = kMinQuality; level < kMaxQuality; ++level) {
        const QualityPreset lower = QualityPresetFor(level);
        const QualityPreset higher = QualityPresetFor(level + 1);
        EXPECT_LE(lower.render_scale, higher.render_scale) << level;
        EXPECT_LE(lower.effects_density, higher.effects_density) << level;
        EXPECT_LE(lower.msaa_samples, higher.msaa_samples) << level;
        // For bools, "less or equal" means shadows may come on as the level rises but may not go
        // off again.
        EXPECT_LE(lower.shadows, higher.shadows) << level;
    }
    EXPECT_FALSE(QualityPresetFor(0).shadows);
    // Levels outside the range take the nearest end: -5 acts as 0, and 9 as 3.
    EXPECT_EQ(QualityPresetFor(-5).render_scale, QualityPresetFor(0).render_scale) << "clamped";
    EXPECT_EQ(QualityPresetFor(9).msaa_samples, QualityPresetFor(3).msaa_samples);
    // Half of 1281x721 is 640.5x360.5, and the result must be whole pixels: 640x360.
    EXPECT_EQ(ScaledResolution({1281, 721}, 0.5f), glm::ivec2(640, 360));
    // Half of 10 would be 5, but a side never drops below 16 here.
    EXPECT_EQ(ScaledResolution({10, 10}, 0.5f), glm::ivec2(16, 16));
}

TEST(HeadlessPlatform, RunsWithoutADisplay) {
    Platform platform(Headless());
    EXPECT_TRUE(platform.IsHeadless());
    EXPECT_TRUE(platform.GetRenderer().IsNull());
    EXPECT_GT(platform.SystemMemoryMb(), 0);
    EXPECT_EQ(platform.DisplaySize(), glm::ivec2(1000, 500));

    // The frame loop runs as it would with a window.
    demo::DemoLot lot(platform.GetRenderer(), {});
    // One frame and one event list serve all passes, so Fill must cope with a frame that was
    // already filled.
    render::FrameDesc frame;
    std::vector<Event> events;
    for (int i = 0; i < 3; ++i) {
        events.clear();
        platform.PollEvents(events);
        lot.Fill(frame, static_cast<float>(i) / 60.0f);
        platform.GetRenderer().Render(frame);
        platform.Present();
    }
    // The list is cleared on each pass, so this speaks for the last poll only.
    EXPECT_TRUE(events.empty());
    // The null renderer has no picture to save, so the call must report failure.
    EXPECT_FALSE(platform.SaveScreenshot(std::filesystem::temp_directory_path() / "never_written.png"));
}

TEST(HeadlessPlatform, InjectedEventsArriveAtTheNextPoll) {
    Platform platform(Headless());
    platform.GetWindow().InjectEvent(AppEvent{AppEventKind::LowMemory});
    platform.GetWindow().InjectEvent(QuitEvent{});
    std::vector<Event> events;
    platform.PollEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<AppEvent>(events[0]).kind, AppEventKind::LowMemory);
    EXPECT_TRUE(std::holds_alternative<QuitEvent>(events[1]));
    // Emptied first, so that anything found afterwards can only come from the second poll.
    events.clear();
    platform.PollEvents(events);
    EXPECT_TRUE(events.empty());
}

TEST(HeadlessPlatform, QualityAndResolutionReachTheRenderer) {
    Platform platform(Headless());
    EXPECT_EQ(platform.RenderResolution(), glm::ivec2(1000, 500)) << "level 2 draws at window size";
    platform.SetQualityLevel(0);
    EXPECT_EQ(platform.QualityLevel(), 0);
    // Level 0 draws at half size: 1000x500 becomes 500x250.
    EXPECT_EQ(platform.RenderResolution(), glm::ivec2(500, 250));
    EXPECT_FALSE(platform.GetRenderer().Quality().shadows);
    EXPECT_FLOAT_EQ(platform.GetRenderer().Quality().particle_density, QualityPresetFor(0).effects_density);
    // An explicit size takes precedence over the level's scale, and the change to level 3 below
    // must not disturb it.
    platform.SetRenderResolution({320, 200});
    EXPECT_EQ(platform.RenderResolution(), glm::ivec2(320, 200));
    platform.SetQualityLevel(3);
    EXPECT_EQ(platform.RenderResolution(), glm::ivec2(320, 200)) << "a chosen resolution stays";
    // {0, 0} drops the chosen size and hands control back to the quality level, by now 3, which
    // draws at the full 1000x500.
    platform.SetRenderResolution({0, 0});
    EXPECT_EQ(platform.RenderResolution(), glm::ivec2(1000, 500));
    EXPECT_FALSE(platform.IsFullscreen());
    platform.SetFullscreen(true);
    EXPECT_TRUE(platform.IsFullscreen());
}

TEST(HeadlessPlatform, AChosenResolutionKeepsItsShareOfTheWindowThroughResizes) {
    Platform platform(Headless());  // 1000x500
    // 950/1000 and 475/500 are both 0.95, and it is this share, not the pixel count, that has to
    // survive.
    platform.SetRenderResolution({950, 475});
    std::vector<Event> events;
    // 0.95 of 2000x1000 is 1900x950. The second window has another shape, so each axis is scaled
    // by itself: 640 gives 608 and 480 gives 456.
    const std::pair<glm::ivec2, glm::ivec2> resizes[] = {{{2000, 1000}, {1900, 950}}, {{640, 480}, {608, 456}}};
    for (const auto& [window, drawn] : resizes) {
        platform.GetWindow().InjectEvent(WindowResizedEvent{window});
        // The injected resize takes effect during the poll, so sizes are read only after it.
        platform.PollEvents(events);
        EXPECT_EQ(platform.WindowSize(), window);
        EXPECT_EQ(platform.RenderResolution(), drawn);
    }
    platform.SetRenderResolution({0, 0});
    EXPECT_EQ(platform.RenderResolution(), glm::ivec2(640, 480)) << "back to the window (level 2)";
}

TEST(WindowedPlatform, DrawsAndWritesAScreenshot) {
    // The test runner selects SDL's dummy driver; drawing needs the real one under Xvfb.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0 && std::getenv("DISPLAY") != nullptr) {
        // SDL picks its video driver when video starts, so the hint must be set before the
        // Platform is built. Override priority is needed because the environment variable would
        // otherwise win over the hint.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    }
    PlatformDef def;
    def.window.hidden = true;
    def.window.vsync = false;
    def.window.size_px = {320, 180};
    Platform platform(def);
    // The def didn't ask for headless, so being headless here means no GL window could be made.
    if (platform.IsHeadless()) {
        GTEST_SKIP() << "no display for a GL window (run under xvfb-run)";
    }
    EXPECT_FALSE(platform.GetRenderer().IsNull());
    demo::DemoLotDef lotDef;
    lotDef.look.lamps_on = true;  // spot lights on the lot
    demo::DemoLot lot(platform.GetRenderer(), lotDef);
    render::FrameDesc frame;
    lot.Fill(frame, 0.0f);
    lot.AddHud(frame.ui, platform.RenderResolution(), 0.0f);
    platform.GetRenderer().Render(frame);
    platform.Present();
    const auto path = std::filesystem::temp_directory_path() / "platform_test_shot.png";
    // A picture left by an earlier run would otherwise let the size checks pass on old data.
    std::filesystem::remove(path);
    ASSERT_TRUE(platform.SaveScreenshot(path));
    const render::Image shot = render::LoadImageFile(path);
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 180);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine::platform
