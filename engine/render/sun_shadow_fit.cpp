#include "engine/render/sun_shadow_fit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

SunShadowFit FitSunShadow(const CameraView& view, float aspect, glm::vec3 to_sun, float distance_m,
                          int map_size_px, float caster_reach_m) {
    // The view's slice from the near plane to `distance_m`: its eight corners.
    CameraView slice = view;
    slice.lens.farClip = std::clamp(distance_m, view.lens.nearClip + 0.1f, view.lens.farClip);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(slice, aspect) * ViewMatrix(slice));
    glm::vec3 corners[8];
    glm::vec3 near_centre(0.0f);
    glm::vec3 far_centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f,
                            1.0f);
        const glm::vec4 world = inverse * ndc;
        corners[i] = glm::vec3(world) / world.w;
        ((i & 4) ? far_centre : near_centre) += corners[i] * 0.25f;
    }
    // The smallest sphere round the slice: its centre lies on the view axis where the near and far
    // corners are equally far, or on the far plane when the far corners alone decide. It depends
    // on the lens only, so turning the camera leaves it the same size; the radius is rounded up to
    // a whole metre so that float noise doesn't change it either.
    const float length = std::max(glm::length(far_centre - near_centre), 1e-3f);
    const glm::vec3 axis = (far_centre - near_centre) / length;
    const float near_half = glm::length(corners[0] - near_centre);
    const float far_half = glm::length(corners[4] - far_centre);
    const float along = std::clamp(
        (length * length + far_half * far_half - near_half * near_half) / (2.0f * length), 0.0f,
        length);
    glm::vec3 centre = near_centre + axis * along;
    const float radius =
        std::ceil(std::max(std::hypot(along, near_half), std::hypot(length - along, far_half)));

    // The sun's view turns with the sun only; the camera moves nothing but its origin.
    const glm::vec3 up =
        std::abs(to_sun.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 sun_view = glm::lookAtRH(glm::vec3(0.0f), -to_sun, up);
    const float texel = 2.0f * radius / static_cast<float>(std::max(map_size_px, 1));
    glm::vec3 in_sun = glm::vec3(sun_view * glm::vec4(centre, 1.0f));
    in_sun.x = std::floor(in_sun.x / texel) * texel;
    in_sun.y = std::floor(in_sun.y / texel) * texel;
    centre = glm::vec3(glm::inverse(sun_view) * glm::vec4(in_sun, 1.0f));

    // Looking down the sun's rays, the view's z runs towards the sun: near is sun-side.
    const float near_z = -in_sun.z - radius - caster_reach_m;
    const float far_z = -in_sun.z + radius;
    const glm::mat4 projection = glm::orthoRH_NO(
        in_sun.x - radius, in_sun.x + radius, in_sun.y - radius, in_sun.y + radius, near_z, far_z);
    return {projection * sun_view, texel, centre, radius, sun_view, in_sun, caster_reach_m};
}

float ShadowDistanceAbove(const CameraView& view, float aspect, float distance_m, float floor_y) {
    CameraView slice = view;
    slice.lens.farClip = std::clamp(distance_m, view.lens.nearClip + 0.1f, view.lens.farClip);
    const float near_m = slice.lens.nearClip;
    const float far_m = slice.lens.farClip;
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(slice, aspect) * ViewMatrix(slice));
    auto corner = [&](int i, float z) {
        const glm::vec4 world =
            inverse * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, z, 1.0f);
        return glm::vec3(world) / world.w;
    };
    // Along each edge from the near plane to the far one the view's depth grows evenly, so where
    // an edge passes below the floor is how far that edge sees; the view sees as far as its
    // farthest-seeing edge.
    float seen_m = near_m;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 near_corner = corner(i, -1.0f);
        const glm::vec3 far_corner = corner(i, 1.0f);
        if (far_corner.y >= floor_y) {
            return far_m;
        }
        if (near_corner.y > floor_y) {
            const float share = (near_corner.y - floor_y) / (near_corner.y - far_corner.y);
            seen_m = std::max(seen_m, near_m + share * (far_m - near_m));
        }
    }
    return std::min(far_m, std::ceil(seen_m) + 1.0f);
}

SunShadowMap CoverSunShadow(const SunShadowFit& fit, int fit_size_px, int margin_px) {
    const int margin = std::max(margin_px / 2 * 2, 2);
    const float step = static_cast<float>(margin) * fit.texel_m;
    const glm::vec3 in_sun = fit.sun_centre;
    // The fit's centre lies within one step above the snapped corner on each axis, so a square
    // half a step wider round the step's middle holds the fit's square wherever it is in the step.
    const float half = fit.radius_m + 0.5f * step;
    const float x = std::floor(in_sun.x / step) * step + 0.5f * step;
    const float y = std::floor(in_sun.y / step) * step + 0.5f * step;
    const float z = std::floor(in_sun.z / step) * step;
    // Depth likewise: from the sun-side end of the highest fit in the step to the far end of the
    // lowest.
    const float near_z = -z - step - fit.radius_m - fit.caster_reach_m;
    const float far_z = -z + fit.radius_m;
    const glm::mat4 projection =
        glm::orthoRH_NO(x - half, x + half, y - half, y + half, near_z, far_z);
    return {projection * fit.sun_view, fit_size_px + margin};
}

}  // namespace engine::render
