/*
 * Builds the look of a weather by filling one SceneLook in a switch; the rain and hail cases also
 * attach a particle fall made by a small helper. The look is returned by value and nothing is kept
 * between calls, so a caller can change its copy without touching another level's. Fields that a
 * case leaves alone keep SceneLook's defaults.
 */
#include "game/scenes/weather_look.h"

namespace game {
namespace {

engine::ParticleFall Rain() {
    engine::ParticleFall fall;
    fall.shape = engine::ParticleFall::Shape::Streaks;
    fall.count = 3000;
    fall.fallSpeed_mps = 11.0f;
    fall.color = {0.72f, 0.77f, 0.85f, 0.38f};
    fall.size_m = 0.012f;
    return fall;
}

// Hail falls slower than rain (7 against 11 m/s), in fewer but thicker and almost opaque dots.
engine::ParticleFall Hail() {
    engine::ParticleFall fall;
    fall.shape = engine::ParticleFall::Shape::Dots;
    fall.count = 1800;
    fall.fallSpeed_mps = 7.0f;
    fall.color = {0.92f, 0.94f, 0.97f, 0.95f};
    fall.size_m = 0.035f;
    fall.sizeSpread_m = 0.03f;
    return fall;
}

}  // namespace

engine::render::SceneLook LookFor(Weather weather) {
    engine::render::SceneLook look;
    // There is no default case: a value outside the four weathers comes back as an untouched
    // SceneLook.
    switch (weather) {
        case Weather::Normal:
            look.sky = {{0.22f, 0.45f, 0.82f}, {0.72f, 0.83f, 0.94f}, {0.42f, 0.44f, 0.42f}, 0.035f, {1.0f, 0.95f, 0.8f}, 0.0f, 1};
            // Sun directions give the way the light travels, so y is negative in each case; SkyFor
            // negates them to point toward the sun.
            look.sun = {{-0.6f, -0.62f, 0.45f}, {1.0f, 0.985f, 0.97f}, 1.66f};
            look.ambient_sky = {0.42f, 0.46f, 0.55f};
            look.ambient_ground = {0.22f, 0.21f, 0.19f};
            look.fog = {{0.72f, 0.82f, 0.92f}, 0.0033f};
            look.shadow_strength = 0.9f;
            break;
        case Weather::Night:
            look.sky = {{0.01f, 0.015f, 0.05f}, {0.06f, 0.08f, 0.16f}, {0.03f, 0.03f, 0.04f}, 0.012f, {0.8f, 0.85f, 0.95f}, 1.0f, 7};
            look.sun = {{0.3f, -0.75f, -0.5f}, {0.59f, 0.68f, 1.0f}, 0.1f};
            look.ambient_sky = {0.1f, 0.11f, 0.2f};
            look.ambient_ground = {0.04f, 0.04f, 0.05f};
            look.fog = {{0.05f, 0.06f, 0.1f}, 0.0065f};
            look.shadow_strength = 0.6f;
            look.ground_specular = 0.25f;
            look.lamps_on = true;
            break;
        case Weather::Rain:
            look.sky = {{0.28f, 0.31f, 0.36f}, {0.5f, 0.53f, 0.57f}, {0.3f, 0.31f, 0.33f}, 0.0f, {}, 0.0f, 1};
            look.sun = {{-0.3f, -0.9f, 0.3f}, {0.86f, 0.9f, 1.0f}, 0.43f};
            look.ambient_sky = {0.36f, 0.39f, 0.44f};
            look.ambient_ground = {0.17f, 0.18f, 0.19f};
            // The densest fog of the four: 0.018, against 0.013 in hail, 0.0065 at night and
            // 0.0033 in normal weather.
            look.fog = {{0.46f, 0.49f, 0.53f}, 0.018f};
            look.particles = Rain();
            look.shadow_strength = 0.55f;
            look.ground_specular = 0.6f;
            look.lamps_on = true;
            break;
        case Weather::Hail:
            look.sky = {{0.36f, 0.39f, 0.45f}, {0.63f, 0.66f, 0.7f}, {0.36f, 0.37f, 0.39f}, 0.0f, {}, 0.0f, 1};
            look.sun = {{-0.35f, -0.85f, 0.35f}, {0.86f, 0.89f, 1.0f}, 0.75f};
            look.ambient_sky = {0.42f, 0.45f, 0.52f};
            look.ambient_ground = {0.22f, 0.22f, 0.24f};
            look.fog = {{0.6f, 0.63f, 0.68f}, 0.013f};
            look.particles = Hail();
            look.shadow_strength = 0.6f;
            // Unlike night and rain, hail leaves lamps_on at its default.
            look.ground_specular = 0.35f;
            break;
    }
    return look;
}

}  // namespace game
