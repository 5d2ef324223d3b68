#pragma once
// A simple car kit: body, cabin (greenhouse), wheels and light quads, and the mesh paths it is drawn
// by. The car's origin sits on the ground under the middle of the body; forward is +Z, so its right
// side is -X.

#include <array>

#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"

namespace pkg::vehicle {

using engine::render::MeshData;

struct CarShapeDef {
    float length = 4.2f;
    float width = 1.8f;
    float ground_clearance = 0.22f;  // underside height above the ground
    float body_height = 0.62f;       // underside to shoulder line
    float cabin_height = 0.5f;       // shoulder line to roof
    float cabin_length = 2.2f;       // along the roof's base
    float cabin_offset = -0.25f;     // cabin centre along Z, behind the body centre when negative
    float wheel_radius = 0.33f;
    float wheel_width = 0.24f;
    float wheel_base = 2.6f;         // front axle to rear axle
    float track = 1.56f;             // left wheel centre to right wheel centre
};

// Chamfered body; paint comes from the material colour.
MeshData MakeCarBody(const CarShapeDef& def = {});
// Cabin on top of the body: roof white, windows dark, both multiplied by the material colour.
MeshData MakeCarCabin(const CarShapeDef& def = {});
// Tyre with a light hub, axle along X, centred on the origin (vertex coloured).
MeshData MakeWheel(float radius, float width, int segments = 20);
// Two head-light quads on the nose facing +Z (front), or two tail-light quads facing -Z.
MeshData MakeCarLights(const CarShapeDef& def, bool front);

// Wheel centres in car space: front-left, front-right, rear-left, rear-right.
std::array<glm::vec3, 4> CarWheelCentres(const CarShapeDef& def = {});

// Mesh paths of the hatchback, built for a MeshRenderer's size: body and cabin take the car's
// width x (unused) x length, the wheel its width x diameter x diameter.
inline constexpr const char* kHatchBodyMesh = "Cars/Hatch/Body";
inline constexpr const char* kHatchCabinMesh = "Cars/Hatch/Cabin";
inline constexpr const char* kWheelMesh = "Cars/Wheel";

// Registers the paths above in `library`.
void RegisterCarMeshes(engine::render::MeshLibrary& library);

}  // namespace pkg::vehicle
