#pragma once
// Where the sun's depth map is drawn from each frame. The map covers a sphere round the part of
// the view nearer than a set distance: a sphere's size doesn't change as the camera turns, so the
// map's texels keep their size, and its centre moves in whole texels across the sun's view, so a
// shadow edge falls on the same texels frame after frame (no crawling as the car drives).

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera_view.h"

namespace engine::render {

struct SunShadowFit {
    glm::mat4 view_proj{1.0f};  // world -> the map's clip space (x, y, depth all -1..1)
    float texel_m = 0.0f;       // one map texel's side on a surface facing the sun
    glm::vec3 centre{0.0f};     // of the covered sphere (snapped)
    float radius_m = 0.0f;
};

// `to_sun`: unit vector towards the sun; `distance_m`: how far along the view shadows reach;
// `caster_reach_m`: how far towards the sun beyond the sphere casters still count (tall
// buildings, lamp posts off screen whose shadows fall into view).
SunShadowFit FitSunShadow(const CameraView& view, float aspect, glm::vec3 to_sun, float distance_m,
                          int map_size_px, float caster_reach_m);

}  // namespace engine::render
