/*
 * Checks how the game lowers its picture size when frames are slow or memory is short, and also
 * the quality level by memory and the links a device opens. The adjuster tests make their own
 * time: RunAt feeds the engine frames of a fixed length, and the device's list of resolution
 * requests shows what was asked for and in what order. The fixture's own 1280x720 is the first
 * entry in that list, so a count of 1 means that no step was taken.
 */
#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "game/performance/low_memory.h"
#include "game/performance/quality_setting.h"
#include "game/performance/quality_settings_adjuster_script.h"

using namespace game;

namespace {

class AdjusterTest : public ::testing::Test {
protected:
    AdjusterTest() {
        // Steps are 5 % of this size, 64x36, so each expected size is a whole number of pixels.
        engine::DeviceOf(engine).SetResolution(1280, 720, false);
        engine.AddSceneToBuild("GamePlay", [this](engine::Scene& s) {
            adjuster = &s.CreateObject("quality").AddComponent<QualitySettingsAdjusterScript>();
        });
        engine.LoadSceneNow("GamePlay");
    }
    // Runs `seconds` of frames at `fps`.
    void RunAt(double fps, double seconds) {
        // Rounded, because the product can fall just below a whole number and a plain cast would
        // then lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * fps));
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / fps);
    }
    std::vector<engine::Resolution> Requests() { return engine::DeviceOf(engine).resolutionRequests(); }

    engine::Engine engine;
    QualitySettingsAdjusterScript* adjuster = nullptr;
};

TEST_F(AdjusterTest, SetsTheGameWidePhysicsStep) {
    engine.Frame(0.01);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.0334f);
}

TEST_F(AdjusterTest, FourStepsAtFourFramesPerSecondThenNoFifth) {
    RunAt(4, 5);
    ASSERT_EQ(Requests().size(), 2u);  // the set-up request plus the first step
    EXPECT_EQ(Requests().back(), (engine::Resolution{1216, 684}));
    // These fifteen slow seconds bring the other three steps, one for each five. The 30 after them
    // add none, because four steps of 5 % end at 80 %, 1024x576.
    RunAt(4, 15);
    RunAt(4, 30);
    const std::vector<engine::Resolution> expected = {
        {1280, 720}, {1216, 684}, {1152, 648}, {1088, 612}, {1024, 576}};
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(adjuster->stepsApplied(), 4);
    EXPECT_FALSE(engine::DeviceOf(engine).fullScreen());  // steps ask with the full-screen flag off
}

// Every gameplay scene brings a new adjuster: it steps from the screen again, not from the size an
// earlier scene lowered the picture to, so 80 % of the screen stays the floor.
TEST_F(AdjusterTest, ANewSceneStepsFromTheScreenNotFromTheLoweredSize) {
    RunAt(4, 20);
    ASSERT_EQ(Requests().back(), (engine::Resolution{1024, 576}));
    // If a new adjuster stepped from the lowered 1024x576, its first request would be about
    // 973x547 instead of 1216x684.
    for (int scene = 0; scene < 3; ++scene) {
        engine.LoadSceneNow("GamePlay");
        RunAt(4, 5);
        EXPECT_EQ(Requests().back(), (engine::Resolution{1216, 684})) << scene;
        RunAt(4, 15);
        EXPECT_EQ(Requests().back(), (engine::Resolution{1024, 576})) << scene;
    }
}

TEST_F(AdjusterTest, StepsFollowTheWindowAndNeverRaiseWhatTheQualityLevelChose) {
    engine::Device& device = engine::DeviceOf(engine);
    device.SetScreenSize({1920, 1080});  // the window grew after the scene began
    RunAt(4, 5);
    // 95 % of 1920x1080: the step uses the screen size of the moment, not the one the scene began
    // with.
    EXPECT_EQ(Requests().back(), (engine::Resolution{1824, 1026}));

    device.SetScreenSize({1280, 720});
    device.SetQualityRenderScale(0.5f);  // a small-memory device draws at half the window
    engine.LoadSceneNow("GamePlay");
    RunAt(4, 5);
    EXPECT_EQ(Requests().back(), (engine::Resolution{608, 342})) << "95 % of the 640x360 it drew at";
}

TEST_F(AdjusterTest, ExactlyFiveFramesPerSecondIsNotSlow) {
    RunAt(5, 30);
    // Thirty seconds would bring four steps if 5 frames per second counted as slow, so the limit
    // itself lies on the good side.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_FLOAT_EQ(adjuster->currentFrameRate, 5.0f);
}

TEST_F(AdjusterTest, SlowSpellsAddUpAndPausedTimeNeverCounts) {
    RunAt(4, 3);
    RunAt(60, 2);  // recovered: the 3 slow seconds are kept
    engine.time().SetTimeScale(0);
    RunAt(2, 20);  // paused and slow: dt is 0, nothing advances
    EXPECT_EQ(Requests().size(), 1u);
    engine.time().SetTimeScale(1);
    // 3 + 3 slow seconds pass the five that bring a step; without the 3 kept from before, these
    // would be too few.
    RunAt(4, 3);
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(AdjusterTest, ResolutionKeysAreOnlyUsedWhenPresent) {
    // With none of the keys stored, both calls must ask for nothing, so the count stays at the
    // set-up request.
    adjuster->UseOptimalResolution();
    adjuster->UseOriginalResolution();
    EXPECT_EQ(Requests().size(), 1u);
    engine.prefs().SetInt("GotOriginals", 1);
    engine.prefs().SetInt("OriginalResolutionWidth", 1920);
    engine.prefs().SetInt("OriginalResolutionHeight", 1080);
    engine.prefs().SetInt("ScreenResolutionWidth", 800);
    RunAt(4, 10);
    EXPECT_EQ(adjuster->stepsApplied(), 2);
    // Goes back to the stored 1920x1080, removes the lowered width and sets the count of steps
    // from 2 to 0.
    adjuster->QualityChange();
    EXPECT_EQ(Requests().back(), (engine::Resolution{1920, 1080}));
    EXPECT_FALSE(engine.prefs().HasKey("ScreenResolutionWidth"));
    EXPECT_EQ(adjuster->stepsApplied(), 0);
}

TEST(QualitySettingTest, LevelFollowsMemory) {
    // Each limit is tried on both sides: 1024, 2048 and 3072 MB still belong to the lower level,
    // and one more megabyte moves up.
    const std::pair<int, int> cases[] = {{512, 0}, {1024, 0}, {1025, 1}, {2048, 1}, {2049, 2}, {3072, 2}, {3073, 3}};
    for (auto [mb, level] : cases) EXPECT_EQ(QualitySetting::LevelForMemory(mb), level) << mb;
}

// The parameter pairs the device's memory in MB with the size expected after two warnings.
class LowMemoryTest : public ::testing::TestWithParam<std::pair<int, engine::Resolution>> {};

TEST_P(LowMemoryTest, ShrinksTwiceOnSmallDevicesOnly) {
    const auto [memoryMB, afterTwo] = GetParam();
    engine::Engine engine;
    engine::Device& device = engine::DeviceOf(engine);
    device.SetSystemMemoryMB(memoryMB);
    device.SetResolution(1280, 720, false);
    engine.AddSceneToBuild("S", [](engine::Scene& s) { s.CreateObject("lowmem").AddComponent<LowMemory>(); });
    engine.LoadSceneNow("S");
    engine.Frame(0.02);
    device.NotifyLowMemory();
    device.NotifyLowMemory();
    EXPECT_EQ(device.currentResolution(), afterTwo);
}

// The first result fits 85 % at each warning with fractions dropped: 1280 to 1088 to 924, and 720
// to 612 to 520. One megabyte more and the size stays.
INSTANTIATE_TEST_SUITE_P(Memory, LowMemoryTest,
                         ::testing::Values(std::pair{1024, engine::Resolution{924, 520}},  // ~72 %, floored twice
                                           std::pair{1025, engine::Resolution{1280, 720}}));

TEST(DeviceTest, OnlyWebAndStoreLinksOpen) {
    engine::Device device;
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org", true},
        {"market://details?id=com.example.parking", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false}, {"https://", false}, {"", false}};
    for (auto [url, ok] : cases) EXPECT_EQ(device.OpenUrl(url), ok) << url;
}

}  // namespace
