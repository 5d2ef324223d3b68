/*
 * Maps a level's weather to entries of the controller's sky and environment lists and switches
 * them on, placing the moon by the car's start direction at night. Nothing is switched off here,
 * so a second call with a different environment would leave both active.
 */
#include "game/gameplay/weather.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/scene.h"

namespace game {

namespace {

void Dress(engine::Scene& scene, const WeatherProps& props, size_t sky, size_t environment,
           const engine::Handle<engine::GameObject>* extra) {
    // Both at() lookups must stay ahead of the first change, so that a bad index throws with the
    // scene untouched.
    std::shared_ptr<engine::SkyMaterial> material = props.skyboxes.at(sky);
    engine::GameObject& env = *props.environments.at(environment);
    if (extra) (*extra)->SetActive(true);
    scene.renderSettings.skybox = std::move(material);
    env.SetActive(true);
}

}  // namespace

glm::vec3 MoonAhead(glm::vec3 forward) {
    constexpr float kRightOfAhead_rad = 0.3f;  // clear of the car, which fills the view's middle
    constexpr float kElevation_rad = 0.17f;    // the tree ring tops out near 0.13 at the start
    glm::vec2 flat{forward.x, forward.z};
    // A forward that is almost vertical has no usable heading, and normalizing a zero vector would
    // give NaN, so +Z takes its place.
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : glm::vec2(0, 1);
    // With +Y up the right of +Z is -X, and the right of +X is +Z.
    const float c = std::cos(kRightOfAhead_rad), s = std::sin(kRightOfAhead_rad);
    // Turns the flat heading 0.3 rad to the right: forward +Z is (0, 1) and becomes (-sin 0.3, cos
    // 0.3), about (-0.296, 0.955).
    const glm::vec2 right{flat.x * c - flat.y * s, flat.x * s + flat.y * c};
    return glm::normalize(glm::vec3(right.x * std::cos(kElevation_rad), std::sin(kElevation_rad),
                                    right.y * std::cos(kElevation_rad)));
}

void ApplyWeather(engine::Scene& scene, Weather weather, bool multiLevel, const WeatherProps& props,
                  glm::vec3 startForward) {
    if (multiLevel) {
        if (weather == Weather::Normal) Dress(scene, props, 0, 3, nullptr);
        return;
    }
    switch (weather) {
        case Weather::Normal:
            Dress(scene, props, 0, 0, nullptr);
            break;
        case Weather::Night:
            Dress(scene, props, 1, 1, nullptr);
            // Runs after Dress, whose at(1) has already proved that the entry exists. The
            // direction is written into the shared sky material, not into a copy.
            props.skyboxes[1]->moonDirection = MoonAhead(startForward);
            break;
        case Weather::Rain:
            Dress(scene, props, 2, 2, &props.rain);
            break;
        case Weather::Hail:
            Dress(scene, props, 2, 2, &props.hail);
            break;
    }
}

}  // namespace game
