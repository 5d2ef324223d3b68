#pragma once
// CarPaints: the body paint of each car for the whole run, one material per car record. The
// showroom model of a car and the car a level builds for the same record wear the very same
// material, so the skin chosen in the showroom shows in play. It also remembers the skin last
// selected for each car in this run, which the skin screen paints back when the player leaves it
// with a locked skin on display. Kept in resources() under "Shop/CarPaints", so it outlives every
// scene of its engine.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/material.h"
#include "game/progress/game_data.h"

namespace game {

inline constexpr const char* kCarPaintsPath = "Shop/CarPaints";

class CarPaints {
  public:
    // The engine's registry, made on first use.
    static CarPaints& Of(engine::Engine& engine);

    // Car `car`'s body material, made on first use wearing skin 0.
    std::shared_ptr<engine::Material> BodyMaterial(int32_t car);
    // The skin selected last for `car` in this run; 0 before any.
    int32_t SelectedSkin(int32_t car) const;
    void RememberSelected(int32_t car, int32_t skin);

  private:
    std::map<int32_t, std::shared_ptr<engine::Material>> materials_;
    std::map<int32_t, int32_t> selected_;
};

// The shared body material of car `car`, with the skin textures of `tables` registered first so
// the material's texture is there to draw. What the levels' cars and the showroom models wear.
std::shared_ptr<engine::Material> SharedCarPaint(engine::Engine& engine, const DataModel& tables,
                                                 int32_t car);

}  // namespace game
