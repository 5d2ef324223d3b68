/*
 * Opens SDL_mixer for the lifetime of one AudioDevice and closes it again. The constructor keeps
 * the opener's format only on success, so an engaged format_ both means "open" and tells the
 * destructor there is something to close.
 */
#include "engine/audio/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/log/log.h"

namespace engine::audio {

AudioOpenResult OpenSdlMixer(const AudioDeviceDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {std::nullopt, SDL_GetError()};
    if (Mix_OpenAudio(def.frequency_hz, AUDIO_S16SYS, def.channels, def.chunk_frames) != 0) {
        // The message is copied before the subsystem shuts down, since later SDL calls may replace
        // it.
        AudioOpenResult failed{std::nullopt, Mix_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed;
    }
    AudioFormat format;
    int channels = 0;
    Mix_QuerySpec(&format.frequency_hz, &format.sdl_format, &channels);
    format.channels = channels;
    // At least one channel, the same floor the constructor puts on voices_, so the two counts
    // agree.
    Mix_AllocateChannels(std::max(def.voices, 1));
    return {format, {}};
}

void CloseSdlMixer() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::AudioDevice(const AudioDeviceDef& def, const AudioOpener& open) {
    AudioOpenResult result = open ? open(def) : AudioOpenResult{std::nullopt, "no opener"};
    if (!result.format) {
        log::Warn("audio", "no sound device (" + result.error + "); the game runs on silently");
        return;
    }
    format_ = result.format;
    voices_ = std::max(def.voices, 1);
    log::Info("audio", "device open: " + std::to_string(format_->frequency_hz) + " Hz, " +
                           std::to_string(format_->channels) + " channels, " +
                           std::to_string(voices_) + " voices");
}

AudioDevice::~AudioDevice() {
    if (IsOpen()) CloseSdlMixer();
}

}  // namespace engine::audio
