#pragma once
// One frame as plain data: what the Renderer draws. The caller fills it (usually reusing the same
// object so the vectors keep their memory) with final, already interpolated matrices.

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/ids.h"
#include "engine/render/lighting.h"
#include "engine/render/draw_material.h"
#include "engine/render/falling_particles.h"
#include "engine/render/sky.h"
#include "engine/render/ui_draw_list.h"

namespace engine::render {

struct DrawItem {
    MeshId mesh;
    DrawMaterial material;
    glm::mat4 world{1.0f};
    bool cast_shadow = false;  // drawn into the sun's depth map when shadows are on
    // Drawn into the sun's depth map only (with cast_shadow), never seen: a plain stand-in that
    // casts for a detailed mesh which casts nothing itself.
    bool shadow_only = false;

    bool operator==(const DrawItem&) const = default;
};

// Sun shadows: a depth map drawn from the sun over the part of the view nearer than
// `distance_m` (see sun_shadow_fit.h), read with soft edges by every lit item. Beyond it, shadows
// fade out. Casters are the items with cast_shadow.
struct Shadows {
    float strength = 0.85f;     // 0..1: the share of the sun's light a shadow takes away
    float distance_m = 30.0f;   // along the view; a larger one spreads the map's texels thinner
    int map_size_px = 1024;     // the depth map's side: 2048 costs four times the fill

    bool operator==(const Shadows&) const = default;
};

// A closed opaque box (a floor slab, a wall) that hides whatever lies wholly behind it from the
// camera: items it hides are not drawn, though they still cast their shadows. The box must
// itself be drawn, or the view would show through it; it spans centre +- axes[i] * half_extents[i].
struct Occluder {
    glm::vec3 centre{0.0f};
    glm::mat3 axes{1.0f};             // unit columns
    glm::vec3 half_extents{0.0f};     // metres

    bool operator==(const Occluder&) const = default;
};

struct FrameDesc {
    // False when no camera draws the screen: the picture is then the UI alone on black, with no
    // sky, items, shadows or particles (render targets' views draw their scene regardless).
    bool scene = true;
    CameraView camera;
    Sky sky;
    Lighting lighting;
    Shadows shadows;
    ParticleBox particles;
    std::vector<DrawItem> items;
    std::vector<Occluder> occluders;  // ignored by orthographic cameras
    UiDrawList ui;
};

// Whether `a` and `b` give the same picture: every field alike. A frame like the last one drawn
// needn't be drawn again.
bool SameFrame(const FrameDesc& a, const FrameDesc& b);

struct RenderStats {
    int draw_calls = 0;
    int triangles = 0;
    int particles = 0;
    int ui_drawn = 0;  // UI commands that left something inside their clip
    int shadow_casters = 0;  // items drawn into the sun's depth map (also counted in draw_calls)
    int shadow_casters_kept = 0;  // still casters the kept depth map held, not drawn this frame
    double cpu_ms = 0.0;  // time spent inside Render(), not counting the GPU
};

}  // namespace engine::render
