#pragma once
// The car models: each body is lofted from profile curves (the top line over bonnet, windscreen,
// roof and boot; the sill line broken by the wheel arches; the plan outline with its rounded
// corners) into a smooth, rounded shell, and dressed with glass, chrome, black trim (bumpers, door
// lines, mirror feet), number plates, light clusters and wheels with a rubber tyre and a spoked
// rim.
//
// Car space: the origin sits on the ground under the middle of the wheelbase, forward is +Z, up is
// +Y, so the car's left is +X (as pkg::vehicle::Vehicle has it).
//
// Paint UVs. The painted body is mapped by a side projection, the same on both flanks (the right
// flank sees it mirrored): u = 0 at the tail's end to 1 at the nose's tip, v = 0 at the roof's
// highest point down to 1 at the ground (a texture's first row is the roof line). Tops (bonnet,
// roof, boot) take the same projection, so a stripe texture runs nose to tail along the flanks and
// over the top; a texture of horizontal bands (flames, a two-tone split) shows them at the heights
// they have in the picture.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"
#include "packages/vehicle/car_params.h"

namespace pkg::vehicle {

// Sizes and curves of one model, metres in car space.
struct CarModelDef {
    std::string name;
    float length = 4.2f;
    float width = 1.78f;
    float wheelbase = 2.55f;
    float track = 1.5f;  // between the wheel centres
    float wheel_radius = 0.31f;
    float wheel_width = 0.21f;
    float body_centre_z = 0.1f;   // the body's middle ahead of the wheelbase's middle
    float sill_height = 0.24f;    // underside between the wheels and at the bumpers
    float nose_height = 0.72f;    // top of the body at the nose's tip
    float bonnet_height = 0.92f;  // top of the body where the windscreen starts
    float belt_height = 0.98f;    // shoulder line: the side windows start here
    float tail_height =
        0.95f;  // top of the body at the tail's end (the boot lid, or under a hatch)
    float roof_height = 1.47f;
    // Greenhouse stations along Z (from the body's middle): windscreen foot, roof front, roof back,
    // rear screen foot.
    float windscreen_base_z = 0.75f;
    float roof_front_z = -0.05f;
    float roof_rear_z = -1.35f;
    float rear_screen_base_z = -1.8f;
    float b_pillar_z = -0.55f;        // middle of the pillar between the side windows
    float side_glass_rear_z = -1.5f;  // where the side glass ends at the back (the C pillar behind)
    float rear_door_z = -1.45f;       // rear edge of the rear doors; -10 for a two-door body
    float roof_half_width_share = 0.82f;  // roof width over the width at the belt
    float corner_radius = 0.32f;          // plan corners at nose and tail
    int spokes = 5;
    bool spoiler = false;  // a lip on the boot lid
    // Handling that comes with the body rather than the car table's stats.
    float max_steer_deg = 33.0f;  // full lock (CarParams::max_steer_deg)
    float mass_share = 1.0f;      // of the stats' mass: a small body weighs less
};

// Shipped models by the car table's index: 0 Hatch, 1 Sedan, 2 Coupe, 3 Sport.
inline constexpr int kCarModelCount = 4;
const CarModelDef& CarModel(int index);  // clamped into 0..kCarModelCount-1

// The handling of model `index` with the car table's four stats (0..1 each): FromStats for engine,
// brakes, grip and mass, then the model's own size, wheels, collision box and steering lock.
CarParams ModelParams(int index, float health, float healthRecovery, float stamina,
                      float staminaRecovery);

// What one model is made of, each part its own material slot.
struct CarModelParts {
    engine::render::MeshData paint;   // the lofted body, mirror shells
    engine::render::MeshData glass;   // windscreen, side windows, rear screen
    engine::render::MeshData chrome;  // window surround, grille bar, door handles
    engine::render::MeshData
        trim;  // black: bumpers' lower lips, door lines, mirror feet, wheel wells
    engine::render::MeshData plates;  // number plates (vertex coloured: white field, dark border)
    engine::render::MeshData head_lights;
    engine::render::MeshData tail_lights;
    engine::render::MeshData brake_lights;
    engine::render::MeshData reverse_lights;
    engine::render::MeshData tyre;  // one wheel, axle along X, centred, outer face +X
    engine::render::MeshData rim;
};

// How finely a model is built: as seen near, as seen far off (a coarser shell and greenhouse, no
// door lines, handles or mirrors, and wheels with a plain disc for a rim), or in the distance
// (coarser still), with the same parts.
enum class CarDetail { Full, Far, Distant };

CarModelParts BuildCarModelParts(const CarModelDef& def, CarDetail detail = CarDetail::Full);

// Wheel centres in car space: front-left, front-right, rear-left, rear-right.
std::array<glm::vec3, 4> ModelWheelCentres(const CarModelDef& def);

// The parts of a car that keeps still (parked, a gallery's model): its four wheels set at their
// centres and merged, the tyres into `tyre` and the rims into `chrome`, so the whole car is one
// mesh per material; `rim` is left empty.
CarModelParts StillCarParts(const CarModelDef& def, CarDetail detail = CarDetail::Full);

// What a car casts its shadow with: its painted shell, glass and four tyres as one mesh (trim,
// chrome, lamps and plates lie on the shell and add nothing to its shadow; a wheel's turn shows
// in no shadow).
engine::render::MeshData CarCasterMesh(const CarModelDef& def);

// Mesh paths of model `index`: "Cars/Models/<Name>/Body" (submeshes paint, glass, chrome, trim,
// plates), ".../StillBody" (paint, glass, chrome with the rims, trim, plates, the four tyres),
// ".../HeadLights", ".../TailLights", ".../BrakeLights", ".../ReverseLights", ".../Wheel" (tyre,
// rim), ".../Caster" (CarCasterMesh); ".../FarBody", ".../FarStillBody" and ".../FarWheel" are the
// same at CarDetail::Far, ".../DistantBody", ".../DistantStillBody" and ".../DistantWheel" at
// CarDetail::Distant.
std::string CarMeshPath(int index, const std::string& part);

// Registers every model's meshes, a model's made together when one of them is first looked up;
// cars of one model share them.
void RegisterCarModels(engine::render::MeshLibrary& library);

// The materials a car is drawn with. The paint is the caller's, so one paint can be shared between
// cars (the showroom's model and the level's car); the rest are shared by every car unless
// replaced.
struct CarLook {
    std::shared_ptr<engine::Material> paint;
    std::shared_ptr<engine::Material> glass;
    std::shared_ptr<engine::Material> chrome;
    std::shared_ptr<engine::Material> trim;
    std::shared_ptr<engine::Material> plates;
    std::shared_ptr<engine::Material> rubber;
};

// A clear-coated paint of this colour, as it looks on screen (texture optional, mapped as above).
std::shared_ptr<engine::Material> MakeCarPaint(glm::vec3 colour, const std::string& texture = "");
// Everything but the paint: the shared glass, chrome, trim, plate and rubber materials.
CarLook DefaultCarLook(std::shared_ptr<engine::Material> paint);

// Below this share of the view's height a car is drawn at CarDetail::Far: about 17 m away in a
// 60 degree view, where the car is some 50 pixels tall on a 720-pixel screen (the chase camera
// follows at under 7 m; a showroom shows its car closer still).
inline constexpr float kFarCarShare = 0.25f;
// Below this one, at CarDetail::Distant: some 40 m away, the car 20 pixels tall.
inline constexpr float kDistantCarShare = 0.1f;

class CarLights;

// What AddCarModel built.
struct CarModelObjects {
    engine::GameObject* body = nullptr;
    // WheelFL, WheelFR, WheelRL, WheelRR; null when still
    std::array<engine::GameObject*, 4> wheels{};
    CarLights* lights = nullptr;
};

// A car that never moves (a parked one) has its wheels in its body: seven draws fewer, and its
// parts merge with the other still cars' around it.
enum class CarMotion { Moving, Still };

// Builds model `index` on `car` (origin on the ground under the middle of the wheelbase): the
// children "Body", "HeadLights", "TailLights", "BrakeLights" and "ReverseLights" under
// `body_parent` (the car itself when null; a leaning shell in play), the wheels WheelFL, WheelFR,
// WheelRL and WheelRR under the car at their centres (each with a drawn child "Wheel"; a
// CarController turns and steers them), and a CarLights on the car that switches the lamps (each
// car has lamp materials of its own). The Body casts the whole car's shadow with the Caster mesh;
// body and wheels are drawn at CarDetail::Far while the car looks small (kFarCarShare). A
// still car has no wheel objects: its "Body" draws the StillBody mesh.
CarModelObjects AddCarModel(engine::GameObject& car, int index, const CarLook& look,
                            engine::GameObject* body_parent = nullptr,
                            CarMotion motion = CarMotion::Moving);

}  // namespace pkg::vehicle
