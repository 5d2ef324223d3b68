/*
 * Writes a look into a frame field by field, so whatever else the frame holds survives.
 */
#include "engine/render/scene_look.h"

namespace engine::render {

void ApplyLook(const SceneLook& look, FrameDesc& frame) {
    frame.sky = look.sky;
    frame.lighting.sun = look.sun;
    frame.lighting.ambient_sky = look.ambient_sky;
    frame.lighting.ambient_ground = look.ambient_ground;
    frame.lighting.fog = look.fog;
    frame.shadows.strength = look.shadow_strength;
    // A look with count 0 also ends any earlier fall.
    frame.particles.fall = look.particles;
}

}  // namespace engine::render
