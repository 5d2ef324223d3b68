/*
 * Registers a template for each car record, numbered by its place in the table; building one adds
 * the model and hands the same paint object to its MatHandler.
 */
#include "game/menus/showroom_models.h"

#include <string>

#include "game/menus/car_paints.h"
#include "game/menus/mat_handler.h"
#include "game/scenes/player_car.h"

namespace game {
namespace {

// The one place the showroom asks for a car's model.
void BuildCarModel(engine::GameObject& root, int32_t car,
                   std::shared_ptr<engine::Material> bodyPaint) {
    AddCarModel(root, car, std::move(bodyPaint));
}

}  // namespace

bool RegisterShowroomModels(engine::Engine& engine, const DataModel& tables) {
    bool built = true;
    for (size_t i = 0; i < tables.characterModelT20.size(); ++i) {
        const auto car = static_cast<int32_t>(i);
        const std::string path = std::string(kShowroomModelFolder) + "/car" + std::to_string(car);
        // An existing template is kept, so a repeated call adds only the missing cars.
        if (engine.resources().Contains(path)) continue;
        auto paint = SharedCarPaint(engine, tables, car);
        // The lambda holds its own reference to the paint, which therefore lives as long as the
        // template's builder. One failure makes the result false, but the remaining cars are still
        // registered.
        built &= engine.RegisterTemplate(path, [car, paint](engine::GameObject& root) {
            BuildCarModel(root, car, paint);
            root.AddComponent<MatHandler>().MyMaterials = paint;
        });
    }
    return built;
}

}  // namespace game
