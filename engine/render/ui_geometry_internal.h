#pragma once
// Turns a UiDrawList into one vertex array with a batch per texture change, ready for one upload.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/text_cache.h"
#include "engine/render/ui_draw_list.h"

namespace engine::render {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

struct UiBatch {
    TextureId texture;  // none = plain white
    int first = 0;
    int count = 0;
    // Plain and of opaque colours only, so it is drawn without blending (cheaper to fill on
    // software GL, and the same picture).
    bool opaque = false;
    bool SameState(const UiBatch& other) const {
        return texture == other.texture && opaque == other.opaque;
    }
};

// `text` may be null (then text commands are skipped). Clip rects cut the geometry itself, so a
// scroll area's items stay in the same batches as everything else. Returns the number of drawing
// commands that left triangles.
int BuildUiGeometry(const UiDrawList& list, TextCache* text, std::vector<UiVertex>& vertices,
                    std::vector<UiBatch>& batches);

}  // namespace engine::render
