/*
 * Describes four car models by their dimensions and derives from them the physics parameters, the
 * meshes and the scene objects, so that all three agree. Meshes are registered under paths at
 * start and built on the first lookup; AddCarModel only refers to those paths. The order of
 * submeshes in a resource must match the order of materials given to its renderer. Wheel order is
 * shared too: front-left, front-right, rear-left, rear-right, so odd indices are on the right.
 */
#include "packages/vehicle/car_model.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <iterator>

#include "engine/core/render_data.h"
#include "engine/render/blob_shadow.h"
#include "packages/vehicle/car_lights.h"

namespace pkg::vehicle {

namespace {

// Positions along the car are in metres from the middle of the wheelbase, forward positive. Track
// is left out here because WithTrack derives it from the two widths.
CarModelDef Hatch() {
    CarModelDef d;
    d.name = "Hatch";
    d.max_steer_deg = 36.5f, d.mass_share = 0.92f;
    d.length = 4.0f, d.width = 1.76f, d.wheelbase = 2.5f, d.wheel_radius = 0.3f,
    d.wheel_width = 0.2f;
    d.body_centre_z = 0.12f;
    d.sill_height = 0.24f, d.nose_height = 0.8f, d.bonnet_height = 0.96f, d.belt_height = 1.0f;
    d.tail_height = 1.0f, d.roof_height = 1.48f;
    d.windscreen_base_z = 0.5f, d.roof_front_z = -0.32f, d.roof_rear_z = -1.42f,
    d.rear_screen_base_z = -1.8f;
    d.b_pillar_z = -0.5f, d.side_glass_rear_z = -1.5f, d.rear_door_z = -1.35f;
    d.corner_radius = 0.3f, d.spokes = 5;
    return d;
}

CarModelDef Sedan() {
    CarModelDef d;
    d.name = "Sedan";
    d.max_steer_deg = 34.5f, d.mass_share = 1.02f;
    d.length = 4.45f, d.width = 1.8f, d.wheelbase = 2.66f, d.wheel_radius = 0.31f,
    d.wheel_width = 0.21f;
    d.body_centre_z = 0.1f;
    d.sill_height = 0.23f, d.nose_height = 0.76f, d.bonnet_height = 0.93f, d.belt_height = 0.98f;
    d.tail_height = 0.98f, d.roof_height = 1.45f;
    d.windscreen_base_z = 0.78f, d.roof_front_z = -0.02f, d.roof_rear_z = -1.1f,
    d.rear_screen_base_z = -1.55f;
    d.b_pillar_z = -0.42f, d.side_glass_rear_z = -1.3f, d.rear_door_z = -1.25f;
    d.corner_radius = 0.33f, d.spokes = 6;
    return d;
}

CarModelDef Coupe() {
    CarModelDef d;
    d.name = "Coupe";
    d.max_steer_deg = 32.5f, d.mass_share = 1.00f;
    d.length = 4.3f, d.width = 1.8f, d.wheelbase = 2.6f, d.wheel_radius = 0.32f,
    d.wheel_width = 0.22f;
    d.body_centre_z = 0.08f;
    d.sill_height = 0.22f, d.nose_height = 0.72f, d.bonnet_height = 0.9f, d.belt_height = 0.95f;
    d.tail_height = 0.93f, d.roof_height = 1.36f;
    d.windscreen_base_z = 0.62f, d.roof_front_z = -0.25f, d.roof_rear_z = -0.95f,
    d.rear_screen_base_z = -1.7f;
    // The rear door position lies far behind the tail, which is at about z = -2.07 (0.08 minus
    // half of 4.3), so no point of the body reaches it.
    d.b_pillar_z = -1.02f, d.side_glass_rear_z = -1.32f, d.rear_door_z = -10.0f;
    d.corner_radius = 0.34f, d.spokes = 7;
    return d;
}

CarModelDef Sport() {
    CarModelDef d;
    d.name = "Sport";
    d.max_steer_deg = 30.0f, d.mass_share = 0.97f;
    d.length = 4.35f, d.width = 1.86f, d.wheelbase = 2.58f, d.wheel_radius = 0.32f,
    d.wheel_width = 0.24f;
    d.body_centre_z = 0.05f;
    d.sill_height = 0.18f, d.nose_height = 0.62f, d.bonnet_height = 0.8f, d.belt_height = 0.85f;
    d.tail_height = 0.88f, d.roof_height = 1.2f;
    d.windscreen_base_z = 0.36f, d.roof_front_z = -0.46f, d.roof_rear_z = -0.86f,
    d.rear_screen_base_z = -1.85f;
    d.b_pillar_z = -0.85f, d.side_glass_rear_z = -1.2f, d.rear_door_z = -10.0f;
    d.spoiler = true;
    // Set only for this model; the other three keep the default share from CarModelDef, as they do
    // for the spoiler.
    d.roof_half_width_share = 0.78f;
    d.corner_radius = 0.36f, d.spokes = 10;
    return d;
}

// The tyre's outer face sits flush with the flank, so the wheels fill their arches.
CarModelDef WithTrack(CarModelDef d) {
    // For the hatch this is 1.76 - 0.2 = 1.56: a wheel centre at 0.78 plus half a tyre, 0.1,
    // reaches 0.88, exactly half the body's width.
    d.track = d.width - d.wheel_width;
    return d;
}

// The table is built on the first call and lives until the program ends, so references handed out
// by CarModel stay valid. The order here defines the model index.
const std::array<CarModelDef, kCarModelCount>& Models() {
    static const std::array<CarModelDef, kCarModelCount> models{
        WithTrack(Hatch()), WithTrack(Sedan()), WithTrack(Coupe()), WithTrack(Sport())};
    return models;
}

std::shared_ptr<engine::Material> Shared(glm::vec3 colour, float specular, float reflection) {
    auto m = std::make_shared<engine::Material>();
    m->color = glm::vec4(colour, 1.0f);
    m->specular = specular;
    m->reflection = reflection;
    return m;
}

// Emission starts off; CarLights::Apply later switches it on and computes its colour from this
// base colour, so the colour set here also decides the hue of the glow.
std::shared_ptr<engine::Material> LightMaterial(glm::vec3 colour) {
    auto m = std::make_shared<engine::Material>();
    m->color = glm::vec4(colour, 1.0f);
    m->specular = 0.9f;
    m->reflection = 0.5f;
    m->emissionEnabled = false;
    return m;
}

engine::GameObject& AddDrawn(engine::GameObject& parent, const std::string& name,
                             const std::string& mesh,
                             std::vector<std::shared_ptr<engine::Material>> materials,
                             bool shadows) {
    engine::GameObject& o = parent.CreateChild(name);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.sharedMaterials = std::move(materials);
    r.castShadows = shadows;
    return o;
}

}  // namespace

const CarModelDef& CarModel(int index) {
    // An index out of range gives the nearest model instead of failing: -1 returns the hatch, and
    // one past the end returns the last model.
    return Models()[static_cast<std::size_t>(std::clamp(index, 0, kCarModelCount - 1))];
}

// Starts from the parameters that the four stats give, then replaces the geometry with the model's
// and scales mass and forces by its share. The collision box and centre of mass come from the
// body's heights, so a change to a model's shape also changes how it drives.
CarParams ModelParams(int index, float health, float healthRecovery, float stamina,
                      float staminaRecovery) {
    const CarModelDef& def = CarModel(index);
    CarParams params = FromStats(health, healthRecovery, stamina, staminaRecovery);
    params.name = def.name;
    const float mass = params.mass * def.mass_share;
    // Forces were set per kilogram of the stats' mass; keep the same decelerations and pushes.
    params.brake_force *= mass / params.mass;
    params.drive_force *= mass / params.mass;
    params.handbrake_force *= mass / params.mass;
    // Must come after the three forces: they divide by the old mass, and with the new one already
    // stored the ratio would be 1 and the forces would stay unscaled. For the sedan each force
    // grows by 1.02, as the mass does.
    params.mass = mass;
    params.wheelbase = def.wheelbase;
    params.track = def.track;
    params.wheel_radius = def.wheel_radius;
    params.wheel_width = def.wheel_width;
    params.max_steer_deg = def.max_steer_deg;
    params.chassis_bottom = def.sill_height + 0.04f;
    // The box ends 5 cm below the roof and is at most 1.1 m high. The hatch would get 1.48 - 0.28
    // - 0.05 = 1.15 and is held at 1.1; the sport gets 0.93.
    const float height = std::min(1.1f, def.roof_height - params.chassis_bottom - 0.05f);
    params.chassis_half_extents = {def.width * 0.5f - 0.04f, height * 0.5f,
                                   def.length * 0.5f - 0.05f};
    // The cap keeps taller models from becoming tippy: the hatch's 0.44 is lowered to 0.42, while
    // the sport keeps 0.38.
    params.center_of_mass_height = std::min(0.42f, def.sill_height + 0.2f);
    return params;
}

// Heights equal the wheel radius, so the tyres rest on y = 0. Callers use the index parity to find
// the right-hand wheels, so left and right must keep alternating.
std::array<glm::vec3, 4> ModelWheelCentres(const CarModelDef& def) {
    const float x = def.track * 0.5f, z = def.wheelbase * 0.5f, y = def.wheel_radius;
    return {glm::vec3(x, y, z), glm::vec3(-x, y, z), glm::vec3(x, y, -z), glm::vec3(-x, y, -z)};
}

// Starts from the still car so that the tyres are already in place. Rims have been merged into the
// chrome there and are left out with it, as are trim, plates and lamps.
engine::render::MeshData CarCasterMesh(const CarModelDef& def) {
    const CarModelParts still = StillCarParts(def);
    engine::render::MeshData caster;
    for (const engine::render::MeshData* part : {&still.paint, &still.glass, &still.tyre})
        engine::render::AppendMesh(caster, *part);
    return caster;
}

// Bakes four placed wheels into the body's parts, so a car that never moves its wheels needs no
// wheel objects. Tyres stay a separate part for their own material, while rims join the chrome and
// share its material.
CarModelParts StillCarParts(const CarModelDef& def, CarDetail detail) {
    CarModelParts parts = BuildCarModelParts(def, detail);
    const auto centres = ModelWheelCentres(def);
    // The copies are collected in a separate mesh because parts.tyre is the source for every
    // wheel; appending to it directly would copy the wheels already placed.
    engine::render::MeshData tyres;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // The wheel's mesh faces out of the left flank; the right-hand wheels are turned round.
        glm::mat4 place = glm::translate(glm::mat4(1.0f), centres[i]);
        // A half turn is used rather than a mirror, which would reverse the winding of the
        // triangles.
        if (i % 2 == 1) place = glm::rotate(place, glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
        engine::render::AppendMesh(tyres, parts.tyre, place);
        engine::render::AppendMesh(parts.chrome, parts.rim, place);
    }
    parts.tyre = std::move(tyres);
    // The rims are now in the chrome; emptying the part keeps a caller from drawing a fifth one at
    // the origin.
    parts.rim = {};
    return parts;
}

// For index 0 and "Body" this gives "Cars/Models/Hatch/Body". The model's name is part of the key,
// so two models must not share a name.
std::string CarMeshPath(int index, const std::string& part) {
    return "Cars/Models/" + CarModel(index).name + "/" + part;
}

namespace {

using Resource = std::shared_ptr<const engine::render::MeshResource>;

Resource ResourceOf(std::initializer_list<engine::render::MeshData*> meshes) {
    auto r = std::make_shared<engine::render::MeshResource>();
    // The mesh data is moved out, so each mesh may be passed once and is not to be read
    // afterwards. The order of the arguments becomes the submesh order.
    for (engine::render::MeshData* m : meshes) r->submeshes.push_back({std::move(*m), nullptr});
    return r;
}

constexpr const char* kCarParts[] = {"Body",          "HeadLights",    "TailLights",
                                     "BrakeLights",   "ReverseLights", "Wheel",
                                     "ContactShadow", "StillBody",     "Caster"};
// Sizes the array returned by BuildCarMeshes. A name added without a matching resource there would
// still compile and leave a null entry at the end, so extend both together.
constexpr int kCarPartCount = static_cast<int>(std::size(kCarParts));

// Every mesh of one model, in kCarParts' order.
std::array<Resource, kCarPartCount> BuildCarMeshes(int model) {
    CarModelParts parts = BuildCarModelParts(CarModel(model));
    engine::render::BlobShadowDef blob;
    // The shadow reaches a little past the body on each side: for the hatch it measures 2.06 by
    // 4.35 m.
    blob.size_m = {CarModel(model).width + 0.3f, CarModel(model).length + 0.35f};
    engine::render::MeshData contact = engine::render::MakeBlobShadow(blob);
    CarModelParts still = StillCarParts(CarModel(model));
    engine::render::MeshData caster = CarCasterMesh(CarModel(model));
    // StillCarParts and CarCasterMesh build their own geometry, so moving the parts out here takes
    // nothing from them. The still body has the tyres as a sixth submesh, for which AddCarModel
    // appends the rubber material.
    return {ResourceOf({&parts.paint, &parts.glass, &parts.chrome, &parts.trim, &parts.plates}),
            ResourceOf({&parts.head_lights}),
            ResourceOf({&parts.tail_lights}),
            ResourceOf({&parts.brake_lights}),
            ResourceOf({&parts.reverse_lights}),
            ResourceOf({&parts.tyre, &parts.rim}),
            ResourceOf({&contact}),
            ResourceOf({&still.paint, &still.glass, &still.chrome, &still.trim, &still.plates,
                        &still.tyre}),
            ResourceOf({&caster})};
}

constexpr const char* kFarCarParts[] = {"FarBody", "FarWheel", "FarStillBody"};
// Must have as many names as kFarCarParts, in the same order, since BuildFarCarMeshes serves both.
// A different count fails to compile in RegisterMadeTogether, where both arguments fix N.
constexpr const char* kDistantCarParts[] = {"DistantBody", "DistantWheel", "DistantStillBody"};
constexpr int kFarCarPartCount = static_cast<int>(std::size(kFarCarParts));

// The coarser meshes of a car seen from afar or in the distance, in kFarCarParts' order.
template <CarDetail detail>
std::array<Resource, kFarCarPartCount> BuildFarCarMeshes(int model) {
    CarModelParts far = BuildCarModelParts(CarModel(model), detail);
    CarModelParts far_still = StillCarParts(CarModel(model), detail);
    // Submeshes come in the same order as in the full-detail meshes, so a renderer can switch
    // level and keep its materials.
    return {ResourceOf({&far.paint, &far.glass, &far.chrome, &far.trim, &far.plates}),
            ResourceOf({&far.tyre, &far.rim}),
            ResourceOf({&far_still.paint, &far_still.glass, &far_still.chrome, &far_still.trim,
                        &far_still.plates, &far_still.tyre})};
}

// Registers `names` of model `model`, all made by one call of `build` when the first of them is
// looked up.
template <std::size_t N>
void RegisterMadeTogether(engine::render::MeshLibrary& library, int model,
                          const char* const (&names)[N], std::array<Resource, N> (*build)(int)) {
    // All the lambdas of one call hold this array, so whichever part is looked up first fills it
    // for the others and it lives as long as any of them.
    auto made = std::make_shared<std::array<Resource, N>>();
    for (std::size_t part = 0; part < N; ++part)
        library.RegisterMade(CarMeshPath(model, names[part]), [made, model, part, build] {
            // The first slot doubles as the "already built" flag. That works because ResourceOf
            // never returns null; looking up the hatch's "Wheel" first therefore builds all nine
            // parts, and a later "Body" just returns its slot.
            if (!(*made)[0]) *made = build(model);
            return (*made)[part];
        });
}

}  // namespace

void RegisterCarModels(engine::render::MeshLibrary& library) {
    // A model's meshes are made together, when a frame first draws one of them, and its far and
    // distant meshes when a frame first draws the car from afar or in the distance: a start-up that
    // shows no car, or one model of many, builds none or that one.
    for (int i = 0; i < kCarModelCount; ++i) {
        // Each call has its own store, so asking for a near mesh does not build the far or distant
        // ones.
        RegisterMadeTogether(library, i, kCarParts, BuildCarMeshes);
        RegisterMadeTogether(library, i, kFarCarParts, BuildFarCarMeshes<CarDetail::Far>);
        RegisterMadeTogether(library, i, kDistantCarParts, BuildFarCarMeshes<CarDetail::Distant>);
    }
}

// Returns a new material on each call. Cars given the same one share it, including the rim colour
// that CarLights writes into it.
std::shared_ptr<engine::Material> MakeCarPaint(glm::vec3 colour, const std::string& texture) {
    auto paint = Shared(colour, 0.55f, 0.22f);
    paint->name = "CarPaint";
    paint->mainTexture = texture;
    return paint;
}

CarLook DefaultCarLook(std::shared_ptr<engine::Material> paint) {
    // Made once and then copied as pointers, so all cars with the default look share these
    // materials and a change to one shows on every car. The paint is left null here and filled in
    // below for each call.
    static const CarLook shared{nullptr,
                                Shared({0.04f, 0.05f, 0.07f}, 0.9f, 0.85f),
                                Shared({0.78f, 0.79f, 0.82f}, 1.0f, 0.6f),
                                Shared({0.05f, 0.05f, 0.06f}, 0.12f, 0.05f),
                                Shared({1.0f, 1.0f, 1.0f}, 0.2f, 0.0f),
                                Shared({0.06f, 0.06f, 0.065f}, 0.05f, 0.0f)};
    CarLook look = shared;
    look.paint = paint ? std::move(paint) : MakeCarPaint({0.8f, 0.1f, 0.1f});
    return look;
}

// Body and lamps hang under body_parent when one is given, so that it can lean, while the wheels
// and contact shadow stay on the car. A still car gets one body with its wheels baked in and
// returns early; a moving one gets four wheel objects as well.
CarModelObjects AddCarModel(engine::GameObject& car, int index, const CarLook& look,
                            engine::GameObject* body_parent, CarMotion motion) {
    engine::GameObject& shell = body_parent ? *body_parent : car;
    CarModelObjects built;
    const bool still = motion == CarMotion::Still;
    // This order must match the submeshes in BuildCarMeshes: paint, glass, chrome, trim, plates,
    // and for a still car the tyres last.
    std::vector<std::shared_ptr<engine::Material>> body = {look.paint, look.glass, look.chrome,
                                                           look.trim, look.plates};
    if (still) body.push_back(look.rubber);
    built.body =
        &AddDrawn(shell, "Body", CarMeshPath(index, still ? "StillBody" : "Body"), body, true);
    // The whole car casts from one plain mesh; its wheels and small parts cast nothing apart.
    auto& body_renderer = *built.body->GetComponent<engine::MeshRenderer>();
    body_renderer.casterMesh = CarMeshPath(index, "Caster");
    // The still variants are needed at every level: with the plain far body a parked car would
    // lose its wheels at a distance, and the sixth material would have no submesh.
    body_renderer.detailLevels = {
        {CarMeshPath(index, still ? "FarStillBody" : "FarBody"), kFarCarShare},
        {CarMeshPath(index, still ? "DistantStillBody" : "DistantBody"), kDistantCarShare}};
    // It goes on the car, not the shell, because CarLights looks for the CarController on its own
    // object.
    CarLights& lights = car.AddComponent<CarLights>();
    // The lamp materials are new for each car, since CarLights changes their emission; shared ones
    // would make every car brake at once.
    lights.head = LightMaterial({0.62f, 0.66f, 0.72f});
    lights.tail = LightMaterial({0.5f, 0.03f, 0.03f});
    lights.brake = LightMaterial({0.62f, 0.05f, 0.04f});
    lights.reverse = LightMaterial({0.7f, 0.7f, 0.72f});
    lights.paint = look.paint;
    AddDrawn(shell, "HeadLights", CarMeshPath(index, "HeadLights"), {lights.head}, false);
    AddDrawn(shell, "TailLights", CarMeshPath(index, "TailLights"), {lights.tail}, false);
    AddDrawn(shell, "BrakeLights", CarMeshPath(index, "BrakeLights"), {lights.brake}, false);
    AddDrawn(shell, "ReverseLights", CarMeshPath(index, "ReverseLights"), {lights.reverse}, false);
    // Brings the materials in line with the fields now, so the lamps are right even before the
    // first Update.
    lights.Apply();
    built.lights = &lights;
    // On the car itself, not the leaning body: the patch stays flat on the ground under it.
    static const auto contact = [] {
        auto m = std::make_shared<engine::Material>();
        // Assigns just the MaterialParams base, leaving the other members of the new material at
        // their defaults.
        static_cast<engine::MaterialParams&>(*m) = engine::render::BlobShadowMaterial(0.6f);
        m->name = "ContactShadow";
        return m;
    }();
    // The patch is lifted 2.5 cm to keep it from flickering against the ground, and shifted to the
    // body's centre, which is not the middle of the wheelbase.
    AddDrawn(car, "ContactShadow", CarMeshPath(index, "ContactShadow"), {contact}, false)
        .transform()
        .localPosition = {0.0f, 0.025f, CarModel(index).body_centre_z};
    if (still) return built;
    // CarController::Start finds the wheels by these names, so they must stay the same in both
    // places.
    static constexpr const char* kNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const CarModelDef& def = CarModel(index);
    const auto centres = ModelWheelCentres(def);
    // A wheel looks smaller than its car by the ratio of their sizes: it switches with the car.
    const float wheel_size =
        glm::length(glm::vec3(def.wheel_width, 2.0f * def.wheel_radius, 2.0f * def.wheel_radius)) /
        glm::length(glm::vec3(def.width, def.roof_height, def.length));
    for (std::size_t i = 0; i < 4; ++i) {
        // Two objects per wheel: CarController::SyncTransform overwrites the local pose of this
        // outer one, so the half turn for right-hand wheels has to sit on the drawn child or it
        // would be lost.
        engine::GameObject& wheel = car.CreateChild(kNames[i]);
        wheel.transform().localPosition = centres[i];
        engine::GameObject& drawn = AddDrawn(wheel, "Wheel", CarMeshPath(index, "Wheel"),
                                             {look.rubber, look.chrome}, false);
        // For the hatch the ratio is about 0.87 / 4.61 = 0.19, so its wheels change level at 0.19
        // of the car's thresholds.
        drawn.GetComponent<engine::MeshRenderer>()->detailLevels = {
            {CarMeshPath(index, "FarWheel"), kFarCarShare * wheel_size},
            {CarMeshPath(index, "DistantWheel"), kDistantCarShare * wheel_size}};
        // The wheel's mesh faces out of the left flank; the right-hand wheels are turned round.
        if (i % 2 == 1)
            drawn.transform().localRotation =
                glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
        built.wheels[i] = &wheel;
    }
    return built;
}

}  // namespace pkg::vehicle
