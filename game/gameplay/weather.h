#pragma once
// The weather of a level and how a level controller dresses the scene for it.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/render_data.h"

namespace game {

enum class Weather : int32_t { Normal = 0, Night = 1, Rain = 2, Hail = 3 };

// What a controller has for the weather, as its scene fields hold it.
struct WeatherProps {
    const std::vector<std::shared_ptr<engine::SkyMaterial>>& skyboxes;
    const std::vector<engine::Handle<engine::GameObject>>& environments;
    const engine::Handle<engine::GameObject>& rain;
    const engine::Handle<engine::GameObject>& hail;
};

// Sets the scene's sky and activates the environment (and rain or hail) for `weather`:
//   gas-station and tricky levels: Normal sky 0 / env 0, Night 1 / 1, Rain 2 / 2 + rain, Hail 2 / 2
//   + hail; multi-level levels: Normal sky 0 / env 3; any other weather leaves the scene as it is.
// At night the moon is hung where the chase view of a car starting toward `startForward` looks
// (MoonAhead). An index outside the props' lists throws std::out_of_range before anything changes.
void ApplyWeather(engine::Scene& scene, Weather weather, bool multiLevel, const WeatherProps& props,
                  glm::vec3 startForward = {0, 0, 1});

// Toward the moon for a car starting toward `forward`: a little right of straight ahead and high
// enough to clear the trees and hills round a level, yet inside the upper half of the chase view,
// which looks down on the car and sees about 15 degrees above the horizon.
glm::vec3 MoonAhead(glm::vec3 forward);

}  // namespace game
