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
    bool cast_shadow = false;  // flattened onto the ground along the sun when shadows are on

    bool operator==(const DrawItem&) const = default;
};

// Planar shadows: casters are squashed onto the plane y = ground_y along the sun and drawn once
// per pixel as a dark layer. Ground markings must stay below ground_y + 1 cm to be covered.
struct Shadows {
    float ground_y = 0.0f;
    float strength = 0.5f;       // 0..1 darkening
    float min_sun_height = 0.35f;  // lowest sun elevation used, as a sine; stops endless shadows at dusk

    bool operator==(const Shadows&) const = default;
};

// A closed opaque box (a floor slab, a wall) that hides whatever lies wholly behind it from the
// camera: items it hides are not drawn, though they still cast their planar shadows. The box must
// itself be drawn, or the view would show through it; it spans centre +- axes[i] * half_extents[i].
struct Occluder {
    glm::vec3 centre{0.0f};
    glm::mat3 axes{1.0f};             // unit columns
    glm::vec3 half_extents{0.0f};     // metres

    bool operator==(const Occluder&) const = default;
};

struct FrameDesc {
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
    double cpu_ms = 0.0;  // time spent inside Render(), not counting the GPU
};

}  // namespace engine::render
