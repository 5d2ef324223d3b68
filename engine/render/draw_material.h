#pragma once
// A material as the renderer draws it: the scene's material params (engine/core/material.h) with
// the texture paths resolved to the renderer's texture ids. Plain data, copied into every draw item
// and compared when still items are merged.

#include "engine/core/material.h"
#include "engine/render/ids.h"

namespace engine::render {

struct DrawMaterial : MaterialParams {
    TextureId mainTexture;  // none = plain colour
    TextureId emissionMap;  // multiplies the emission; none = uniform

    bool operator==(const DrawMaterial&) const = default;
};

}  // namespace engine::render
