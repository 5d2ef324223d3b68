#pragma once
// WAV files to and from PcmData. Any WAV that SDL reads (8/16/32-bit, float, ADPCM) comes back
// as 16-bit at its own rate, with more than two channels mixed down to stereo.

#include <filesystem>

#include "engine/audio/pcm_data.h"

namespace engine::audio {

// Empty data and one log line naming the file when it is missing or unreadable.
PcmData LoadWav(const std::filesystem::path& path);

// Writes 16-bit PCM; false and a log line on failure. For tools and listening to synth output.
bool SaveWav(const std::filesystem::path& path, const PcmData& pcm);

}  // namespace engine::audio
