#pragma once
// A contact shadow: a soft dark patch on the ground under something that stands on it (a car's
// body, a bin). The sun's depth map draws what the sun hides; the patch adds the dimness of the
// narrow gap underneath that the sky's light doesn't reach, in any weather and at night too, where
// the sun casts nothing. Drawn as a blended item just above the ground; black, it takes no light,
// but fog veils it like the ground under it.

#include "engine/core/material.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

struct BlobShadowDef {
    glm::vec2 size_m{1.8f, 4.2f};  // across x and z, to the patch's outer, fully faded edge
    float soft_edge_m =
        0.45f;  // width of the fade from full darkness to none, inwards from the edge
    float corner_share = 0.35f;  // 0: a rectangle's corners, 1: an ellipse
    int segments = 32;           // round the outline
};

// A flat patch facing +Y at y = 0, centred on the origin: an inner rounded rectangle of full
// darkness and a ring fading out, as vertex alpha (1 inside, 0 at the edge).
MeshData MakeBlobShadow(const BlobShadowDef& def = {});

// The material the patch is drawn with: black, `darkness` 0..1 at its core.
MaterialParams BlobShadowMaterial(float darkness = 0.55f);

}  // namespace engine::render
