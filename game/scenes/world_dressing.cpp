/*
 * Builds the surroundings once per scene and hands back handles to the parts that get switched
 * later. The field and far scenery stay on, while the environments, rain and hail are built
 * complete and then set inactive, so something else must activate what a level needs. Skies and
 * particle falls take their values from LookFor, which keeps them in step with the weather looks.
 * The order in which skies and environments are stored is a contract with whoever indexes them.
 */
#include "game/scenes/world_dressing.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/render/basic_meshes.h"
#include "game/gameplay/lightning.h"
#include "game/scenes/far_scenery.h"
#include "game/scenes/indoor_lighting.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/tree_meshes.h"
#include "game/scenes/weather_look.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kCylinderMesh;
using engine::render::kSphereMesh;
using style::AddMesh;

// Copies the sky, sun, sky ambient and fog of a weather's look into a skybox material. Shadow
// strength, lamps and particles are not carried over, and clouds are chosen here because they are
// not taken from the look.
std::shared_ptr<engine::SkyMaterial> SkyFor(Weather weather, const char* name) {
    const engine::render::SceneLook look = LookFor(weather);
    auto sky = std::make_shared<engine::SkyMaterial>();
    sky->name = name;
    sky->top = look.sky.top;
    sky->horizon = look.sky.horizon;
    sky->bottom = look.sky.bottom;
    // The look stores the way sunlight travels and the material wants the way to the sun: normal
    // weather's {-0.6, -0.62, 0.45} becomes {0.6, 0.62, -0.45}, above the horizon.
    sky->sunDirection = -look.sun.direction;
    sky->sunColor = look.sun.colour;
    sky->sunIntensity = look.sun.intensity;
    sky->ambient = look.ambient_sky;
    // An amount in the look becomes a yes or no here; WindowsAfterDark reads this flag to light
    // windows.
    sky->stars = look.sky.stars > 0;
    sky->fogDensity = look.fog.density;
    sky->fogColor = look.fog.colour;
    // Fair-weather clouds by day, a low grey deck under rain; by night the moon hangs low between
    // +X and +Z, ahead of the chase camera in most night levels (their cars start facing +X).
    if (weather == Weather::Normal) {
        sky->clouds = 0.42f;
        sky->cloudColor = {1.0f, 1.0f, 1.0f};
    } else if (weather == Weather::Rain) {
        sky->clouds = 0.85f;
        sky->cloudColor = {0.62f, 0.64f, 0.68f};
    } else if (weather == Weather::Night) {
        sky->clouds = 0.18f;
        sky->cloudColor = {0.09f, 0.1f, 0.15f};
        sky->moonDirection = {0.75f, 0.3f, 0.6f};
    }
    return sky;
}

// Spaces `count` children evenly on a circle round (0, 0, 30) and lets `make` furnish each one in
// its own local space. With radius 45 and count 10 the first stands at (45, 0, 30) and the rest
// follow at 36 degree steps.
void Ring(GameObject& env, const char* name, float radius, int count, auto&& make) {
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        GameObject& o = env.CreateChild(name);
        o.transform().localPosition = {radius * std::cos(a), 0, radius * std::sin(a) + 30};
        make(o, i);
    }
}

// The trees round the field, a mix of kinds; their sizes cycle so neighbours differ.
void Tree(GameObject& o, int i) {
    static constexpr PlantKind kKinds[] = {PlantKind::Broadleaf, PlantKind::Conifer,
                                           PlantKind::Broadleaf, PlantKind::Poplar};
    // Kinds repeat every 4 indices and the i % 3 sizes every 3, so the mix repeats after 12. Index
    // 5, for example, is a conifer 3.8 m wide and 9 + 2 = 11 m tall, turned by 235 degrees.
    const PlantKind kind = kKinds[i % 4];
    const float width = kind == PlantKind::Broadleaf ? 5.5f + static_cast<float>(i % 3)
                        : kind == PlantKind::Conifer ? 3.8f
                                                     : 2.8f;
    const float height = kind == PlantKind::Broadleaf ? 7.5f + static_cast<float>(i % 2) * 1.5f
                                                      : 9.0f + static_cast<float>(i % 3);
    AddPlant(o, kind, {0, 0, 0}, static_cast<float>(i) * 47.0f, width, height);
}

}  // namespace

WorldDressing BuildWorldDressing(engine::Scene& scene, const GameSounds& sounds) {
    WorldDressing w;
    // The order must match the indices documented on WorldDressing::skyboxes; the scene starts
    // under the first, the day sky.
    w.skyboxes = {SkyFor(Weather::Normal, "Day"), SkyFor(Weather::Night, "Night"), SkyFor(Weather::Rain, "Overcast")};
    scene.renderSettings.skybox = w.skyboxes[0];

    // The field everything stands on; a level's own ground lies on top of it.
    GameObject& field = scene.CreateObject("Field");
    AddMesh(field, "Grass", kFieldMesh, {600, 0, 600}, {0, -0.03f, 0},
            style::Paint({0.82f, 0.92f, 0.8f}, style::kGrass));
    auto& ground = field.AddComponent<engine::physics::BoxCollider>();
    ground.size = {600, 1, 600};
    // A box 1 m thick centred at -0.53 has its top at -0.03, level with the drawn grass, so things
    // rest on what is seen.
    ground.center = {0, -0.53f, 0};

    // The same centre as the one Ring uses, so the far scenery surrounds the tree rings evenly.
    BuildFarScenery(scene, {0, 0, 30});

    GameObject& day = scene.CreateObject("Environment Day");
    Ring(day, "Tree", 75, 28, [](GameObject& o, int i) { Tree(o, i); });
    GameObject& night = scene.CreateObject("Environment Night");
    // The shifted index starts the cycle elsewhere: night's first tree is a conifer, while day and
    // rain begin with broadleaves of different widths.
    Ring(night, "Tree", 75, 20, [](GameObject& o, int i) { Tree(o, i + 1); });
    Ring(night, "Lamp", 45, 10, [](GameObject& o, int) {
        AddMesh(o, "Pole", kCylinderMesh, {0.2f, 6, 0.2f}, {0, 3, 0},
                style::Paint({0.25f, 0.25f, 0.28f}));
        AddMesh(o, "Head", kSphereMesh, {0.6f, 0.6f, 0.6f}, {0, 6.1f, 0},
                style::Glow({1.0f, 0.85f, 0.55f}));
        GameObject& l = o.CreateChild("Light");
        l.transform().localPosition = {0, 5.8f, 0};
        auto& light = l.AddComponent<engine::Light>();
        light.range = 20;
        light.color = {1.0f, 0.9f, 0.72f};
    });
    GameObject& wet = scene.CreateObject("Environment Rain");
    Ring(wet, "Tree", 75, 24, [](GameObject& o, int i) { Tree(o, i + 2); });
    // A few wide garage lights rather than a lamp per bay: with software drawing every light that
    // reaches a surface is paid for in each of its pixels.
    GameObject& garage = scene.CreateObject("Environment Garage");
    garage.AddComponent<IndoorLighting>();
    for (int x = -1; x <= 1; x += 2)
        for (int z = 0; z < 3; ++z) {
            GameObject& lamp = garage.CreateChild("CeilingLamp");
            // Two rows of three, at x -12 and 12 and z 8, 30 and 52.
            lamp.transform().localPosition = {x * 12.0f, 3.0f, 8.0f + z * 22.0f};
            auto& light = lamp.AddComponent<engine::Light>();
            light.range = 18;
            light.intensity = 1.45f;
            light.color = {0.9f, 0.95f, 1.0f};
        }
    // This order gives the indices documented on WorldDressing::environments, so a new environment
    // belongs at the end.
    for (GameObject* env : {&day, &night, &wet, &garage}) {
        env->SetActive(false);
        w.environments.push_back(env);
    }

    GameObject& rain = scene.CreateObject("Rain");
    auto& drops = rain.AddComponent<engine::FallingParticles>();
    drops.fall = LookFor(Weather::Rain).particles;
    drops.fall.count = 2500;  // a level's rain is lighter than the look's: cars and props take the frame time
    // The flash is a child of the rain and starts inactive; Lightning is given a pointer to it, so
    // it must stay in place as long as the storm does.
    GameObject& flash = rain.CreateChild("Flash");
    flash.SetActive(false);
    rain.AddComponent<engine::audio::AudioSource>();
    auto& storm = rain.AddComponent<Lightning>();
    storm.lightning = &flash;
    storm.Thunder = sounds.thunder;
    rain.SetActive(false);
    w.rain = &rain;

    GameObject& hail = scene.CreateObject("Hail");
    hail.AddComponent<engine::FallingParticles>().fall = LookFor(Weather::Hail).particles;
    hail.SetActive(false);
    w.hail = &hail;
    return w;
}

}  // namespace game
