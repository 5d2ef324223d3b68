#pragma once
// Small ids for clips and sources owned by the AudioSystem: slot index plus generation, so an
// id of a destroyed clip or source reads as invalid even after its slot is reused.
// Generation 0 is the null id.

#include <cstdint>

namespace engine::audio {

template <class Tag>
struct AudioId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const AudioId&) const = default;
};

using ClipId = AudioId<struct ClipTag>;
using SourceId = AudioId<struct SourceTag>;

}  // namespace engine::audio
