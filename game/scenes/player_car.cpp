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
#include "packages/vehicle/car_meshes.h"
#include "packages/vehicle/player_camera.h"

namespace game {

using engine::GameObject;
using engine::render::kArrowMesh;
using engine::render::kQuadMesh;
using pkg::vehicle::kHatchBodyMesh;
using pkg::vehicle::kHatchCabinMesh;
using pkg::vehicle::kWheelMesh;
using style::AddMesh;

namespace {
// Matches the default car body: 4.2 m long, 1.8 m wide; wheel centres as the physics car has them.
constexpr float kLength = 4.2f, kWidth = 1.8f;
constexpr float kWheelbase = 2.55f, kTrack = 1.48f, kWheelRadius = 0.31f;

void AddCarLights(GameObject& car) {
    AddMesh(car, "HeadLights", kQuadMesh, {0.35f, 0.14f, 0}, {0.55f, 0.62f, kLength * 0.5f + 0.01f},
            style::Glow({1.0f, 0.97f, 0.85f}));
    AddMesh(car, "HeadLights2", kQuadMesh, {0.35f, 0.14f, 0},
            {-0.55f, 0.62f, kLength * 0.5f + 0.01f}, style::Glow({1.0f, 0.97f, 0.85f}));
}

}  // namespace

void AddCarWheels(GameObject& car) {
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    // +X is the car's left.
    const glm::vec3 at[] = {{kTrack / 2, kWheelRadius, kWheelbase / 2},
                            {-kTrack / 2, kWheelRadius, kWheelbase / 2},
                            {kTrack / 2, kWheelRadius, -kWheelbase / 2},
                            {-kTrack / 2, kWheelRadius, -kWheelbase / 2}};
    for (int i = 0; i < 4; ++i)
        AddMesh(car, names[i], kWheelMesh, {0.22f, kWheelRadius * 2, kWheelRadius * 2}, at[i],
                style::Paint({0.12f, 0.12f, 0.12f}));
}

void AddCarBodyMeshes(GameObject& car, glm::vec3 paint, bool withWheels) {
    AddMesh(car, "Body", kHatchBodyMesh, {kWidth, 0, kLength}, {0, 0, 0}, style::Paint(paint),
            true);
    AddMesh(car, "Cabin", kHatchCabinMesh, {kWidth, 0, kLength}, {0, 0, 0},
            style::Paint(glm::mix(paint, {1, 1, 1}, 0.25f)));
    AddCarLights(car);
    if (withWheels) AddCarWheels(car);
}

void AddCarBodyMeshes(GameObject& car, std::shared_ptr<engine::Material> bodyPaint,
                      bool withWheels) {
    AddMesh(car, "Body", kHatchBodyMesh, {kWidth, 0, kLength}, {0, 0, 0}, bodyPaint, true);
    AddMesh(car, "Cabin", kHatchCabinMesh, {kWidth, 0, kLength}, {0, 0, 0}, bodyPaint);
    AddCarLights(car);
    if (withWheels) AddCarWheels(car);
}

GameObject& BuildPlayerCar(GameObject& levelRoot, const CarRecord& record, const GameData& tables,
                           bool withArrow) {
    GameObject& car = levelRoot.CreateChild("Car");
    car.SetTag("Player");
    car.transform().localPosition = record.start_position;
    car.transform().localRotation = style::Yaw(record.start_heading_deg);

    auto& controller = car.AddComponent<pkg::vehicle::CarController>();
    const auto& cars = tables.data.characterModelT20;
    if (!cars.empty()) {
        const auto& stats = cars[static_cast<size_t>(
            std::clamp<int32_t>(record.model, 0, static_cast<int32_t>(cars.size()) - 1))];
        controller.params = pkg::vehicle::FromStats(stats.health, stats.healthRecovery,
                                                    stats.stamina, stats.staminaRecovery);
    }
    car.AddComponent<engine::FixedStepMotion>();
    // The body meshes sit on a shell of their own that leans in corners and under the brakes; the
    // wheels stay with the car.
    GameObject& shell = car.CreateChild("Shell");
    AddCarBodyMeshes(shell, SharedCarPaint(car.engine(), tables.data, record.model), false);
    AddCarWheels(car);
    car.AddComponent<pkg::vehicle::BodyLean>().shell = &shell;
    // A knock is heard and felt: the bump sound and a jolt of the view, both by how hard it was.
    engine::Engine* engine = &car.engine();
    car.AddComponent<pkg::vehicle::BumpSensor>().onBump = [engine](float impact_mps) {
        if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBump(impact_mps);
        if (auto* camera = engine->FindObjectOfType<pkg::vehicle::PlayerCamera>())
            camera->Shake(std::min(0.25f, 0.05f * impact_mps));
    };

    // Head lamps that light the road at night (and cost little by day).
    GameObject& lamp = car.CreateChild("HeadLamp");
    lamp.transform().localPosition = {0, 0.7f, 2.3f};
    auto& light = lamp.AddComponent<engine::Light>();
    light.kind = engine::LightKind::Spot;
    light.range = 22;
    light.intensity = 1.6f;
    light.spotAngle_deg = 70;
    lamp.transform().localRotation = glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0));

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
