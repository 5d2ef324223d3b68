/*
 * Holds one body material per car in a registry kept in the engine's resources, so callers asking
 * for the same car get the same object and a change to it shows on each model wearing it.
 */
#include "game/menus/car_paints.h"

#include "game/menus/skin_textures.h"
#include "packages/vehicle/car_model.h"

namespace game {

CarPaints& CarPaints::Of(engine::Engine& engine) {
    if (auto found = engine.resources().Load<CarPaints>(kCarPaintsPath)) return *found;
    auto made = std::make_shared<CarPaints>();
    // Registered so that the next Load finds this same object; the resources' ownership also keeps
    // the returned reference valid after the local pointer is gone.
    engine.resources().Register(kCarPaintsPath, made);
    return *made;
}

std::shared_ptr<engine::Material> CarPaints::BodyMaterial(int32_t car) {
    // operator[] adds an empty pointer for a new car, and the reference makes the assignment below
    // fill the map's own entry.
    auto& material = materials_[car];
    if (!material) {
        // The cars' clear coat; the texture carries the colour, so the tint stays white.
        material = pkg::vehicle::MakeCarPaint({1, 1, 1}, SkinTexturePath(car, 0));
        material->name = "CarPaint" + std::to_string(car);
    }
    return material;
}

int32_t CarPaints::SelectedSkin(int32_t car) const {
    auto it = selected_.find(car);
    return it == selected_.end() ? 0 : it->second;
}

void CarPaints::RememberSelected(int32_t car, int32_t skin) {
    selected_[car] = skin;
}

std::shared_ptr<engine::Material> SharedCarPaint(engine::Engine& engine, const DataModel& tables,
                                                 int32_t car) {
    RegisterSkinTextures(engine, tables);
    return CarPaints::Of(engine).BodyMaterial(car);
}

}  // namespace game
