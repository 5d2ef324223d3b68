#pragma once
// PcmData: 16-bit PCM sound in memory, the one form every clip passes through (synthesised,
// read from a WAV file, or handed in by code). Empty data is the "no sound" value.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::audio {

struct PcmData {
    std::vector<int16_t> samples;  // interleaved frames: L R L R ... for stereo
    int sample_rate_hz = 44100;
    int channels = 1;  // 1 or 2

    bool empty() const { return samples.empty(); }
    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double Length_s() const { return sample_rate_hz > 0 ? double(Frames()) / sample_rate_hz : 0.0; }
};

}  // namespace engine::audio
