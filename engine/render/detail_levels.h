#pragma once
// Level of detail: which of a mesh's simpler versions to draw, by how tall it looks. A level takes
// over once the mesh looks smaller than that level's share of the view's height, and gives way
// again only once the mesh looks bigger than the share by a margin: a camera that hovers at a
// threshold doesn't make the mesh flicker between two versions.

#include <span>

#include <glm/vec3.hpp>

#include "engine/render/camera_view.h"

namespace engine::render {

// How much of the view's height something `radius_m` across (half its size) spans when it is
// `distance_m` away: 1 fills the height. Orthographic views ignore the distance; anything nearer
// than its own radius counts as that near.
float ScreenHeightShare(const CameraView& view, float distance_m, float radius_m);

// A level switched back to the finer one only when the mesh looks this share bigger than the
// threshold that made it coarser.
inline constexpr float kDetailMargin = 0.25f;

// The level to draw this frame, from the one drawn last (`current`): 0 is the mesh itself, level
// i + 1 takes over from level i below `below[i]` (decreasing shares).
int PickDetailLevel(int current, float share, std::span<const float> below, float margin = kDetailMargin);

}  // namespace engine::render
