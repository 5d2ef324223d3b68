/*
 * Renders the built-in clips and measures the samples: length, loudness, headroom and how smoothly
 * a clip ends or loops. Small helpers reduce a PcmData to one number, and table-driven tests walk
 * through cases whose lambdas make or alter the input. The digest tests work on the parameter
 * structs instead, changing one field of a copy at a time and comparing with the untouched digest.
 * The tests work in memory and share no state, so their order does not matter.
 */
#include "engine/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace engine::audio {
namespace {

// Loudness as a fraction of full scale: a clip held at 16384 gives about 0.5. An empty clip
// divides 0 by 0 and gives NaN, which fails a greater-than check instead of passing as silence.
double Rms(const PcmData& pcm) {
    double sum = 0;
    // The sum has to be a double: two samples of -32768 already add up to 2^31, one more than an
    // int holds.
    for (int16_t s : pcm.samples) sum += double(s) * s;
    return std::sqrt(sum / double(pcm.samples.size())) / 32767.0;
}

// Works in int because -32768 has no positive counterpart in int16_t; here it counts as 32768. An
// empty clip gives 0.
int Peak(const PcmData& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// The biggest step between neighbouring samples, the loop's join (last -> first) excluded.
int LargestStep(const PcmData& pcm) {
    // Starting at index 1 makes a clip of one sample, or none, give 0. Neighbours are compared
    // regardless of channel, so the result means a step in the waveform only for mono clips.
    int step = 0;
    for (size_t i = 1; i < pcm.samples.size(); ++i)
        step = std::max(step, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    return step;
}

// The clip is made through a function so that synthesis runs inside the loop, under the trace that
// names the case. Both length bounds are inclusive, and loops picks which check the clip's end
// gets.
struct Case {
    const char* name;
    std::function<PcmData()> make;
    double min_s, max_s;
    bool loops;
};

TEST(ClipSynth, ClipsHaveTheirLengthAndAreNotSilent) {
    // The hum's equal bounds demand exactly one second, the span in which a tone of whole hertz
    // completes whole cycles.
    const Case cases[] = {
        {"complete", [] { return synth::LevelCompleteJingle(); }, 1.4, 1.6, false},
        {"fail", [] { return synth::LevelFailJingle(); }, 1.4, 1.6, false},
        {"chime", [] { return synth::PointChime(); }, 0.2, 0.3, false},
        {"bump", [] { return synth::BumpThud(); }, 0.25, 0.35, false},
        {"music", [] { return synth::BackgroundMusic(); }, 8.0, 16.0, true},
        {"thunder", [] { return synth::ThunderRumble(7); }, 2.0, 5.0, false},
        {"hum", [] { return synth::EngineHum(); }, 1.0, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PcmData pcm = c.make();
        // Fatal, because the step and end checks below treat neighbouring samples as belonging to
        // one channel.
        ASSERT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.sample_rate_hz, 44100);
        EXPECT_GE(pcm.Length_s(), c.min_s);
        EXPECT_LE(pcm.Length_s(), c.max_s);
        EXPECT_GT(Rms(pcm), 0.05);           // clearly audible on average
        // In integers 32767 / 2 is 16383, so together with the next check the peak may lie from
        // 16384 to 32766.
        EXPECT_GT(Peak(pcm), 32767 / 2);     // and normalised, not left quiet
        EXPECT_LT(Peak(pcm), 32767);         // with headroom: no clipping
        if (c.loops) {
            // The join may be no rougher than the roughest step inside the clip.
            const int join = std::abs(pcm.samples.front() - pcm.samples.back());
            EXPECT_LE(join, LargestStep(pcm));
        } else {
            EXPECT_LT(std::abs(pcm.samples.back()), 200);  // one-shots fade out, no end click
        }
    }
}

TEST(ClipSynth, DeterministicAndSeeded) {
    EXPECT_EQ(synth::ThunderRumble(3).samples, synth::ThunderRumble(3).samples);
    // Without this, a seed that was accepted but ignored would still pass the repeatability check
    // above.
    EXPECT_NE(synth::ThunderRumble(3).samples, synth::ThunderRumble(4).samples);
    EXPECT_EQ(synth::LevelCompleteJingle().samples, synth::LevelCompleteJingle().samples);
}

TEST(ClipSynth, RateAndPitchOptions) {
    const PcmData low = synth::PointChime({.sample_rate_hz = 22050});
    EXPECT_EQ(low.sample_rate_hz, 22050);
    // Half the rate must give half the samples, not the same samples played slower. 0.25 s at
    // 22050 Hz is 5512.5 frames, so the length cannot be exact; the tolerance allows about 22
    // frames.
    EXPECT_NEAR(low.Length_s(), 0.25, 1e-3);
    // Whole hertz keeps the hum seamless at any requested pitch.
    const PcmData hum = synth::EngineHum(61.7f);
    // An unrounded 61.7 Hz would stand 0.7 of the way through a cycle after one second, and the
    // loop would jump at its join.
    EXPECT_LE(std::abs(hum.samples.front() - hum.samples.back()), LargestStep(hum));
}

// The digest is what tells a cached clip from a stale one: any parameter the samples depend on
// must change it, and nothing else may.
TEST(ClipSynth, DigestFollowsEveryParameter) {
    const synth::Score music = synth::BackgroundMusicScore();
    const uint64_t base = synth::Digest(music);
    // A score built afresh must give the same digest, so the digest has to come from the values
    // and not from where they lie in memory.
    EXPECT_EQ(synth::Digest(synth::BackgroundMusicScore()), base);
    struct Change {
        const char* what;
        std::function<void(synth::Score&)> apply;
    };
    // Each entry edits one property. The indices need a score of at least eight tones, with at
    // least four partials in the first.
    const Change changes[] = {
        {"length", [](synth::Score& s) { s.length_s += 0.5; }},
        {"loop", [](synth::Score& s) { s.loops = !s.loops; }},
        {"peak", [](synth::Score& s) { s.peak *= 0.9f; }},
        {"a note's pitch", [](synth::Score& s) { s.tones[7].freq_hz += 1; }},
        {"a note's start", [](synth::Score& s) { s.tones.back().start_s += 0.01; }},
        {"a harmonic", [](synth::Score& s) { s.tones[0].partials[3] += 0.1f; }},
        {"one note less", [](synth::Score& s) { s.tones.pop_back(); }},
    };
    for (const Change& c : changes) {
        // A fresh copy per case keeps the edits from piling up; otherwise an ignored field would
        // go unnoticed behind an earlier change.
        synth::Score changed = music;
        c.apply(changed);
        EXPECT_NE(synth::Digest(changed), base) << c.what;
    }
    // The rate is not part of the score, yet the samples depend on it, so it has to enter the
    // digest as well.
    EXPECT_NE(synth::Digest(music, {.sample_rate_hz = 22050}), base) << "rate";

    synth::ThunderParams thunder;
    const uint64_t rumble = synth::Digest(thunder);
    synth::ThunderParams other = thunder;
    other.seed = 2;
    EXPECT_NE(synth::Digest(other), rumble);
    // Back to the defaults, so that the cutoff alone accounts for the next difference and not the
    // seed.
    other = thunder;
    other.rumble_cutoff_hz = 100;
    EXPECT_NE(synth::Digest(other), rumble);
}

TEST(ClipSynth, RenderedLengthIsKnownBeforehandAndAStopGivesNothing) {
    // The lower rates make the rounding matter: a quarter second is 5512.5 frames at 22050 Hz and
    // 2756.25 at 11025 Hz, so the prediction must round just as the rendering does.
    for (int rate : {44100, 22050, 11025}) {
        const synth::SynthDef def{.sample_rate_hz = rate};
        const synth::Score chime = synth::PointChimeScore();
        EXPECT_DOUBLE_EQ(synth::Render(chime, def).Length_s(),
                         synth::RenderedLength_s(chime.length_s, def));
        const synth::ThunderParams thunder;
        EXPECT_DOUBLE_EQ(synth::Render(thunder, def).Length_s(),
                         synth::RenderedLength_s(thunder.length_s, def));
    }
    std::stop_source stop;
    // Stopping before the render begins makes the outcome independent of timing. The result must
    // be empty, not a clip cut short.
    stop.request_stop();
    EXPECT_TRUE(synth::Render(synth::BackgroundMusicScore(), {}, stop.get_token()).empty());
    EXPECT_TRUE(synth::Render(synth::ThunderParams{}, {}, stop.get_token()).empty());
}

}  // namespace
}  // namespace engine::audio
