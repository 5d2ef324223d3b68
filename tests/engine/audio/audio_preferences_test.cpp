/*
 * Checks how volume and mute settings travel between the audio system and the preferences store:
 * changed through one engine, read back by a second on the same data folder, and replaced by
 * usable values when missing or out of range.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_preferences.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

using namespace engine;
using namespace engine::audio;

namespace {

AudioSystemDef Silent() {
    AudioSystemDef def;
    def.open = [](const AudioDeviceDef&) { return AudioOpenResult{std::nullopt, "test"}; };
    return def;
}

TEST(AudioPreferencesTest, SettingsSurviveARestartOfTheGame) {
    const auto dir = std::filesystem::temp_directory_path() / "audio_preferences_test";
    // Leftovers of an earlier run would otherwise be loaded as settings.
    std::filesystem::remove_all(dir);
    EngineDef def;
    def.dataDir = dir;
    {
        Engine engine(def);
        auto& audio = engine.AddSystem(std::make_unique<AudioEngineSystem>(Silent()));
        audio.ChangeSettings(engine, {0.25f, 0.75f, true});
    }  // quitting saves the store
    Engine engine(def);
    auto& audio = engine.AddSystem(std::make_unique<AudioEngineSystem>(Silent()));
    // A new system starts at the defaults; the stored values arrive only with ApplyStoredSettings.
    EXPECT_EQ(audio.audio().Settings(), (AudioSettings{1.0f, 1.0f, false}));
    audio.ApplyStoredSettings(engine);
    EXPECT_EQ(audio.audio().Settings(), (AudioSettings{0.25f, 0.75f, true}));
    std::filesystem::remove_all(dir);
}

TEST(AudioPreferencesTest, AbsentOrBrokenValuesReadAsFullVolume) {
    auto prefs = PrefsStore::OpenInMemory();
    EXPECT_EQ(LoadAudioSettings(*prefs), (AudioSettings{1.0f, 1.0f, false}));
    prefs->SetFloat(kMusicVolumeKey, 7.0f);
    prefs->SetString(kEffectsVolumeKey, "loud");  // another type reads as the default
    EXPECT_EQ(LoadAudioSettings(*prefs), (AudioSettings{1.0f, 1.0f, false}));
    // Too low a volume becomes 0, the near end of the range, and not the default of 1.
    prefs->SetFloat(kMusicVolumeKey, -1.0f);
    EXPECT_EQ(LoadAudioSettings(*prefs).music_volume, 0.0f);
}

}  // namespace
