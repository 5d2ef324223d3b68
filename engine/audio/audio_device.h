#pragma once
// AudioDevice: the SDL_mixer output, opened on creation and closed on destruction.
// When no device can be opened the object still exists, reports !IsOpen() and has logged
// one line; everything above it then runs silently on the same clock.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::audio {

struct AudioDeviceDef {
    int frequency_hz = 44100;
    int channels = 2;
    // Mixer buffer in sample frames: 1024 at 44.1 kHz is ~23 ms of latency, safe on slow devices.
    int chunk_frames = 1024;
    // Sounds that can play at once (music, engine, effects, one-shots); more play unheard.
    int voices = 32;
};

// The format the device really runs at (may differ from the one asked for).
struct AudioFormat {
    int frequency_hz = 0;
    int channels = 0;
    uint16_t sdl_format = 0;  // an SDL AUDIO_* value
};

// What an open attempt gave: a format, or none and the reason.
struct AudioOpenResult {
    std::optional<AudioFormat> format;
    std::string error;
};

// The seam tests use to force the silent path. An opener other than OpenSdlMixer that reports
// success must itself have opened SDL_mixer, since closing calls CloseSdlMixer.
using AudioOpener = std::function<AudioOpenResult(const AudioDeviceDef&)>;

// SDL audio subsystem + Mix_OpenAudio + channel allocation; undone by CloseSdlMixer.
AudioOpenResult OpenSdlMixer(const AudioDeviceDef& def);
void CloseSdlMixer();

class AudioDevice {
public:
    explicit AudioDevice(const AudioDeviceDef& def = {}, const AudioOpener& open = OpenSdlMixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return format_.has_value(); }
    // Only meaningful while open.
    const AudioFormat& Format() const { return *format_; }
    int Voices() const { return IsOpen() ? voices_ : 0; }

private:
    std::optional<AudioFormat> format_;
    int voices_ = 0;
};

}  // namespace engine::audio
