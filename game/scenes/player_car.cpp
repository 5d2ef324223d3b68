/*
 * Assembles the level's own car from its record and the game tables. BuildPlayerCar places the
 * object, gives its controller the stats, then hangs the model on it through AddCarModel, and the
 * lights that call returns later receive the head lamp as their beam. The shell has to exist
 * before the model and the lean component, since both are handed a pointer to it.
 * SetCarLampsForLowLight works separately, on whatever cars stand under the root it is given.
 */
#include "game/scenes/player_car.h"

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/render/basic_meshes.h"
#include "game/gameplay/arrow_script.h"
#include "game/gameplay/sound_manager.h"
#include "game/menus/car_paints.h"
#include "game/scenes/scene_style.h"
#include "packages/vehicle/body_lean.h"
#include "packages/vehicle/bump_sensor.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/car_lights.h"
#include "packages/vehicle/car_model.h"
#include "packages/vehicle/player_camera.h"

namespace game {

using engine::GameObject;
using engine::render::kArrowMesh;
using style::AddMesh;

pkg::vehicle::CarModelObjects AddCarModel(GameObject& car, int model,
                                          std::shared_ptr<engine::Material> paint,
                                          GameObject* bodyParent, pkg::vehicle::CarMotion motion) {
    return pkg::vehicle::AddCarModel(car, model, pkg::vehicle::DefaultCarLook(std::move(paint)),
                                     bodyParent, motion);
}

void SetCarLampsForLowLight(GameObject& root, bool lowLight) {
    for (auto* lights : root.GetComponentsInChildren<pkg::vehicle::CarLights>(true)) {
        lights->lowLight = lowLight;
        lights->Apply();
    }
}

GameObject& BuildPlayerCar(GameObject& levelRoot, const CarRecord& record, const GameData& tables,
                           bool withArrow) {
    GameObject& car = levelRoot.CreateChild("Car");
    car.SetTag("Player");
    car.transform().localPosition = record.start_position;
    car.transform().localRotation = style::Yaw(record.start_heading_deg);

    auto& controller = car.AddComponent<pkg::vehicle::CarController>();
    const auto& cars = tables.data.characterModelT20;
    // A record may hold a model out of range: -1 builds model 0, and a number too high builds the
    // last one.
    const int model = std::clamp<int32_t>(record.model, 0, pkg::vehicle::kCarModelCount - 1);
    if (!cars.empty()) {
        // The table may have fewer rows than there are models, so the last row serves the rest:
        // with two rows, model 3 takes row 1.
        const auto& stats = cars[static_cast<size_t>(
            std::min<int32_t>(model, static_cast<int32_t>(cars.size()) - 1))];
        controller.params = pkg::vehicle::ModelParams(model, stats.health, stats.healthRecovery,
                                                      stats.stamina, stats.staminaRecovery);
    } else {
        // An empty table still gives a drivable car, with 0.5 for all four stats.
        controller.params = pkg::vehicle::ModelParams(model, 0.5f, 0.5f, 0.5f, 0.5f);
    }
    car.AddComponent<engine::FixedStepMotion>();
    // The body meshes sit on a shell of their own that leans in corners and under the brakes; the
    // wheels stay with the car.
    GameObject& shell = car.CreateChild("Shell");
    pkg::vehicle::CarLights* lights =
        AddCarModel(car, model, SharedCarPaint(car.engine(), tables.data, record.model), &shell)
            .lights;
    car.AddComponent<pkg::vehicle::BodyLean>().shell = &shell;
    // A knock is heard and felt: the bump sound and a jolt of the view, both by how hard it was.
    engine::Engine* engine = &car.engine();
    // The callback holds only the engine pointer and looks up the sound manager and the camera at
    // each bump, so either may be absent or replaced after the car is built.
    car.AddComponent<pkg::vehicle::BumpSensor>().onBump = [engine](float impact_mps) {
        if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBump(impact_mps);
        // The jolt grows by 0.05 per m/s and stops at 0.25, which a 5 m/s knock reaches.
        if (auto* camera = engine->FindObjectOfType<pkg::vehicle::PlayerCamera>())
            camera->Shake(std::min(0.25f, 0.05f * impact_mps));
    };

    // Head lamps that light the road in the dark (switched off by day, with the lamp glass).
    GameObject& lamp = car.CreateChild("HeadLamp");
    const pkg::vehicle::CarModelDef& shape = pkg::vehicle::CarModel(model);
    // Half the length, shifted by the body's own centre, is the front of the car; the last 0.1
    // puts the lamp just ahead of it.
    lamp.transform().localPosition = {0, shape.nose_height - 0.1f,
                                      shape.length * 0.5f + shape.body_centre_z + 0.1f};
    auto& light = lamp.AddComponent<engine::Light>();
    light.kind = engine::LightKind::Spot;
    light.range = 22;
    light.intensity = 3.4f;
    light.spotAngle_deg = 70;
    // A positive turn about X dips the forward Z axis, here by 8 degrees towards the road.
    lamp.transform().localRotation = glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0));
    // The beam is linked before Apply, so that this call already finds it.
    lights->beam = &light;
    lights->Apply();

    if (!withArrow) return car;
    GameObject& arrow = car.CreateChild("Arrow");
    arrow.SetTag("Arrow");
    arrow.transform().localPosition = {0, 2.3f, 0};
    arrow.AddComponent<ArrowScript>();
    AddMesh(arrow, "Shape", kArrowMesh, {1.2f, 0.15f, 2.0f}, {0, 0, -0.6f},
            style::Glow({0.2f, 1.0f, 0.35f}));
    return car;
}

}  // namespace game
