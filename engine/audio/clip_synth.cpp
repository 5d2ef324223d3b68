/*
 * Turns lists of tones, thunder parameters or an engine frequency into mono 16-bit samples. The
 * score functions only build data; Render mixes their tones into a float Track, and ToPcm scales
 * the finished track to its peak, so the amplitudes inside a score matter only relative to each
 * other. Thunder and the engine hum fill a Track their own way and leave through ToPcm too. Digest
 * and RenderedLength_s use the same clamped rate as the renderers, so they match the output
 * without making it. No state outlives a call.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <random>
#include <string_view>

namespace engine::audio::synth {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Note frequencies, equal temperament (A4 = 440 Hz).
constexpr double F2 = 87.31, G2 = 98.00, A2 = 110.00;
constexpr double C3 = 130.81, Fs3 = 185.00, F3 = 174.61, G3 = 196.00, A3 = 220.00, Bb3 = 233.08,
                 B3 = 246.94;
constexpr double C4 = 261.63, D4 = 293.66, Eb4 = 311.13, E4 = 329.63, G4 = 392.00;
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50, E6 = 1318.51, B6 = 1975.53;

// A mono float buffer. A looping track wraps what runs past its end back to the start, so
// releases ring on into the loop's beginning and the join has no click.
struct Track {
    std::vector<float> s;
    int rate;
    bool wrap;

    // The length is rounded to the nearest sample, the same sum as in RenderedLength_s: 0.25 s at
    // 44100 Hz gives 11025 samples.
    Track(double length_s, int rate_hz, bool loops)
        : s(size_t(std::lround(length_s * rate_hz)), 0.0f), rate(rate_hz), wrap(loops) {}

    void Add(size_t i, float v) {
        // A looping track must hold at least one sample, since the index is taken modulo its size.
        // In the 12 s loop at 44100 Hz (529200 samples), index 530000 lands on 800. Without wrap,
        // whatever runs past the end is dropped.
        if (wrap) {
            s[i % s.size()] += v;
        } else if (i < s.size()) {
            s[i] += v;
        }
    }
};

// Mixes one note into the track: a sum of harmonics times three envelopes that are worked out
// separately and multiplied. A time of 0 turns its envelope off (factor 1) instead of dividing by
// zero.
void AddTone(Track& t, const Tone& n) {
    const size_t first = size_t(std::lround(n.start_s * t.rate));
    const size_t count = size_t(std::lround(n.length_s * t.rate));
    const double end_hz = n.glide_to_hz > 0 ? n.glide_to_hz : n.freq_hz;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double time = double(i) / t.rate;
        const double attack = n.attack_s > 0 ? std::min(1.0, time / n.attack_s) : 1.0;
        const double decay = n.decay_tau_s > 0 ? std::exp(-time / n.decay_tau_s) : 1.0;
        // The release counts back from the tone's end, so it lies inside length_s and adds nothing
        // to it: a 0.25 s tone with a 0.03 s release starts to fade at 0.22 s, or earlier if it
        // also decays.
        const double left = n.length_s - time;
        const double release = n.release_s > 0 ? std::clamp(left / n.release_s, 0.0, 1.0) : 1.0;
        double v = 0;
        // Partial k runs at k + 1 times the shared phase, so the harmonics follow a glide together
        // with the fundamental.
        for (size_t k = 0; k < n.partials.size(); ++k)
            v += n.partials[k] * std::sin(phase * double(k + 1));
        t.Add(first + i, float(v * attack * decay * release * n.amp));
        // Phase is summed sample by sample rather than computed as frequency times time, which
        // keeps the wave continuous while the pitch moves. A glide from 110 to 50 Hz over 0.28 s
        // is at 80 Hz after 0.14 s. A tone of length 0 has no samples, so the division is never
        // reached.
        phase += kTau * (n.freq_hz + (end_hz - n.freq_hz) * time / n.length_s) / t.rate;
    }
}

// Scales the track so its loudest sample sits at `peak` (0..1 of full scale).
PcmData ToPcm(const Track& t, float peak) {
    float loudest = 0;
    for (float v : t.s) loudest = std::max(loudest, std::fabs(v));
    // With a loudest sample of 1.6 and a peak of 0.8 the gain is 16383.5, which puts that sample
    // at 26214. A silent track gets gain 0 and stays silent.
    const float gain = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
    PcmData pcm;
    pcm.sample_rate_hz = t.rate;
    pcm.channels = 1;
    pcm.samples.reserve(t.s.size());
    // The clamp keeps rounding error, or a peak above 1, from overflowing int16_t.
    for (float v : t.s)
        pcm.samples.push_back(int16_t(std::lround(std::clamp(v * gain, -32767.0f, 32767.0f))));
    return pcm;
}

// Rendering, digest and length all take the rate from here. A request for 200000 Hz becomes 96000
// in each of them, so both requests share one digest.
int Rate(const SynthDef& def) {
    return std::clamp(def.sample_rate_hz, 8000, 96000);
}

// Uniform -1..1 from the raw generator: std distributions may differ between standard
// libraries, the engine itself does not.
float Noise(std::mt19937& rng) {
    return float(double(rng()) / 4294967295.0 * 2.0 - 1.0);
}

float Uniform(std::mt19937& rng, float lo, float hi) {
    return lo + (hi - lo) * float(double(rng()) / 4294967295.0);
}

// One-pole low-pass coefficient for a cutoff in hertz.
float LowPassAlpha(double cutoff_hz, int rate) {
    // The result is the share of the gap to its input that a filter closes per sample: at 44100 Hz
    // about 0.017 for a 120 Hz cutoff and 0.35 for 3000 Hz.
    return float(1.0 - std::exp(-kTau * cutoff_hz / rate));
}

// Scales in place so the loudest value reaches `peak`; a buffer of zeros is left as it is.
void Normalise(std::vector<float>& v, float peak) {
    float loudest = 0;
    for (float x : v) loudest = std::max(loudest, std::fabs(x));
    if (loudest > 0)
        for (float& x : v) x *= peak / loudest;
}

// Bump when the rendering arithmetic changes in a way the parameters don't show: every stored
// clip rendered by the old code then fails its digest and is rendered afresh.
constexpr uint64_t kRendererVersion = 1;

// FNV-1a over the bit patterns of the values fed in: the same parameters give the same digest in
// every run and on every machine of one byte order.
class DigestBuilder {
  public:
    // The kind goes in ahead of the parameters, so a score and a thunder don't share a digest
    // merely because their numbers match.
    explicit DigestBuilder(std::string_view kind) {
        Add(kRendererVersion);
        for (char c : kind) Byte(uint8_t(c));
    }
    // The other overloads widen to this one, so each value takes eight bytes, fed lowest first.
    DigestBuilder& Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(uint8_t(v >> (8 * i)));
        return *this;
    }
    DigestBuilder& Add(double v) { return Add(std::bit_cast<uint64_t>(v)); }
    DigestBuilder& Add(float v) { return Add(uint64_t(std::bit_cast<uint32_t>(v))); }
    DigestBuilder& Add(int v) { return Add(uint64_t(uint32_t(v))); }
    uint64_t Value() const { return hash_; }

  private:
    void Byte(uint8_t b) {
        hash_ ^= b;
        // Unsigned overflow wraps modulo 2^64, which the hash relies on.
        hash_ *= 1099511628211ull;
    }
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

Score LevelCompleteScore() {
    Score s{.length_s = 1.5, .loops = false, .peak = 0.8f, .tones = {}};
    const std::array<float, 4> bright = {1, 0.35f, 0.12f, 0.05f};
    const double arpeggio[] = {C5, E5, G5, C6};
    // Notes start every 0.11 s but last 0.45 s, so they overlap; the last runs from 0.33 to 0.78
    // s, under the start of the chord.
    for (int i = 0; i < 4; ++i) {
        s.tones.push_back({.start_s = 0.11 * i,
                           .length_s = 0.45,
                           .freq_hz = arpeggio[i],
                           .amp = 0.6f,
                           .attack_s = 0.008,
                           .decay_tau_s = 0.25,
                           .release_s = 0.1,
                           .partials = bright});
    }
    // The same four notes at once, one 0.11 s step after the last of the arpeggio. 0.44 + 1.06 s
    // ends the release exactly at the clip's 1.5 s; a longer tone would be cut off mid-fade.
    for (double f : arpeggio) {
        s.tones.push_back({.start_s = 0.44,
                           .length_s = 1.06,
                           .freq_hz = f,
                           .amp = 0.35f,
                           .attack_s = 0.02,
                           .decay_tau_s = 0.6,
                           .release_s = 0.3,
                           .partials = bright});
    }
    return s;
}

Score LevelFailScore() {
    Score s{.length_s = 1.5, .loops = false, .peak = 0.8f, .tones = {}};
    const std::array<float, 4> brassy = {1, 0.5f, 0.3f, 0.15f};
    const double line[] = {G4, Eb4, C4};
    // These start at 0, 0.18 and 0.36 s; the last still sounds until 0.76 s, overlapping the
    // sagging note that enters at 0.56 s and ends with the clip.
    for (int i = 0; i < 3; ++i) {
        s.tones.push_back({.start_s = 0.18 * i,
                           .length_s = 0.4,
                           .freq_hz = line[i],
                           .amp = 0.5f,
                           .attack_s = 0.01,
                           .decay_tau_s = 0.3,
                           .release_s = 0.1,
                           .partials = brassy});
    }
    // The last note sags a few semitones as it fades: the "oh no" of the jingle.
    s.tones.push_back({.start_s = 0.56,
                       .length_s = 0.94,
                       .freq_hz = Bb3,
                       .glide_to_hz = Fs3,
                       .amp = 0.6f,
                       .attack_s = 0.02,
                       .decay_tau_s = 0,
                       .release_s = 0.4,
                       .partials = brassy});
    return s;
}

Score PointChimeScore() {
    Score s{.length_s = 0.25, .loops = false, .peak = 0.7f, .tones = {}};
    const std::array<float, 4> bell = {1, 0, 0.2f, 0};
    s.tones.push_back({.start_s = 0,
                       .length_s = 0.25,
                       .freq_hz = E6,
                       .amp = 0.6f,
                       .attack_s = 0.002,
                       .decay_tau_s = 0.07,
                       .release_s = 0.03,
                       .partials = bell});
    // Enters while the first note still rings, and both end at 0.25 s, where the clip does.
    s.tones.push_back({.start_s = 0.05,
                       .length_s = 0.2,
                       .freq_hz = B6,
                       .amp = 0.5f,
                       .attack_s = 0.002,
                       .decay_tau_s = 0.06,
                       .release_s = 0.03,
                       .partials = bell});
    return s;
}

Score BumpScore() {
    // Body and taps all start at 0. The taps decay with a time constant of 0.02 s against the
    // body's 0.07 s, so they colour only the onset and the thump outlasts them.
    Score s{.length_s = 0.3, .loops = false, .peak = 0.9f, .tones = {}};
    // The body: a low thump that sags from 110 Hz as it dies away.
    s.tones.push_back({.start_s = 0,
                       .length_s = 0.28,
                       .freq_hz = 110,
                       .glide_to_hz = 50,
                       .amp = 0.8f,
                       .attack_s = 0.003,
                       .decay_tau_s = 0.07,
                       .release_s = 0.02,
                       .partials = {1, 0.35f, 0.1f, 0}});
    // The knock: two short, rough, inharmonic taps on top.
    for (const double f : {173.0, 241.0})
        s.tones.push_back({.start_s = 0,
                           .length_s = 0.08,
                           .freq_hz = f,
                           .glide_to_hz = f * 0.8,
                           .amp = 0.35f,
                           .attack_s = 0.001,
                           .decay_tau_s = 0.02,
                           .release_s = 0.02,
                           .partials = {1, 0.6f, 0.5f, 0.4f}});
    return s;
}

Score BackgroundMusicScore() {
    constexpr double kChord_s = 3.0;
    struct Chord {
        double bass;
        std::array<double, 3> pad;
    };
    // C, A minor, F, G: a slow, unhurried turnaround.
    const Chord chords[] = {
        {C3, {C4, E4, G4}}, {A2, {A3, C4, E4}}, {F2, {F3, A3, C4}}, {G2, {G3, B3, D4}}};
    // The loop length must stay the number of chords times kChord_s, or the wrapped tails would no
    // longer meet the first chord in time.
    Score s{.length_s = 4 * kChord_s, .loops = true, .peak = 0.6f, .tones = {}};
    for (int c = 0; c < 4; ++c) {
        const double at = c * kChord_s;
        s.tones.push_back({.start_s = at,
                           .length_s = 3.2,
                           .freq_hz = chords[c].bass,
                           .amp = 0.3f,
                           .attack_s = 0.1,
                           .decay_tau_s = 2.0,
                           .release_s = 0.5,
                           .partials = {1, 0.3f, 0, 0}});
        // Each pad note lasts 3.6 s in a 3 s bar, so its 1 s release crosses the next chord's 0.8
        // s attack. The last chord's pad runs from 9 to 12.6 s, and its final 0.6 s wraps onto the
        // start of the loop.
        for (double f : chords[c].pad) {
            s.tones.push_back({.start_s = at,
                               .length_s = kChord_s + 0.6,
                               .freq_hz = f,
                               .amp = 0.18f,
                               .attack_s = 0.8,
                               .decay_tau_s = 0,
                               .release_s = 1.0,
                               .partials = {1, 0.15f, 0.05f, 0}});
        }
        // Indices into the chord's pad notes, played an octave up every half second: over the
        // first chord C5, E5, G5, E5, C5, G5.
        const int pattern[] = {0, 1, 2, 1, 0, 2};
        for (int i = 0; i < 6; ++i) {
            s.tones.push_back({.start_s = at + 0.5 * i,
                               .length_s = 0.9,
                               .freq_hz = 2 * chords[c].pad[pattern[i]],
                               .amp = 0.1f,
                               .attack_s = 0.01,
                               .decay_tau_s = 0.35,
                               .release_s = 0.2,
                               .partials = {1, 0.1f, 0.05f, 0}});
        }
    }
    return s;
}

PcmData Render(const Score& score, const SynthDef& def, std::stop_token stop) {
    Track t(score.length_s, Rate(def), score.loops);
    for (const Tone& tone : score.tones) {
        // Checked between tones, so a stop takes effect once the tone being mixed is done.
        if (stop.stop_requested()) return {};
        AddTone(t, tone);
    }
    return ToPcm(t, score.peak);
}

PcmData Render(const ThunderParams& p, const SynthDef& def, std::stop_token stop) {
    const int rate = Rate(def);
    const size_t n = size_t(std::lround(p.length_s * rate));
    // One generator feeds every random choice below, so the order and number of draws are part of
    // the sound. Reordering them changes the thunder of each seed while its digest stays the same,
    // unless kRendererVersion is raised.
    std::mt19937 rng(p.seed);

    // Rumble: noise through three one-pole low-passes, shaped by a few swells.
    std::vector<float> rumble(n);
    const float a = LowPassAlpha(p.rumble_cutoff_hz, rate);
    float l1 = 0, l2 = 0, l3 = 0;
    for (float& v : rumble) {
        l1 += a * (Noise(rng) - l1);
        l2 += a * (l1 - l2);
        l3 += a * (l2 - l3);
        v = l3;
    }
    // Filtering leaves the noise much quieter; bringing it back to 1 gives the swells and the
    // crack a known level to be balanced against.
    Normalise(rumble, 1.0f);
    struct Swell {
        float at_s, amp, tau_s;
    };
    std::vector<Swell> swells;
    // The remainder is 0, 1 or 2, giving three to five swells.
    const int swell_count = 3 + int(rng() % 3);
    // Braced initialisers are evaluated left to right, so the three draws go to start, amplitude
    // and decay in that order. As plain function arguments their order would be unspecified.
    for (int i = 0; i < swell_count; ++i)
        swells.push_back(
            {Uniform(rng, 0.05f, 1.8f), Uniform(rng, 0.5f, 1.0f), Uniform(rng, 0.6f, 1.2f)});
    if (stop.stop_requested()) return {};

    // Crack: brighter noise dying within a tenth of a second.
    std::vector<float> crack(n);
    const float b = LowPassAlpha(p.crack_cutoff_hz, rate);
    float c1 = 0;
    for (size_t i = 0; i < n; ++i) {
        c1 += b * (Noise(rng) - c1);
        // With the default time constant of 0.08 s the envelope is down to about 0.14 after 0.16
        // s.
        crack[i] = c1 * float(std::exp(-double(i) / rate / p.crack_tau_s));
    }
    Normalise(crack, 1.2f);
    if (stop.stop_requested()) return {};

    // Track rounds the same product as n above, so both have the same size; the loop below writes
    // t.s[i] unchecked and depends on that.
    Track t(p.length_s, rate, false);
    for (size_t i = 0; i < n; ++i) {
        const double time = double(i) / rate;
        double env = 0;
        for (const Swell& s : swells) {
            const double since = time - s.at_s;
            // A swell rises over 0.15 s while already decaying, and overlapping swells add up.
            // None starts before 0.05 s, so the crack is heard alone first.
            if (since > 0) env += s.amp * std::min(1.0, since / 0.15) * std::exp(-since / s.tau_s);
        }
        // These ramps bring both ends to silence to avoid clicks; at 3.5 s long, the fade-out
        // begins at 3.2 s.
        const double fade_in = std::min(1.0, time / 0.005);
        const double fade_out = std::clamp((p.length_s - time) / 0.3, 0.0, 1.0);
        t.s[i] = float((rumble[i] * env + crack[i]) * fade_in * fade_out);
    }
    return ToPcm(t, p.peak);
}

uint64_t Digest(const Score& score, const SynthDef& def) {
    DigestBuilder d("score");
    d.Add(Rate(def))
        .Add(score.length_s)
        .Add(uint64_t(score.loops))
        .Add(score.peak)
        .Add(uint64_t(score.tones.size()));
    // Every field of Tone is fed in. A new field that affects the sound must be added here too, or
    // a stored clip made with another value would still match.
    for (const Tone& t : score.tones) {
        d.Add(t.start_s).Add(t.length_s).Add(t.freq_hz).Add(t.glide_to_hz).Add(t.amp);
        d.Add(t.attack_s).Add(t.decay_tau_s).Add(t.release_s);
        for (float p : t.partials) d.Add(p);
    }
    return d.Value();
}

uint64_t Digest(const ThunderParams& p, const SynthDef& def) {
    DigestBuilder d("thunder");
    // The seed is widened by hand: a uint32_t matches no Add overload exactly, and the call would
    // be ambiguous.
    d.Add(Rate(def)).Add(uint64_t(p.seed)).Add(p.length_s).Add(p.rumble_cutoff_hz);
    d.Add(p.crack_cutoff_hz).Add(p.crack_tau_s).Add(p.peak);
    return d.Value();
}

// Must round as Track's constructor does, or a clip's clock would disagree with its samples. For
// example, 0.25001 s at 8000 Hz is 2000 samples, so 0.25 s.
double RenderedLength_s(double length_s, const SynthDef& def) {
    const int rate = Rate(def);
    return double(std::lround(length_s * rate)) / rate;
}

// Like the wrappers after it, this passes no stop token, so it renders to the end on the calling
// thread.
PcmData LevelCompleteJingle(const SynthDef& def) {
    return Render(LevelCompleteScore(), def);
}
PcmData LevelFailJingle(const SynthDef& def) {
    return Render(LevelFailScore(), def);
}
PcmData PointChime(const SynthDef& def) {
    return Render(PointChimeScore(), def);
}
PcmData BumpThud(const SynthDef& def) {
    return Render(BumpScore(), def);
}
PcmData BackgroundMusic(const SynthDef& def) {
    return Render(BackgroundMusicScore(), def);
}

PcmData ThunderRumble(uint32_t seed, const SynthDef& def) {
    ThunderParams p;
    p.seed = seed;
    return Render(p, def);
}

PcmData EngineHum(float base_hz, const SynthDef& def) {
    const int rate = Rate(def);
    // Whole hertz over a 1 s loop: every partial and the wobble complete whole cycles.
    const double f = std::round(std::clamp(double(base_hz), 20.0, 200.0));
    constexpr std::array<float, 8> harmonics = {1, 0.6f, 0.45f, 0.3f, 0.2f, 0.15f, 0.1f, 0.08f};
    // The samples are written directly and fill exactly one second, so nothing runs past the end
    // to be wrapped; the join is smooth only because every component repeats within that second.
    Track t(1.0, rate, true);
    for (size_t i = 0; i < t.s.size(); ++i) {
        const double time = double(i) / rate;
        double v = 0;
        // The offset of 0.7 radians per harmonic keeps them from all crossing zero together at the
        // start of each cycle.
        for (size_t k = 0; k < harmonics.size(); ++k)
            v += harmonics[k] * std::sin(kTau * f * double(k + 1) * time + 0.7 * double(k));
        // The loudness wobbles between 0.85 and 1.15 three times a second, a whole number, so it
        // joins up as well.
        t.s[i] = float(v * (1.0 + 0.15 * std::sin(kTau * 3.0 * time)));
    }
    return ToPcm(t, 0.7f);
}

}  // namespace engine::audio::synth
