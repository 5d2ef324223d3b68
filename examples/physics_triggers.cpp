// physics_triggers: a crate falls through a trigger gate onto the ground.
//   example_physics_triggers [--frames N]
// Colliders and a rigid body are plain components; the physics system makes the bodies, steps the
// world in the fixed step and sends enter / stay / leave to the components of both objects.
// Each event is printed as it arrives, and the crate's height every half second.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"

using engine::GameObject;
using namespace engine::physics;

namespace {

// Prints every trigger event this object receives.
class TriggerPrinter : public engine::Component {
public:
    void OnTriggerEnter(GameObject& other) override { Print("enters", other); }
    void OnTriggerStay(GameObject& other) override { ++stays_; (void)other; }
    void OnTriggerExit(GameObject& other) override { Print("leaves", other); }

private:
    void Print(const char* what, GameObject& other) {
        std::printf("t %5.2f s  %-6s %s %s (after %d stay events)\n", engine().time().time(),
                    gameObject().name().c_str(), what, other.name().c_str(), stays_);
        stays_ = 0;
    }
    int stays_ = 0;
};

void BuildYard(engine::Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.AddComponent<BoxCollider>().size = {20, 1, 20};

    GameObject& gate = scene.CreateObject("Gate");
    gate.transform().localPosition = {0, 3, 0};
    auto& sensor = gate.AddComponent<BoxCollider>();
    sensor.size = {3, 1, 3};
    sensor.isTrigger = true;  // reports, pushes nothing
    gate.AddComponent<TriggerPrinter>();

    GameObject& crate = scene.CreateObject("Crate");
    crate.transform().localPosition = {0, 6, 0};
    crate.AddComponent<Rigidbody>().mass = 20;
    crate.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    crate.AddComponent<TriggerPrinter>();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 180;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);

    // ---- Init
    engine::EngineDef def;
    def.time.fixedDeltaTime = 0.0334f;  // the game's physics step
    engine::Engine engine(def);
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    engine.AddSceneToBuild("Yard", BuildYard);
    engine.LoadSceneNow("Yard");
    GameObject* crate = engine.Find("Crate");

    // ---- Frame loop: update, then "draw" (a line of text)
    constexpr double kFrame_s = 1.0 / 60.0;
    for (int frame = 0; frame < frames; ++frame) {
        engine.Frame(kFrame_s);
        if (frame % 30 == 29)
            std::printf("t %5.2f s  crate at y %.2f m\n", engine.time().time(), crate->transform().position().y);
    }

    // ---- De-init: the engine tears the scene and its bodies down.
    engine.Shutdown();
    return 0;
}
