#include "game/gameplay/weather.h"

#include "engine/core/scene.h"

namespace game {

namespace {

void Dress(engine::Scene& scene, const WeatherProps& props, size_t sky, size_t environment,
           const engine::Handle<engine::GameObject>* extra) {
    std::shared_ptr<engine::SkyMaterial> material = props.skyboxes.at(sky);
    engine::GameObject& env = *props.environments.at(environment);
    if (extra) (*extra)->SetActive(true);
    scene.renderSettings.skybox = std::move(material);
    env.SetActive(true);
}

}  // namespace

void ApplyWeather(engine::Scene& scene, Weather weather, bool multiLevel, const WeatherProps& props) {
    if (multiLevel) {
        if (weather == Weather::Normal) Dress(scene, props, 0, 3, nullptr);
        return;
    }
    switch (weather) {
        case Weather::Normal: Dress(scene, props, 0, 0, nullptr); break;
        case Weather::Night: Dress(scene, props, 1, 1, nullptr); break;
        case Weather::Rain: Dress(scene, props, 2, 2, &props.rain); break;
        case Weather::Hail: Dress(scene, props, 2, 2, &props.hail); break;
    }
}

}  // namespace game
