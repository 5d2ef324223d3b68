/*
 * Saves a clip as a WAV file and loads it back, then feeds the audio system a missing and a broken
 * file to see that each is refused with one log line naming it. Files go to the temp directory
 * under a name with the process id, and the tests remove them.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"

namespace engine::audio {
namespace {

std::filesystem::path TempPath(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("wav_file_test_") + std::to_string(::getpid()) + "_" + name);
}

TEST(WavFile, SavedStereoLoadsBackUnchanged) {
    PcmData pcm;
    pcm.sample_rate_hz = 22050;
    pcm.channels = 2;
    // Runs from -30000 to 30939, covering both signs without leaving int16_t.
    for (int i = 0; i < 1000; ++i) pcm.samples.push_back(int16_t(i * 61 - 30000));
    const auto path = TempPath("stereo.wav");
    ASSERT_TRUE(SaveWav(path, pcm));
    const PcmData back = LoadWav(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back.sample_rate_hz, 22050);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.samples, pcm.samples);
}

TEST(WavFile, MissingOrBrokenFileGivesEmptyAndNamesTheFile) {
    const auto broken = TempPath("broken.wav");
    {
        std::FILE* f = std::fopen(broken.string().c_str(), "wb");
        // Starts with the right four letters, so a check of those alone would let it through.
        std::fputs("RIFF not really", f);
        std::fclose(f);
    }
    log::Capture log;
    AudioSystemDef def;
    def.open = [](const AudioDeviceDef&) { return AudioOpenResult{std::nullopt, "test"}; };
    AudioSystem audio(def);
    // Drops whatever was logged while the system started without a device, so the counts below
    // cover the two loads alone.
    log.Clear();
    for (const std::filesystem::path& path : {std::filesystem::path("content/sounds/none.wav"), broken}) {
        EXPECT_FALSE(audio.LoadClip(path));
        EXPECT_EQ(log.Count(path.string()), 1) << path;
    }
    std::filesystem::remove(broken);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine::audio
