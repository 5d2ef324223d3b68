#pragma once
// Handles to GPU resources owned by a Renderer, in the engine's one id shape
// (engine/core/slot_id.h). Null means "none". A renderer never reuses an index, so its ids keep
// generation 0 and a destroyed resource's id simply draws nothing.

#include "engine/core/slot_id.h"

namespace engine::render {

struct MeshTag;
struct TextureTag;
using MeshId = SlotId<MeshTag>;
using TextureId = SlotId<TextureTag>;

}  // namespace engine::render
