#pragma once
// Ambient occlusion baked into still geometry's vertex colours when its mesh is built: the sky's
// light reaches less of a surface near the ground it stands on (the foot of a wall, a pillar or a
// pump), so those vertices are darkened, most at the ground and fading out with height. Costs
// nothing per frame; the vertex colours carry it into every draw, batches included.

#include "engine/render/mesh_data.h"

namespace engine::render {

struct FootOcclusionDef {
    float darkness = 0.45f;     // 0..1 taken off at the ground
    float reach_m = 0.9f;       // height over which the darkening fades to about a third
    float min_height_m = 0.5f;  // flatter meshes (slabs, kerbs, markings) are left alone
};

// Darkens `mesh` by height above its lowest point; a mesh with no colours gets white ones first.
// Faces turned down to the ground take the full darkness wherever they are.
void BakeFootOcclusion(MeshData& mesh, const FootOcclusionDef& def = {});

}  // namespace engine::render
