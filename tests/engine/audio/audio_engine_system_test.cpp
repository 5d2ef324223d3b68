/*
 * Steps a whole engine frame by frame and checks that its audio system pauses while the scene is
 * frozen or the application is paused, and resumes after each.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

using namespace engine;
using namespace engine::audio;

namespace {

TEST(AudioEngineSystem, TheGameIsSilentInTheBackgroundAndUnderAFrozenScene) {
    Engine engine;
    AudioSystemDef def;
    // Opening fails on purpose, so the test needs no sound hardware; the pause state is kept
    // without a device.
    def.open = [](const AudioDeviceDef&) { return AudioOpenResult{std::nullopt, "test"}; };
    auto& audio = engine.AddSystem(std::make_unique<AudioEngineSystem>(def));
    engine.Frame(0.02);
    EXPECT_FALSE(audio.audio().Paused());

    // Each change is followed by a frame before the state is read.
    engine.FreezeScene();
    engine.Frame(0.02);
    EXPECT_TRUE(audio.audio().Paused());
    engine.ThawScene();
    engine.Frame(0.02);
    EXPECT_FALSE(audio.audio().Paused());

    engine.NotifyApplicationPause(true);
    engine.Frame(0.02);
    EXPECT_TRUE(audio.audio().Paused());
    engine.NotifyApplicationPause(false);
    engine.Frame(0.02);
    EXPECT_FALSE(audio.audio().Paused());
}

}  // namespace
