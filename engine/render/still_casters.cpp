/*
 * Counts how many frames in a row each mesh-and-matrix hash has been offered, then compares this
 * frame's still keys with those stored at the last EndFrame. BeginFrame comes before the frame's
 * Offer calls and EndFrame after them: Offer reads last frame's counts, and EndFrame takes the
 * list that Offer fills.
 */
#include "engine/render/still_casters.h"

#include <algorithm>
#include <cstring>

namespace engine::render {
namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
}

// The caster's mesh and matrix, bit for bit: a matrix moved by the smallest step is another key.
std::uint64_t KeyOf(MeshId mesh, const glm::mat4& world) {
    std::uint32_t bits[16];
    std::memcpy(bits, &world[0][0], sizeof bits);
    std::uint64_t h = Mix(0x5d1f3a7cULL, mesh.index);
    for (int i = 0; i < 16; i += 2) {
        h = Mix(h, (static_cast<std::uint64_t>(bits[i]) << 32) | bits[i + 1]);
    }
    return h;
}

}  // namespace

void StillCasters::BeginFrame() {
    std::swap(last_seen_, frames_seen_);
    frames_seen_.clear();
    still_in_map_.clear();
}

bool StillCasters::Offer(MeshId mesh, const glm::mat4& world, bool in_map) {
    const std::uint64_t key = KeyOf(mesh, world);
    const auto before = last_seen_.find(key);
    // A key absent last frame starts again at 1. With settle_frames_ at 10, the tenth offer in a
    // row is the first to return true.
    const int seen = before == last_seen_.end() ? 1 : std::min(before->second + 1, settle_frames_);
    frames_seen_[key] = seen;
    const bool still = seen >= settle_frames_;
    if (still && in_map) {
        still_in_map_.push_back(key);
    }
    return still;
}

bool StillCasters::EndFrame(const glm::mat4& map_view_proj, int map_size_px) {
    // Sorted, so the order of offers doesn't matter to the comparison. Two casters with equal keys
    // stay two entries, so losing one is noticed.
    std::sort(still_in_map_.begin(), still_in_map_.end());
    const bool holds = kept_valid_ && map_size_px == kept_size_px_ &&
                       map_view_proj == kept_view_proj_ && still_in_map_ == kept_;
    kept_.swap(still_in_map_);
    kept_view_proj_ = map_view_proj;
    kept_size_px_ = map_size_px;
    kept_valid_ = true;
    return !holds;
}

}  // namespace engine::render
