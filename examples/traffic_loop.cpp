// traffic_loop: a traffic car laps a loop and stops for a body in its way.
//   example_traffic_loop [--frames N]
// The car is a TrafficDriver on a scene object; it asks `watchedBody` every step which body to
// yield to (here a crate dropped onto the road after 6 s and lifted away again at 18 s). Once a
// second its place, speed and whether it is yielding are printed.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"
#include "packages/traffic/traffic_driver.h"

using engine::GameObject;
using engine::physics::BoxCollider;
using engine::physics::PhysicsSystem;
using pkg::traffic::TrafficDriver;

int main(int argc, char** argv) {
    int frames = 24 * 60;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);

    // ---- Init
    engine::EngineDef def;
    def.time.fixedDeltaTime = 0.0334f;
    engine::Engine engine(def);
    auto& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());

    TrafficDriver* driver = nullptr;
    GameObject* crate = nullptr;
    engine.AddSceneToBuild("Road", [&](engine::Scene& s) {
        GameObject& ground = s.CreateObject("Ground");
        ground.transform().localPosition = {0, -0.5f, 0};
        ground.AddComponent<BoxCollider>().size = {100, 1, 100};

        GameObject& car = s.CreateObject("Traffic");
        driver = &car.AddComponent<TrafficDriver>();
        driver->def.waypoints = {{-20, 0, -10}, {20, 0, -10}, {20, 0, 10}, {-20, 0, 10}};  // 40 x 20 m
        driver->def.speed = 6;  // m/s
        driver->watchedBody = [&] { return crate->activeSelf() ? physics.BodyOf(*crate) : engine::physics::BodyId{}; };

        crate = &s.CreateObject("Crate");
        crate->SetActive(false);
        crate->transform().localPosition = {-12, 0.5f, 10};  // on the far straight
        crate->AddComponent<engine::physics::Rigidbody>().mass = 50;
        crate->AddComponent<BoxCollider>();
    });
    engine.LoadSceneNow("Road");

    // ---- Frame loop
    constexpr double kFrame_s = 1.0 / 60.0;
    for (int frame = 0; frame < frames; ++frame) {
        // Update
        if (frame == 6 * 60) crate->SetActive(true);
        if (frame == 18 * 60) crate->SetActive(false);
        engine.Frame(kFrame_s);

        // Draw: one line a second.
        if (frame % 60 == 59) {
            const glm::vec3 p = driver->transform().position();
            std::printf("t %5.2f s  traffic at (%6.2f, %6.2f)  %4.1f m/s  %s%s\n", engine.time().time(), p.x, p.z,
                        driver->car()->Speed(), driver->car()->IsYielding() ? "yielding" : "driving",
                        crate->activeSelf() ? "  (crate on the road)" : "");
        }
    }

    // ---- De-init
    engine.Shutdown();
    return 0;
}
