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
    glm::mat4 sun_view{1.0f};    // world -> the sun's view, looking down its rays
    glm::vec3 sun_centre{0.0f};  // `centre` in the sun's view
    float caster_reach_m = 0.0f;
};

// The depth map actually drawn: the fit's square widened by `margin_px` texels on the same texel
// grid, its centre moving in steps of `margin_px` texels. While the view moves less than a step,
// the map stays where it was and what it holds of still casters can be kept frame after frame.
struct SunShadowMap {
    glm::mat4 view_proj{1.0f};  // world -> the map's clip space
    int size_px = 0;            // the fit's side plus the margin
};

// `to_sun`: unit vector towards the sun; `distance_m`: how far along the view shadows reach;
// `caster_reach_m`: how far towards the sun beyond the sphere casters still count (tall
// buildings, lamp posts off screen whose shadows fall into view).
SunShadowFit FitSunShadow(const CameraView& view, float aspect, glm::vec3 to_sun, float distance_m,
                          int map_size_px, float caster_reach_m);

// How far along `view` anything at or above `floor_y` can be seen, at most `distance_m` (whole
// metres, so that float noise doesn't change the fit): a view looking down onto a floor (a car seen
// from above) sees nothing past where its rays meet it, and a map fitted that far spreads its
// texels over what the view shows. A view whose rays reach over the horizon keeps `distance_m`.
float ShadowDistanceAbove(const CameraView& view, float aspect, float distance_m, float floor_y);

// `fit_size_px` as given to FitSunShadow; `margin_px` even.
SunShadowMap CoverSunShadow(const SunShadowFit& fit, int fit_size_px, int margin_px);

}  // namespace engine::render
