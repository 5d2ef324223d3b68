#pragma once
// PcmCache: rendered clips kept in a folder (the game's data folder), so a clip is synthesised
// once per machine instead of at every start. One file per clip name, "<name>.pcm", holding the
// digest of what it was made from and a checksum of its samples. A file that is missing, cut
// short, of another size, damaged or of another digest reads as nothing, and the caller renders
// the clip again and stores it over the old file. A cache folder that is a link, or a clip's
// file that isn't a plain file, is neither read nor written.
//
// Thread-safe: it holds only the folder's path, and a store replaces a file by rename, so a
// reader sees the old file or the new one, never half of one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/pcm_data.h"

namespace engine::audio {

class PcmCache {
  public:
    PcmCache() = default;  // no folder: loads find nothing, stores keep nothing
    explicit PcmCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

    bool Enabled() const { return !dir_.empty(); }
    std::filesystem::path FileFor(std::string_view name) const;

    // The stored samples, when the file is whole and was made from `digest`.
    std::optional<PcmData> Load(std::string_view name, uint64_t digest) const;
    // Creates the folder when missing. False, with the reason (naming the file), when it can't.
    bool Store(std::string_view name, uint64_t digest, const PcmData& pcm, std::string* why) const;

  private:
    std::filesystem::path dir_;
};

}  // namespace engine::audio
