/*
 * Turns WAV files into PcmData and back. Loading leaves the parsing to SDL, converts the samples
 * in a working buffer and copies out whole frames; saving writes the header and samples field by
 * field through PutLe. Both directions report trouble through Fail and return an empty or false
 * result instead of throwing it themselves.
 */
#include "engine/audio/wav_file.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/log/log.h"

namespace engine::audio {
namespace {

void Fail(const std::filesystem::path& path, const std::string& why) {
    log::Warn("audio", path.string() + ": " + why);
}

// Low byte first whatever the machine's own order: 0x0102 in 2 bytes goes out as 02, then 01.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

}  // namespace

PcmData LoadWav(const std::filesystem::path& path) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &length)) {
        Fail(path, std::string("cannot read WAV (") + SDL_GetError() + ")");
        return {};
    }
    const int channels = std::min<int>(spec.channels, 2);
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only sample format and channel count change. A
    // negative result is an error; 0 means the data already fits.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels,
                          spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        Fail(path, std::string("unsupported WAV format (") + SDL_GetError() + ")");
        return {};
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate form,
    // len_mult times the input.
    std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Fail(path, std::string("cannot convert WAV (") + SDL_GetError() + ")");
        return {};
    }
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    const size_t frame_bytes = sizeof(int16_t) * size_t(channels);
    PcmData pcm;
    pcm.sample_rate_hz = spec.freq;
    pcm.channels = channels;
    // The division drops a trailing partial frame: 10 bytes of stereo at 4 bytes a frame give 2
    // frames, so 4 samples.
    pcm.samples.resize(bytes / frame_bytes * size_t(channels));
    std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * sizeof(int16_t));
    if (pcm.empty()) Fail(path, "WAV holds no samples");
    return pcm;
}

bool SaveWav(const std::filesystem::path& path, const PcmData& pcm) {
    if (pcm.channels < 1 || pcm.sample_rate_hz <= 0) {
        Fail(path, "cannot write WAV: bad format");
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        Fail(path, "cannot open for writing");
        return false;
    }
    const uint32_t data_bytes = uint32_t(pcm.samples.size() * sizeof(int16_t));
    // Bytes in one frame: stereo gives 4, which at 44100 Hz makes a byte rate of 176400 below.
    const uint32_t block = uint32_t(pcm.channels) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    PutLe(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);  // fmt chunk size
    PutLe(out, 1, 2);   // PCM
    PutLe(out, uint32_t(pcm.channels), 2);
    PutLe(out, uint32_t(pcm.sample_rate_hz), 4);
    PutLe(out, uint32_t(pcm.sample_rate_hz) * block, 4);
    PutLe(out, block, 2);
    PutLe(out, 16, 2);  // bits per sample
    out.write("data", 4);
    PutLe(out, data_bytes, 4);
    for (int16_t s : pcm.samples) PutLe(out, uint16_t(s), 2);
    if (!out) {
        Fail(path, "write failed");
        return false;
    }
    return true;
}

}  // namespace engine::audio
