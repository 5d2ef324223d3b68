#include "engine/render/frame_desc.h"

namespace engine::render {

namespace {

// With nothing falling, the particles' clock changes nothing drawn.
bool SameParticles(const ParticleBox& a, const ParticleBox& b) {
    return (a.fall.count == 0 && b.fall.count == 0) || a == b;
}

}  // namespace

bool SameFrame(const FrameDesc& a, const FrameDesc& b) {
    return a.scene == b.scene && a.camera == b.camera && a.sky == b.sky &&
           a.lighting == b.lighting && a.shadows == b.shadows &&
           SameParticles(a.particles, b.particles) && a.items == b.items &&
           a.occluders == b.occluders && SameUi(a.ui, b.ui);
}

}  // namespace engine::render
