#pragma once
// StillCasters: tells the shadow casters that keep still from those that move, and whether the
// depth map drawn earlier of the still ones in a given place still holds. Items carry no identity
// from frame to frame, so a caster is known by its mesh and matrix: one offered unchanged for
// `settle_frames` frames in a row counts as still. The kept map holds if it was drawn in the same
// place and size from the same still casters; a still caster that moves, comes or goes, or a map
// that moves, asks for it to be drawn again.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/ids.h"

namespace engine::render {

class StillCasters {
  public:
    // Ten frames: a moving car's matrix changes every frame, a parked one's never; a caster that
    // stops joins the kept map a sixth of a second later at 60 fps.
    explicit StillCasters(int settle_frames = 10) : settle_frames_(settle_frames) {}

    void BeginFrame();
    // Every caster of the frame, whether or not it touches the map (a caster must be seen every
    // frame to count as still). True when it counts as still: it is then drawn into the kept map,
    // and not over it. `in_map`: it can shadow the map's area.
    bool Offer(MeshId mesh, const glm::mat4& world, bool in_map);
    // True when the kept map drawn from the still casters in the map (at `map_view_proj`, of
    // `map_size_px`) must be drawn again; from then on it counts as drawn.
    bool EndFrame(const glm::mat4& map_view_proj, int map_size_px);
    // The kept map is lost (shadows were off, the map was made again): it is drawn at the next
    // frame.
    void Forget() { kept_valid_ = false; }

  private:
    int settle_frames_;
    std::unordered_map<std::uint64_t, int> frames_seen_;  // by caster key: frames unchanged so far
    std::unordered_map<std::uint64_t, int> last_seen_;
    std::vector<std::uint64_t> still_in_map_;  // this frame's, sorted at the end
    std::vector<std::uint64_t> kept_;          // those the kept map was drawn from
    glm::mat4 kept_view_proj_{0.0f};
    int kept_size_px_ = 0;
    bool kept_valid_ = false;
};

}  // namespace engine::render
