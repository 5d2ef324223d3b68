/*
 * Turns a level record into a tree of scene objects under one root, handed back switched off. The
 * order in BuildLevel matters: the player's car comes before the guides and traffic that refer to
 * it, the points all exist before they are linked by name, and the traffic cars all exist before
 * they are told to keep behind each other. Hints are likewise made first and linked second. The
 * result holds plain pointers to objects the scene tree created, so nothing here deletes them. A
 * level that can't be played takes a separate, shorter path with the same root naming.
 */
#include "game/scenes/level_builder.h"

#include <cmath>
#include <map>

#include "engine/physics/collider_components.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/varied_plane.h"
#include "game/gameplay/arrow_script.h"
#include "game/gameplay/parking_trigger_check.h"
#include "game/gameplay/quad_trigger_check.h"
#include "game/gameplay/tricky_parking_trigger_check.h"
#include "game/gameplay/tutorial_texts.h"
#include "game/scenes/asphalt_wear.h"
#include "game/scenes/garage_dressing.h"
#include "game/scenes/level_boundary.h"
#include "game/scenes/level_guidance.h"
#include "game/scenes/level_labels.h"
#include "game/scenes/level_props.h"
#include "game/scenes/level_route.h"
#include "game/scenes/player_car.h"
#include "game/scenes/road_markings.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/surroundings.h"
#include "packages/traffic/traffic_driver.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/rolling_wheels.h"
#include "packages/vehicle/vehicle.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kBoxMesh;
using engine::render::kCylinderMesh;
using engine::render::kPlaneMesh;
using style::AddMesh;

// Gives the first part of the root's name. The return after the switch covers a value outside the
// enum, and leaving out a default case lets the compiler warn when a new list is added.
const char* ListName(LevelListKind k) {
    switch (k) {
        case LevelListKind::Easy:
            return "Easy";
        case LevelListKind::Medium:
            return "Medium";
        case LevelListKind::Hard:
            return "Hard";
        case LevelListKind::Multi:
            return "Multi";
        case LevelListKind::Tricky:
            return "Tricky";
    }
    return "Level";
}

// Sets the pose relative to the parent, so children placed later, such as markers and signs, turn
// with the heading.
void Place(GameObject& o, glm::vec3 position, float headingDeg) {
    o.transform().localPosition = position;
    o.transform().localRotation = style::Yaw(headingDeg);
}

void BuildGround(GameObject& root, const GroundRecord& g) {
    if (g.size.x <= 0 || g.size.y <= 0) return;
    // Broad patches in the plane's vertex colours hide the repeat of the asphalt's 6 m tile.
    GameObject& ground =
        AddMesh(root, "Ground", engine::render::kVariedPlaneMesh, {g.size.x, 0, g.size.y},
                {g.center.x, 0, g.center.y}, style::Paint({0.78f, 0.78f, 0.8f}, style::kAsphalt));
    // The plane has no thickness, so physics gets a box 1 m deep. Its centre at -0.5 puts the top
    // face at y = 0, level with the drawn ground; changing one number without the other would lift
    // or sink the cars.
    auto& collider = ground.AddComponent<engine::physics::BoxCollider>();
    collider.size = {g.size.x, 1.0f, g.size.y};
    collider.center = {0, -0.5f, 0};
}

// The two looks of a point: child 0 shown while it is the next to reach, child 1 otherwise.
void AddMarkers(GameObject& point, const PointRecord& p, bool startsAsNext) {
    GameObject& holder = point.CreateChild("Markers");
    GameObject& next = holder.CreateChild("Next");
    GameObject& waiting = holder.CreateChild("Waiting");
    const glm::vec3 nextColor =
        p.kind == PointKind::Fuel ? glm::vec3(1.0f, 0.8f, 0.1f) : glm::vec3(0.15f, 0.95f, 0.3f);
    const glm::vec3 waitColor{0.3f, 0.55f, 0.95f};
    const glm::vec3 size = p.size;
    // Both looks get the same shapes and differ only in colour and strength, so switching between
    // them never moves anything.
    for (auto [look, color, alpha] :
         {std::tuple{&next, nextColor, 0.45f}, std::tuple{&waiting, waitColor, 0.25f}}) {
        if (p.kind == PointKind::Parking) {
            // The pad stops 0.1 m short of the bay on each side (a 2.5 m wide bay gets a 2.3 m
            // pad), and it lies 2 cm above the road so the two surfaces don't flicker through each
            // other.
            AddMesh(*look, "Pad", kPlaneMesh, {p.bay_size.x - 0.2f, 0, p.bay_size.y - 0.2f},
                    {0, 0.02f, 0}, style::Glow(color, alpha));
        } else {
            // A gate: two posts and a banner across, with a glowing strip on the road.
            const float half = size.x * 0.5f;
            // Posts 3.2 m tall centred at 1.6 m stand on the road. The banner below, 0.5 m high
            // and centred at 3.0 m, spans 2.75 to 3.25 m and so covers their tops.
            AddMesh(*look, "PostL", kCylinderMesh, {0.25f, 3.2f, 0.25f}, {half, 1.6f, 0},
                    style::Paint(color));
            AddMesh(*look, "PostR", kCylinderMesh, {0.25f, 3.2f, 0.25f}, {-half, 1.6f, 0},
                    style::Paint(color));
            AddMesh(*look, "Banner", kBoxMesh, {size.x, 0.5f, 0.12f}, {0, 3.0f, 0},
                    style::Glow(color, 0.9f));
            AddMesh(*look, "Strip", kPlaneMesh, {size.x, 0, 1.2f}, {0, 0.02f, 0},
                    style::Glow(color, alpha));
        }
    }
    next.SetActive(startsAsNext);
    waiting.SetActive(!startsAsNext);
}

// Makes one point with its trigger box, its two marker looks and the check that suits its kind.
// The point isn't linked to its successor here, since that one may not have been built yet;
// WirePoints does it afterwards.
GameObject& BuildPoint(GameObject& root, const PointRecord& p, bool tricky, float bayTolerance_m,
                       const LevelLabels& labels) {
    GameObject& point = root.CreateChild(p.name);
    Place(point, p.position, p.heading_deg);
    point.SetTag(p.kind == PointKind::Parking ? "ParkingSpot"
                 : p.kind == PointKind::Fuel  ? "GasSpot"
                                              : "Checkpoint");
    auto& box = point.AddComponent<engine::physics::BoxCollider>();
    // A trigger reports contact without blocking, so the car can drive into the point. The centre
    // at half the height rests the box on the road: a 3 m high box reaches from 0 to 3 m.
    box.isTrigger = true;
    box.size = p.size;
    box.center = {0, p.size.y * 0.5f, 0};
    // The name alone decides which point starts out as the next one, so the first point of a chain
    // has to be called Point1.
    AddMarkers(point, p, p.name == "Point1");
    // Only a parking point in a tricky level gets the tricky check, which takes none of the bay
    // settings below. Fuel stops use ParkingTriggerCheck in every list, told apart by GasFill.
    if (tricky && p.kind == PointKind::Parking)
        point.AddComponent<TrickyParkingTriggerCheck>();
    else if (p.kind == PointKind::Checkpoint)
        point.AddComponent<QuadTriggerCheck>();
    else {
        auto& check = point.AddComponent<ParkingTriggerCheck>();
        check.GasFill = p.kind == PointKind::Fuel;
        check.bay.size_m = p.bay_size;
        check.bay.tolerance_m = bayTolerance_m;
        check.HoldStillLabel = labels.hint;
    }
    // The record decides whether the trigger and the whole point start switched on, so later
    // points of a chain can lie dormant until they are needed.
    box.SetEnabled(p.collider_enabled);
    point.SetActive(p.active);
    return point;
}

// Links each point to the one its record names; an empty name ends the chain. Names must be unique
// and each next must exist in the level, because at() throws on an unknown name.
void WirePoints(const LevelPlan& level, const std::map<std::string, GameObject*>& points) {
    for (const PointRecord& p : level.points) {
        if (p.next.empty()) continue;
        GameObject* self = points.at(p.name);
        GameObject* next = points.at(p.next);
        if (auto* q = self->GetComponent<QuadTriggerCheck>()) q->NextPoint = next;
        if (auto* s = self->GetComponent<ParkingTriggerCheck>()) s->NextPoint = next;
    }
}

// Two passes are needed because a hint may point to a later one, whose object doesn't exist during
// the first pass.
void BuildHints(GameObject& root, const LevelPlan& level, const LevelLabels& labels) {
    std::vector<GameObject*> hints;
    for (size_t i = 0; i < level.hints.size(); ++i) {
        const HintRecord& h = level.hints[i];
        GameObject& hint = root.CreateChild("Hint" + std::to_string(i + 1));
        Place(hint, h.position, 0);
        auto& box = hint.AddComponent<engine::physics::BoxCollider>();
        box.isTrigger = true;
        box.size = h.size;
        box.center = {0, h.size.y * 0.5f, 0};
        hint.AddComponent<TutorialTexts>();
        auto& sign = hint.AddComponent<HintSign>();
        sign.text = h.text;
        sign.delay_s = h.delay_s;
        sign.label = labels.hint;
        AddMesh(hint, "Marker", kPlaneMesh, {h.size.x, 0, 0.6f}, {0, 0.015f, 0},
                style::Glow({0.3f, 0.7f, 1.0f}, 0.35f));
        hints.push_back(&hint);
    }
    for (size_t i = 0; i < level.hints.size(); ++i) {
        const HintRecord& h = level.hints[i];
        // The record's next counts from 0 while object names count from 1, so next = 1 leads to
        // Hint2. A negative or too large index leaves the hint without a successor.
        if (h.next >= 0 && static_cast<size_t>(h.next) < hints.size())
            hints[i]->GetComponent<TutorialTexts>()->NextText = hints[static_cast<size_t>(h.next)];
        hints[i]->SetActive(h.active);
    }
}

// Traffic cars take the models in turn, starting past the hatch most levels give the player.
int TrafficModel(const TrafficRecord&, size_t i) {
    // The first traffic car (i = 0) takes model 1, and the remainder wraps back to model 0 once
    // the models run out.
    return static_cast<int>((i + 1) % pkg::vehicle::kCarModelCount);
}

GameObject& BuildTraffic(GameObject& root, const TrafficRecord& t, size_t i,
                         GameObject& playerCar) {
    GameObject& car = root.CreateChild("Traffic" + std::to_string(i + 1));
    auto& driver = car.AddComponent<pkg::traffic::TrafficDriver>();
    // Waypoints are flat: the record's y becomes world z and the height is 0, so traffic drives at
    // ground level.
    for (const glm::vec2& w : t.waypoints) driver.def.waypoints.push_back({w.x, 0, w.y});
    // From km/h to m/s: 36 km/h becomes 10.
    driver.def.speed = t.speed_kmh / 3.6f;
    engine::Handle<GameObject> player = &playerCar;
    // Looks the body up on each call instead of storing it, since the vehicle may not exist yet
    // when the level is built. The captured handle, unlike a reference, can be tested once the car
    // is gone; in either case the driver gets an empty BodyId.
    driver.watchedBody = [player]() -> engine::physics::BodyId {
        GameObject* p = player.Get();
        auto* controller = p ? p->GetComponent<pkg::vehicle::CarController>() : nullptr;
        return controller && controller->vehicle() ? controller->vehicle()->ChassisBody()
                                                   : engine::physics::BodyId{};
    };
    car.AddComponent<engine::FixedStepMotion>();
    const int model = TrafficModel(t, i);
    AddCarModel(car, model, pkg::vehicle::MakeCarPaint(t.color));
    const pkg::vehicle::CarModelDef& shape = pkg::vehicle::CarModel(model);
    // Wheel radius, wheelbase and steering limit come from the same model index as the body above,
    // so the wheels' rolling and steering fit the car that is drawn.
    auto& wheels = car.AddComponent<pkg::vehicle::RollingWheels>();
    wheels.wheelRadius = shape.wheel_radius;
    wheels.wheelbase = shape.wheelbase;
    wheels.maxSteer_deg = shape.max_steer_deg;
    return car;
}

}  // namespace

// Builds the whole level in one call. The plan is only read; what later code needs at run time is
// copied into components such as LevelData, LevelRoute and the signs.
BuiltLevel BuildLevel(engine::Scene& scene, const LevelPlan& level, LevelListKind list, int index,
                      const GameData& tables, const LevelLabels& labels) {
    BuiltLevel built;
    // Index counts from 0 and names from 1: index 0 of the easy list becomes EasyLevel1.
    GameObject& root =
        scene.CreateObject(std::string(ListName(list)) + "Level" + std::to_string(index + 1));
    built.root = &root;
    const bool tricky = list == LevelListKind::Tricky;

    auto& data = root.AddComponent<LevelData>();
    built.data = &data;
    data.LevelObjectiveStatement = level.objective;
    data.LevelTime = level.time_s;
    data.weather = level.weather;
    data.isGasFill = level.HasFuelStop();
    data.TotalPoints = level.total_points;
    // The label takes its list name from ToString, the root's name from ListName above, so a
    // renamed list may need both changed.
    data.Label = std::string(ToString(list)) + " " + std::to_string(index + 1);
    data.Title = level.title;

    auto& warning = root.AddComponent<LevelWarningSign>();
    warning.text = level.warning_text;
    warning.label = labels.warning;
    auto& route = root.AddComponent<LevelRoute>();
    route.steps = level.route;
    route.list = list;
    route.index = index;

    BuildGround(root, level.ground);
    BuildBoundary(root, level.ground, BoundaryLookFor(list));
    // The thickness comes from the same look as the rim just built; keep the two calls on the same
    // list so the surroundings match it.
    BuildSurroundings(root, level.ground, BoundaryLookFor(list).thickness_m,
                      SurroundingsFor(list, index));
    if (list == LevelListKind::Multi) BuildGarageDressing(root, level);

    GameObject& start = root.CreateChild("StartPoint");
    Place(start, level.car.start_position, level.car.start_heading_deg);
    data.StartPoint = &start;
    GameObject& end = root.CreateChild("EndPoint");
    Place(end, level.ParkingSpot().position, level.ParkingSpot().heading_deg);
    data.EndPoint = &end;

    GameObject& car = BuildPlayerCar(root, level.car, tables, !tricky);
    built.car = &car;
    data.LevelVehicle = &car;

    // Serves only while building: it finds point objects by name for the linking and for the bay
    // guidance below.
    std::map<std::string, GameObject*> points;
    for (const PointRecord& p : level.points)
        points[p.name] = &BuildPoint(root, p, tricky, level.bay_tolerance_m, labels);
    WirePoints(level, points);
    BuildGroundGuide(root, car, level);
    for (const PointRecord& p : level.points)
        if (p.kind == PointKind::Parking) BuildBayGuidance(*points.at(p.name), p, level, car);

    // The garage's walls and pillars go without foot shades (its rim keeps its own): under its
    // decks the dim light leaves them little to show, and its busy levels, the dearest to draw,
    // can't spare the draws (ten more on the busiest).
    const bool shadeFeet = list != LevelListKind::Multi;
    for (const ObstacleRecord& o : level.obstacles) BuildObstacle(root, o, shadeFeet);
    for (const MarkingRecord& m : level.markings) BuildMarking(root, m);
    // Each parking point's bay is painted from the point's own position, size and heading, so the
    // lines match the point and level.markings needn't list that bay.
    for (const PointRecord& p : level.points)
        if (p.kind == PointKind::Parking)
            BuildMarking(root, {p.position, p.bay_size, p.heading_deg});
    BuildRoadMarkings(root, level);
    // The last argument depends only on list and index, so a level passes the same value on every
    // build while its neighbours differ: list value 1 with index 1 gives 977 + 131 + 17 = 1125.
    BuildAsphaltWear(
        root, level,
        static_cast<uint32_t>(list) * 977u + static_cast<uint32_t>(index) * 131u + 17u);
    for (const PropRecord& p : level.props) BuildProp(root, p);
    BuildHints(root, level, labels);
    // Each driver watches the player's car, and the finished list feeds the pairing below, where
    // three cars get two others each.
    for (size_t i = 0; i < level.traffic.size(); ++i)
        built.traffic.push_back(&BuildTraffic(root, level.traffic[i], i, car));
    // Every traffic car keeps behind the others: cars sharing a loop, or crossing one.
    for (GameObject* t : built.traffic)
        for (GameObject* other : built.traffic)
            if (other != t)
                t->GetComponent<pkg::traffic::TrafficDriver>()->keepBehind.emplace_back(
                    other->GetComponent<pkg::traffic::TrafficDriver>());

    // Lamps on where the scene is dark: at night, under rain clouds and in the garage.
    SetCarLampsForLowLight(root, level.weather != Weather::Normal || list == LevelListKind::Multi);

    root.SetActive(false);  // the controller switches the level on
    return built;
}

// Fills in only the root, the data and the sign. The car pointer stays null and the traffic list
// empty, so callers must check before using them.
BuiltLevel BuildUnavailableLevel(engine::Scene& scene, LevelListKind list, int index,
                                 const LevelLabels& labels) {
    BuiltLevel built;
    GameObject& root =
        scene.CreateObject(std::string(ListName(list)) + "Level" + std::to_string(index + 1));
    built.root = &root;
    auto& data = root.AddComponent<LevelData>();
    built.data = &data;
    data.LevelObjectiveStatement = "This level can't be played: its file is broken.";
    // The player gets a plain sign; the log has the file, level and field (written when loading).
    auto& warning = root.AddComponent<LevelWarningSign>();
    warning.text = "LEVEL UNAVAILABLE";
    warning.label = labels.warning;
    // Bears the name of a real level's first point but has no trigger box, markers or check, so
    // nothing can be reached here.
    root.CreateChild("Point1");
    root.SetActive(false);
    return built;
}

}  // namespace game
