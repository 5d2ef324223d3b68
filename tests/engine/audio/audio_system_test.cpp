/*
 * Checks AudioSystem's bookkeeping of clips, sources and playing sounds, which advances only when
 * a test calls Update, so no test waits for real time. The fixture runs the same checks with SDL's
 * dummy device and with none, as game code must see the same playing state either way. The later
 * tests look at SDL_mixer's own channels to see what is really heard, and at recipe clips, whose
 * samples are made after CreateClip returns. Those must be waited for with WaitForClips before
 * their samples are relied on.
 */
#include "engine/audio/audio_system.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/log/log.h"

namespace engine::audio {
namespace {

// A plain tone: length_s of a 440 Hz sine, mono, 8 kHz (small and exact in binary seconds).
PcmData Tone(double length_s) {
    PcmData pcm;
    pcm.sample_rate_hz = 8000;
    // Rounded, not cut off, so a product just under a whole number loses no frame: 0.25 s gives
    // 2000 frames, 0.5 s gives 4000.
    const size_t frames = size_t(std::lround(length_s * pcm.sample_rate_hz));
    for (size_t i = 0; i < frames; ++i)
        pcm.samples.push_back(int16_t(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / 8000)));
    return pcm;
}

// Tone(length_s) as a recipe that counts how often it is synthesised.
ClipRecipe ToneRecipe(double length_s, std::atomic<int>& made) {
    ClipRecipe r;
    r.name = "tone";
    r.length_s = length_s;
    r.digest = 1;
    // The counter is held by reference and is atomic, since the samples may be made on another
    // thread. It must outlive the audio system, so the tests declare it first.
    r.synthesize = [length_s, &made](std::stop_token) {
        ++made;
        return Tone(length_s);
    };
    return r;
}

// Stands in for a machine without sound; its reason text turns up in the logged warning.
AudioOpenResult NoDevice(const AudioDeviceDef&) { return {std::nullopt, "forced failure"}; }

AudioSystemDef Def(bool silent, int voices = 8) {
    // The final 0 keeps a driver that is already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a direct run needs it too
    AudioSystemDef def;
    def.device.voices = voices;
    if (silent) def.open = NoDevice;
    return def;
}

// The clock-driven behaviour must be the same with the dummy device and with none.
class AudioClock : public testing::TestWithParam<bool> {
protected:
    // The parameter true means no device. The clips come before the source, which needs the id of
    // the half-second one.
    AudioClock() : audio(Def(GetParam())) {
        half = audio.CreateClip(Tone(0.5), "half");
        quarter = audio.CreateClip(Tone(0.25), "quarter");
        src = audio.CreateSource({.clip = half});
    }
    AudioSystem audio;
    ClipId half, quarter;
    SourceId src;
};

// Steps of 0.25 and 0.125 are exact in binary, so the sum reaches exactly 0.5 and the end can be
// tested without a tolerance: playing at 0.375, over at 0.5.
TEST_P(AudioClock, IsPlayingFollowsClipLengthOnTheSteppedClock) {
    ASSERT_TRUE(half && quarter);
    EXPECT_DOUBLE_EQ(audio.ClipLength_s(half), 0.5);
    EXPECT_FALSE(audio.IsPlaying(src));
    audio.Play(src);
    EXPECT_TRUE(audio.IsPlaying(src));
    audio.Update(0.25);
    audio.Update(0.125);
    EXPECT_TRUE(audio.IsPlaying(src));
    audio.Update(0.125);  // exactly the clip's length
    EXPECT_FALSE(audio.IsPlaying(src));

    audio.Play(src);  // Play again restarts from the beginning
    audio.Update(0.375);
    audio.Play(src);
    // 0.75 s have passed since the first Play, but only 0.375 since the restart, so the
    // half-second clip is still running.
    audio.Update(0.375);
    EXPECT_TRUE(audio.IsPlaying(src));
    EXPECT_EQ(audio.VoicesPlaying(), 1);  // the restart replaced the first sound
}

TEST_P(AudioClock, LoopStaysPlayingUntilStopped) {
    audio.SetLoop(src, true);
    audio.Play(src);
    // 20 steps of 0.25 s make 5 s, ten times the clip's length.
    for (int i = 0; i < 20; ++i) audio.Update(0.25);
    EXPECT_TRUE(audio.IsPlaying(src));
    audio.Stop(src);
    EXPECT_FALSE(audio.IsPlaying(src));
    EXPECT_EQ(audio.VoicesPlaying(), 0);
}

// One-shots are counted apart from the source's main sound, so IsPlaying answers for the main
// sound alone.
TEST_P(AudioClock, OneShotOverlaysWithoutStoppingTheMainClip) {
    audio.Play(src);
    audio.PlayOneShot(src, quarter);
    audio.PlayOneShot(src, quarter, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(src));
    EXPECT_EQ(audio.OneShotsPlaying(src), 2);
    audio.Update(0.25);
    EXPECT_EQ(audio.OneShotsPlaying(src), 0);
    EXPECT_TRUE(audio.IsPlaying(src));

    // Started at 0.25 s, this one-shot runs to 0.75 s, while the main sound ends at 0.5 s.
    audio.PlayOneShot(src, half);  // outlasts the main sound, and alone is not the main sound
    audio.Update(0.25);
    EXPECT_FALSE(audio.IsPlaying(src));
    EXPECT_EQ(audio.OneShotsPlaying(src), 1);
    audio.Stop(src);  // Stop ends one-shots too
    EXPECT_EQ(audio.OneShotsPlaying(src), 0);
}

TEST_P(AudioClock, StaleIdsReadInvalid) {
    audio.Play(src);
    audio.DestroyClip(half);
    EXPECT_FALSE(audio.IsValid(half));
    EXPECT_FALSE(audio.IsPlaying(src));  // destroying a clip stops it
    audio.Play(src);                      // its source now has nothing to play
    EXPECT_FALSE(audio.IsPlaying(src));

    audio.SetClip(src, quarter);
    audio.Play(src);
    audio.DestroySource(src);
    EXPECT_FALSE(audio.IsValid(src));
    EXPECT_EQ(audio.VoicesPlaying(), 0);
    const SourceId reused = audio.CreateSource({.clip = quarter});
    // The new source takes over the freed slot, so both ids share an index. The old id must still
    // read as dead, or its holder would control a stranger's sound.
    EXPECT_EQ(reused.index, src.index);
    audio.Play(reused);
    EXPECT_FALSE(audio.IsPlaying(src));
    EXPECT_TRUE(audio.IsPlaying(reused));
    EXPECT_FALSE(audio.CreateClip(PcmData{}));  // no samples: the null clip
}

TEST_P(AudioClock, PausedClockStandsStill) {
    audio.Play(src);
    audio.SetPaused(true);
    // Twenty times the clip's length, none of which may count while paused.
    audio.Update(10);
    EXPECT_TRUE(audio.IsPlaying(src));
    audio.SetPaused(false);
    // The full length still has to pass after resuming, as no time was used up before the pause.
    audio.Update(0.5);
    EXPECT_FALSE(audio.IsPlaying(src));
}

INSTANTIATE_TEST_SUITE_P(DeviceOrSilent, AudioClock, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Silent" : "DummyDevice"; });

TEST(AudioSystem, SilentPathLogsOnceAndRunsOn) {
    log::Capture log;
    AudioSystem audio(Def(true));
    EXPECT_FALSE(audio.HasDevice());
    const ClipId clip = audio.CreateClip(Tone(0.25));
    const SourceId src = audio.CreateSource({.clip = clip, .category = AudioCategory::Music});
    audio.SetMusicVolume(0.3f);
    audio.SetMuted(true);
    audio.Play(src);
    audio.PlayOneShot(src, clip);
    audio.Update(0.1);
    EXPECT_TRUE(audio.IsPlaying(src));
    // One line for the whole run: the missing device is reported once, not again by each later
    // call.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("[audio] warning: no sound device (forced failure)"));
}

TEST(AudioSystem, DeviceFollowsTheClockAndTheSettings) {
    // Two voices for three sources, so the last Play finds no free channel.
    AudioSystem audio(Def(false, 2));
    if (!audio.HasDevice()) GTEST_SKIP() << "dummy audio driver did not open";
    const ClipId clip = audio.CreateClip(Tone(0.5));
    const SourceId music = audio.CreateSource({.clip = clip, .category = AudioCategory::Music, .loop = true});
    const SourceId fx = audio.CreateSource({.clip = clip, .volume = 0.5f});
    const SourceId extra = audio.CreateSource({.clip = clip});

    // The order of these calls matters: the volume checks below address the mixer channels by
    // number.
    audio.Play(music);  // takes mixer channel 0
    audio.Play(fx);     // channel 1
    audio.Play(extra);  // out of channels: reported, unheard
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_TRUE(audio.IsPlaying(extra));
    // A volume of -1 only queries. With MIX_MAX_VOLUME at 128, the music reads 128 and the effect,
    // at source volume 0.5, reads 64.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);

    // New settings reach sounds that are already playing: the music drops to 64 and the effect,
    // 0.5 times 0, to 0.
    audio.SetSettings({.music_volume = 0.5f, .effects_volume = 0.0f, .muted = false});
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(1, -1), 0);
    audio.SetMuted(true);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    audio.SetEffectsVolume(7.0f);  // clamped
    EXPECT_EQ(audio.Settings(), (AudioSettings{.music_volume = 0.5f, .effects_volume = 1.0f, .muted = true}));

    // The music outlives its 0.5 s because it loops, leaving one channel busy.
    audio.Update(0.5);  // the effects' time is up: halted on the mixer too
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(AudioSystem, RecipeClipsRunOnTheClockAtOnceAndAreHeardWhenMade) {
    std::atomic<int> made{0};
    AudioSystem audio(Def(false, 4));
    if (!audio.HasDevice()) GTEST_SKIP() << "dummy audio driver did not open";
    const ClipId loop = audio.CreateClip(ToneRecipe(0.5, made));
    const ClipId chime = audio.CreateClip(ToneRecipe(0.25, made));
    // The length comes from the recipe's length_s, so timing doesn't wait for the samples.
    EXPECT_DOUBLE_EQ(audio.ClipLength_s(loop), 0.5) << "known before it is made";
    const SourceId music = audio.CreateSource({.clip = loop, .loop = true});
    const SourceId fx = audio.CreateSource({.clip = chime});
    audio.Play(music);  // before the samples exist: silent, but playing on the clock
    audio.Play(fx);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(fx));

    audio.WaitForClips();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(audio.IsReady(loop));
    // The clock hasn't moved, so the chime still counts as playing, yet only the loop gets a
    // channel. The chime is heard from its next Play.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the loop is heard from now on; the early chime is skipped";
    audio.Update(0.25);
    EXPECT_FALSE(audio.IsPlaying(fx));
    audio.Play(fx);
    EXPECT_EQ(Mix_Playing(-1), 2) << "played once made, the chime is heard";

    // A clip destroyed while its samples are being made takes nothing in when they arrive.
    const ClipId gone = audio.CreateClip(ToneRecipe(0.5, made));
    // The id dies at once, while the synthesis may still be under way; waiting afterwards lets any
    // late result arrive before the check.
    audio.DestroyClip(gone);
    audio.WaitForClips();
    EXPECT_FALSE(audio.IsValid(gone));
    audio.Stop(music);
    audio.Stop(fx);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(AudioSystem, ClipsWaitingForPreparationAreMadeOnlyWhenAskedAndNeverWithoutADevice) {
    std::atomic<int> made{0};
    {
        AudioSystem audio(Def(false));
        if (!audio.HasDevice()) GTEST_SKIP() << "dummy audio driver did not open";
        const ClipId thunder = audio.CreateClip(ToneRecipe(0.5, made), ClipLoad::WhenPrepared);
        // Returns although the clip isn't made: a clip nobody has prepared isn't waited for.
        audio.WaitForClips();
        EXPECT_EQ(made, 0);
        EXPECT_FALSE(audio.IsReady(thunder));
        audio.PrepareClip(thunder);
        audio.PrepareClip(thunder);  // asked twice, made once
        audio.WaitForClips();
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(audio.IsReady(thunder));
    }
    // The counter carries over from the block above, so it must stay at 1 through both an ordinary
    // clip and a prepared one.
    AudioSystem silent(Def(true));
    const ClipId music = silent.CreateClip(ToneRecipe(0.5, made));
    const ClipId thunder = silent.CreateClip(ToneRecipe(0.5, made), ClipLoad::WhenPrepared);
    silent.PrepareClip(thunder);
    silent.WaitForClips();
    EXPECT_EQ(made, 1) << "no device: nothing synthesised";
    EXPECT_DOUBLE_EQ(silent.ClipLength_s(music), 0.5) << "yet timed as with sound";
    const SourceId src = silent.CreateSource({.clip = music});
    silent.Play(src);
    silent.Update(0.25);
    EXPECT_TRUE(silent.IsPlaying(src));
    silent.Update(0.25);
    EXPECT_FALSE(silent.IsPlaying(src));
}

}  // namespace
}  // namespace engine::audio
