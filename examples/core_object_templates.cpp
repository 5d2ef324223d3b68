// core_object_templates: one street-lamp template, a hundred lamps copied from it.
//   example_core_object_templates [--frames N]
// A template is an object tree kept under a resource path; Engine::Instantiate copies it, with
// its children and components, under a parent. Each lamp's Blinker holds a handle to its own
// "Head" child: in every copy that handle points at that copy's head, so the lamps blink apart.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"

using engine::GameObject;

namespace {

// Switches its head's light on and off every `period_s` seconds, from a phase of its own.
class Blinker : public engine::Component {
  public:
    engine::Handle<GameObject> head;
    float period_s = 1.0f;
    float phase_s = 0.0f;

    void Update() override {
        const float t = engine().time().time() + phase_s;
        head->SetActive(static_cast<int>(t / period_s) % 2 == 0);
    }
};

void BuildLamp(GameObject& lamp) {
    GameObject& pole = lamp.CreateChild("Pole");
    pole.transform().localPosition = {0, 2, 0};
    auto& poleMesh = pole.AddComponent<engine::MeshRenderer>();
    poleMesh.mesh = "Meshes/Cylinder";
    poleMesh.size = {0.15f, 4.0f, 0.15f};
    GameObject& head = lamp.CreateChild("Head");
    head.transform().localPosition = {0, 4.1f, 0};
    head.AddComponent<engine::Light>().range = 10;
    lamp.AddComponent<Blinker>().head = &head;
}

int CountLit(GameObject& street) {
    int lit = 0;
    for (auto& lamp : street.children()) lit += lamp->Find("Head")->activeSelf() ? 1 : 0;
    return lit;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);

    // ---- Init: the template, then a street of a hundred copies, each placed and given a phase.
    engine::Engine engine;
    if (!engine.RegisterTemplate("Props/StreetLamp", BuildLamp)) return 1;
    engine.AddSceneToBuild("Street", [](engine::Scene& scene) { scene.CreateObject("Street"); });
    engine.LoadSceneNow("Street");
    GameObject& street = *engine.Find("Street");
    for (int i = 0; i < 100; ++i) {
        GameObject* lamp = engine.Instantiate("Props/StreetLamp", &street);
        lamp->transform().localPosition = {static_cast<float>(i % 10) * 8, 0, (i / 10) * 8.0f};
        lamp->GetComponent<Blinker>()->phase_s =
            static_cast<float>(i) * 0.013f;  // a ripple down the street
    }
    std::printf("%zu lamps under %s, each with %zu parts\n", street.childCount(),
                street.name().c_str(), street.GetChild(0).childCount());

    // ---- Frame loop: update, then "draw" (how many lamps are lit).
    constexpr double kFrame_s = 1.0 / 60.0;
    for (int frame = 0; frame < frames; ++frame) {
        engine.Frame(kFrame_s);
        if (frame % 30 == 29)
            std::printf("t %5.2f s  %3d of 100 lamps lit\n", engine.time().time(),
                        CountLit(street));
    }

    // ---- De-init: the scene and its copies go with the engine; the template with its resources.
    engine.Shutdown();
    return 0;
}
