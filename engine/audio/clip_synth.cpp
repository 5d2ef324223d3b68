#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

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

    Track(double length_s, int rate_hz, bool loops)
        : s(size_t(std::lround(length_s * rate_hz)), 0.0f), rate(rate_hz), wrap(loops) {}

    void Add(size_t i, float v) {
        if (wrap) {
            s[i % s.size()] += v;
        } else if (i < s.size()) {
            s[i] += v;
        }
    }
};

struct Tone {
    double start_s = 0;
    double length_s = 0.5;
    double freq_hz = 440;
    double glide_to_hz = 0;  // 0: steady pitch; else a linear slide over the tone
    float amp = 0.5f;
    double attack_s = 0.005;
    double decay_tau_s = 0;  // 0: held; else exponential decay with this time constant
    double release_s = 0.05;
    std::array<float, 4> partials = {1, 0, 0, 0};  // harmonics 1..4
};

void AddTone(Track& t, const Tone& n) {
    const size_t first = size_t(std::lround(n.start_s * t.rate));
    const size_t count = size_t(std::lround(n.length_s * t.rate));
    const double end_hz = n.glide_to_hz > 0 ? n.glide_to_hz : n.freq_hz;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double time = double(i) / t.rate;
        const double attack = n.attack_s > 0 ? std::min(1.0, time / n.attack_s) : 1.0;
        const double decay = n.decay_tau_s > 0 ? std::exp(-time / n.decay_tau_s) : 1.0;
        const double left = n.length_s - time;
        const double release = n.release_s > 0 ? std::clamp(left / n.release_s, 0.0, 1.0) : 1.0;
        double v = 0;
        for (size_t k = 0; k < n.partials.size(); ++k) v += n.partials[k] * std::sin(phase * double(k + 1));
        t.Add(first + i, float(v * attack * decay * release * n.amp));
        phase += kTau * (n.freq_hz + (end_hz - n.freq_hz) * time / n.length_s) / t.rate;
    }
}

// Scales the track so its loudest sample sits at `peak` (0..1 of full scale).
PcmData ToPcm(const Track& t, float peak) {
    float loudest = 0;
    for (float v : t.s) loudest = std::max(loudest, std::fabs(v));
    const float gain = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
    PcmData pcm;
    pcm.sample_rate_hz = t.rate;
    pcm.channels = 1;
    pcm.samples.reserve(t.s.size());
    for (float v : t.s) pcm.samples.push_back(int16_t(std::lround(std::clamp(v * gain, -32767.0f, 32767.0f))));
    return pcm;
}

int Rate(const SynthDef& def) { return std::clamp(def.sample_rate_hz, 8000, 96000); }

// Uniform -1..1 from the raw generator: std distributions may differ between standard
// libraries, the engine itself does not.
float Noise(std::mt19937& rng) { return float(double(rng()) / 4294967295.0 * 2.0 - 1.0); }

float Uniform(std::mt19937& rng, float lo, float hi) {
    return lo + (hi - lo) * float(double(rng()) / 4294967295.0);
}

// One-pole low-pass coefficient for a cutoff in hertz.
float LowPassAlpha(double cutoff_hz, int rate) { return float(1.0 - std::exp(-kTau * cutoff_hz / rate)); }

void Normalise(std::vector<float>& v, float peak) {
    float loudest = 0;
    for (float x : v) loudest = std::max(loudest, std::fabs(x));
    if (loudest > 0)
        for (float& x : v) x *= peak / loudest;
}

}  // namespace

PcmData LevelCompleteJingle(const SynthDef& def) {
    Track t(1.5, Rate(def), false);
    const std::array<float, 4> bright = {1, 0.35f, 0.12f, 0.05f};
    const double arpeggio[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        AddTone(t, {.start_s = 0.11 * i, .length_s = 0.45, .freq_hz = arpeggio[i], .amp = 0.6f,
                    .attack_s = 0.008, .decay_tau_s = 0.25, .release_s = 0.1, .partials = bright});
    }
    for (double f : arpeggio) {
        AddTone(t, {.start_s = 0.44, .length_s = 1.06, .freq_hz = f, .amp = 0.35f, .attack_s = 0.02,
                    .decay_tau_s = 0.6, .release_s = 0.3, .partials = bright});
    }
    return ToPcm(t, 0.8f);
}

PcmData LevelFailJingle(const SynthDef& def) {
    Track t(1.5, Rate(def), false);
    const std::array<float, 4> brassy = {1, 0.5f, 0.3f, 0.15f};
    const double line[] = {G4, Eb4, C4};
    for (int i = 0; i < 3; ++i) {
        AddTone(t, {.start_s = 0.18 * i, .length_s = 0.4, .freq_hz = line[i], .amp = 0.5f,
                    .attack_s = 0.01, .decay_tau_s = 0.3, .release_s = 0.1, .partials = brassy});
    }
    // The last note sags a few semitones as it fades: the "oh no" of the jingle.
    AddTone(t, {.start_s = 0.56, .length_s = 0.94, .freq_hz = Bb3, .glide_to_hz = Fs3, .amp = 0.6f,
                .attack_s = 0.02, .decay_tau_s = 0, .release_s = 0.4, .partials = brassy});
    return ToPcm(t, 0.8f);
}

PcmData PointChime(const SynthDef& def) {
    Track t(0.25, Rate(def), false);
    const std::array<float, 4> bell = {1, 0, 0.2f, 0};
    AddTone(t, {.start_s = 0, .length_s = 0.25, .freq_hz = E6, .amp = 0.6f, .attack_s = 0.002,
                .decay_tau_s = 0.07, .release_s = 0.03, .partials = bell});
    AddTone(t, {.start_s = 0.05, .length_s = 0.2, .freq_hz = B6, .amp = 0.5f, .attack_s = 0.002,
                .decay_tau_s = 0.06, .release_s = 0.03, .partials = bell});
    return ToPcm(t, 0.7f);
}

PcmData BackgroundMusic(const SynthDef& def) {
    constexpr double kChord_s = 3.0;
    struct Chord {
        double bass;
        std::array<double, 3> pad;
    };
    // C, A minor, F, G: a slow, unhurried turnaround.
    const Chord chords[] = {{C3, {C4, E4, G4}}, {A2, {A3, C4, E4}}, {F2, {F3, A3, C4}}, {G2, {G3, B3, D4}}};
    Track t(4 * kChord_s, Rate(def), true);
    for (int c = 0; c < 4; ++c) {
        const double at = c * kChord_s;
        AddTone(t, {.start_s = at, .length_s = 3.2, .freq_hz = chords[c].bass, .amp = 0.3f,
                    .attack_s = 0.1, .decay_tau_s = 2.0, .release_s = 0.5, .partials = {1, 0.3f, 0, 0}});
        for (double f : chords[c].pad) {
            AddTone(t, {.start_s = at, .length_s = kChord_s + 0.6, .freq_hz = f, .amp = 0.18f,
                        .attack_s = 0.8, .decay_tau_s = 0, .release_s = 1.0,
                        .partials = {1, 0.15f, 0.05f, 0}});
        }
        const int pattern[] = {0, 1, 2, 1, 0, 2};
        for (int i = 0; i < 6; ++i) {
            AddTone(t, {.start_s = at + 0.5 * i, .length_s = 0.9, .freq_hz = 2 * chords[c].pad[pattern[i]],
                        .amp = 0.1f, .attack_s = 0.01, .decay_tau_s = 0.35, .release_s = 0.2,
                        .partials = {1, 0.1f, 0.05f, 0}});
        }
    }
    return ToPcm(t, 0.6f);
}

PcmData ThunderRumble(uint32_t seed, const SynthDef& def) {
    const int rate = Rate(def);
    constexpr double kLength_s = 3.5;
    const size_t n = size_t(std::lround(kLength_s * rate));
    std::mt19937 rng(seed);

    // Rumble: noise through three one-pole low-passes (~120 Hz), shaped by a few swells.
    std::vector<float> rumble(n);
    const float a = LowPassAlpha(120.0, rate);
    float l1 = 0, l2 = 0, l3 = 0;
    for (float& v : rumble) {
        l1 += a * (Noise(rng) - l1);
        l2 += a * (l1 - l2);
        l3 += a * (l2 - l3);
        v = l3;
    }
    Normalise(rumble, 1.0f);
    struct Swell {
        float at_s, amp, tau_s;
    };
    std::vector<Swell> swells;
    const int swell_count = 3 + int(rng() % 3);
    for (int i = 0; i < swell_count; ++i)
        swells.push_back({Uniform(rng, 0.05f, 1.8f), Uniform(rng, 0.5f, 1.0f), Uniform(rng, 0.6f, 1.2f)});

    // Crack: brighter noise (~3 kHz) dying within a tenth of a second.
    std::vector<float> crack(n);
    const float b = LowPassAlpha(3000.0, rate);
    float c1 = 0;
    for (size_t i = 0; i < n; ++i) {
        c1 += b * (Noise(rng) - c1);
        crack[i] = c1 * float(std::exp(-double(i) / rate / 0.08));
    }
    Normalise(crack, 1.2f);

    Track t(kLength_s, rate, false);
    for (size_t i = 0; i < n; ++i) {
        const double time = double(i) / rate;
        double env = 0;
        for (const Swell& s : swells) {
            const double since = time - s.at_s;
            if (since > 0) env += s.amp * std::min(1.0, since / 0.15) * std::exp(-since / s.tau_s);
        }
        const double fade_in = std::min(1.0, time / 0.005);
        const double fade_out = std::clamp((kLength_s - time) / 0.3, 0.0, 1.0);
        t.s[i] = float((rumble[i] * env + crack[i]) * fade_in * fade_out);
    }
    return ToPcm(t, 0.9f);
}

PcmData EngineHum(float base_hz, const SynthDef& def) {
    const int rate = Rate(def);
    // Whole hertz over a 1 s loop: every partial and the wobble complete whole cycles.
    const double f = std::round(std::clamp(double(base_hz), 20.0, 200.0));
    constexpr std::array<float, 8> harmonics = {1, 0.6f, 0.45f, 0.3f, 0.2f, 0.15f, 0.1f, 0.08f};
    Track t(1.0, rate, true);
    for (size_t i = 0; i < t.s.size(); ++i) {
        const double time = double(i) / rate;
        double v = 0;
        for (size_t k = 0; k < harmonics.size(); ++k)
            v += harmonics[k] * std::sin(kTau * f * double(k + 1) * time + 0.7 * double(k));
        t.s[i] = float(v * (1.0 + 0.15 * std::sin(kTau * 3.0 * time)));
    }
    return ToPcm(t, 0.7f);
}

}  // namespace engine::audio::synth
