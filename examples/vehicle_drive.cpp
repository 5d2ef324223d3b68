// vehicle_drive: the player's car driven by a script through the virtual axes.
//   example_vehicle_drive [--frames N] [--manual]
// The car is a CarController on a scene object: it reads "Horizontal", "Vertical" and "Brake",
// drives the raycast car in the fixed step, and the vehicle settings put the object on the car's
// pose after every physics step. Once a second the speed, gear and pose are printed.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle_settings.h"

using engine::GameObject;
using pkg::vehicle::CarController;
using pkg::vehicle::Gear;

namespace {

struct Controls {
    float steer = 0, throttle = 0;
    bool brake = false;
};

// What the scripted driver does at game time t (seconds).
Controls Script(double t) {
    if (t < 4) return {0, 1, false};        // pull away
    if (t < 7) return {-0.6f, 0.4f, false}; // ease round to the left
    if (t < 9) return {0, 0, true};         // stop
    if (t < 13) return {0, -1, false};      // hold back: reverse (automatic gear)
    return {0, 0, true};
}

const char* GearName(Gear g) { return g == Gear::Drive ? "D" : g == Gear::Reverse ? "R" : "N"; }

}  // namespace

int main(int argc, char** argv) {
    int frames = 15 * 60;
    bool manual = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--manual")) manual = true;
    }

    // ---- Init: the physics system first, the vehicle settings after it (they sync the cars).
    engine::EngineDef def;
    def.time.fixedDeltaTime = 0.0334f;
    engine::Engine engine(def);
    engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
    auto& settings = engine.AddSystem(std::make_unique<pkg::vehicle::VehicleSettings>());
    settings.automaticGear = !manual;
    pkg::input::VirtualInput& input = pkg::input::Of(engine);
    input.RegisterStandardControls();

    CarController* car = nullptr;
    engine.AddSceneToBuild("Lot", [&](engine::Scene& s) {
        GameObject& ground = s.CreateObject("Ground");
        ground.transform().localPosition = {0, -0.5f, 0};
        ground.AddComponent<engine::physics::BoxCollider>().size = {300, 1, 300};
        GameObject& body = s.CreateObject("Car");
        body.SetTag("Player");
        car = &body.AddComponent<CarController>();
    });
    engine.LoadSceneNow("Lot");

    // ---- Frame loop
    constexpr double kFrame_s = 1.0 / 60.0;
    bool shifted = false;
    for (int frame = 0; frame < frames; ++frame) {
        // Update: the script stands in for the on-screen controls.
        const double t = engine.time().time();
        Controls c = Script(t);
        if (manual && c.throttle < 0 && t >= 9) {
            if (!shifted) car->SetGear(Gear::Reverse);  // manual: pick reverse, then press forward
            shifted = true;
            c.throttle = -c.throttle;
        }
        input.GetAxis(pkg::input::kHorizontal)->Update(c.steer);
        input.GetAxis(pkg::input::kVertical)->Update(c.throttle);
        c.brake ? input.SetButtonDown(pkg::input::kBrake) : input.SetButtonUp(pkg::input::kBrake);
        engine.Frame(kFrame_s);

        // Draw: one line a second.
        if (frame % 60 == 59) {
            const glm::vec3 p = car->transform().position();
            const glm::vec3 f = car->transform().forward();
            std::printf("t %5.2f s  %6.1f km/h  gear %s  at (%6.2f, %6.2f) heading %6.1f deg\n", engine.time().time(),
                        car->SpeedKmh(), GearName(car->gear()), p.x, p.z, std::atan2(f.x, f.z) * 57.29578f);
        }
    }

    // ---- De-init
    engine.Shutdown();
    return 0;
}
