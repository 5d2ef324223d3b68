// What one fixed step of a gameplay-sized world costs through the physics service layer (the
// player's car, 40 static obstacles, 10 trigger volumes, 6 traffic cars), against the same
// bodies in a bare Bullet world stepped the same way: a raw raycast vehicle, raw kinematic
// boxes moved along the same loops, no ids, no trigger events, no low-speed assists.
//
// Both scenes run side by side for many steps; each timed iteration is one step of 0.0334 s.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "bench/bench_summary.h"
#include "engine/physics/physics_world.h"
#include "packages/traffic/loop_path.h"
#include "packages/traffic/traffic_car.h"
#include "packages/vehicle/vehicle.h"

namespace {

namespace physics = engine::physics;

constexpr float kDt = 0.0334f;
// Both scenes steer towards this speed with the same proportional rule; 15 km/h comes to about
// 4.17 m/s.
constexpr float kCruise = 15.0f / 3.6f;  // the player's car circles at parking-lot pace
constexpr float kSteer = 0.5f;

// --- The shared layout --------------------------------------------------------------------------

struct Box {
    glm::vec3 centre;
    // Half extents, measured from the centre to each face, as both the service's box shape and
    // btBoxShape take them.
    glm::vec3 half;
};

std::vector<Box> Obstacles() {
    std::vector<Box> boxes;
    for (int i = 0; i < 40; ++i) {  // two rings of kerb stones and posts outside the car's circle
        const float angle = 0.157f * float(i);
        const float radius = i % 2 ? 24.0f : 30.0f;
        boxes.push_back({{radius * std::cos(angle), 0.5f, radius * std::sin(angle)}, {0.6f, 0.5f, 0.6f}});
    }
    return boxes;
}

// Odd indices lie at 9 m, the radius the car starts on, and even ones at 42 m, where the inner
// traffic loops pass. The boxes stay axis-aligned whatever their angle.
std::vector<Box> TriggerVolumes() {
    std::vector<Box> boxes;
    for (int i = 0; i < 10; ++i) {  // parking spots, some on the car's circle, some on traffic loops
        const float angle = 0.628f * float(i);
        const float radius = i % 2 ? 9.0f : 42.0f;
        boxes.push_back({{radius * std::cos(angle), 1.5f, radius * std::sin(angle)}, {1.3f, 1.5f, 2.6f}});
    }
    return boxes;
}

// The corners of a square around the origin with half side s, from 40 m for loop 0 to 60 m for
// loop 5. Neighbouring loops are 4 m apart, which leaves 2.2 m between cars 1.8 m wide, and the
// innermost still clears the obstacle ring at 30 m.
std::vector<glm::vec3> TrafficLoop(int i) {
    const float s = 40.0f + 4.0f * float(i);
    return {{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}};
}

constexpr glm::vec3 kTrafficSize{1.8f, 1.5f, 4.2f};

// --- Through the service layer ------------------------------------------------------------------

struct GameplayScene {
    // Declared before the car and the traffic, which are built on it: members are destroyed in
    // reverse order, so the world goes last.
    physics::PhysicsWorld world;
    std::unique_ptr<pkg::vehicle::Vehicle> car;
    std::vector<std::unique_ptr<pkg::traffic::TrafficCar>> traffic;
    // Sum of the entries world.Step returned, warm-up steps included.
    size_t events = 0;

    GameplayScene() {
        physics::BodyDef ground;
        // A centre at -1 with a half height of 1 puts the slab's top at y = 0, the level the rest
        // of the layout is placed against.
        ground.pose.position = {0, -1, 0};
        physics::ColliderDef slab;
        slab.shape = physics::ShapeDef::Box({150, 1, 150});
        ground.colliders.push_back(slab);
        world.CreateBody(ground);
        for (const Box& b : Obstacles()) AddBox(b, false);
        for (const Box& b : TriggerVolumes()) AddBox(b, true);
        pkg::vehicle::VehicleDef def;
        def.pose.position = {0, 0, -9};  // nose +X, steering right: circles the origin
        def.pose.rotation = glm::angleAxis(1.5708f, glm::vec3(0, 1, 0));
        car = std::make_unique<pkg::vehicle::Vehicle>(world, def);
        for (int i = 0; i < 6; ++i) {
            pkg::traffic::TrafficCarDef t;
            t.waypoints = TrafficLoop(i);
            t.size = kTrafficSize;
            // Staggers the cars along their loops, from 0 to 100 m; BareScene starts its movers at
            // the same distances.
            t.start_distance = 20.0f * float(i);
            auto traffic_car = std::make_unique<pkg::traffic::TrafficCar>(world, t);
            traffic_car->Watch(car->ChassisBody());
            traffic.push_back(std::move(traffic_car));
        }
    }

    void AddBox(const Box& b, bool trigger) {
        physics::BodyDef def;
        def.pose.position = b.centre;
        physics::ColliderDef box;
        box.shape = physics::ShapeDef::Box(b.half);
        box.is_trigger = trigger;
        def.colliders.push_back(box);
        world.CreateBody(def);
    }

    // Controls and traffic go in first, then the world steps once. The throttle is half the speed
    // error in m/s, clamped: at rest 2.08 becomes 1, at 4 m/s it is about 0.08, and above cruise
    // speed it turns negative.
    void Step() {
        pkg::vehicle::VehicleControls controls;
        controls.steer = kSteer;
        controls.throttle = std::clamp((kCruise - car->SpeedMs()) * 0.5f, -1.0f, 1.0f);
        car->FixedStep(kDt, controls);
        for (auto& t : traffic) t->FixedStep(kDt);
        events += world.Step(kDt).size();
    }
};

// --- Bare Bullet ----------------------------------------------------------------------------------

// Skips sensors and the chassis, as any raw user of the raycast car must.
struct BareRaycaster final : btVehicleRaycaster {
    btDynamicsWorld* world = nullptr;
    const btCollisionObject* chassis = nullptr;

    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const btCollisionObject* skip = nullptr;
        // Replaces Bullet's group and mask test altogether, so only these two conditions decide.
        // Without them a wheel ray could take the car's own chassis or a trigger volume for the
        // road.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object != skip && object->hasContactResponse();
        }
    };

    // Null tells the vehicle that the wheel is off the ground. Any other value only means a hit,
    // since btRaycastVehicle tests the pointer for null and takes the contact from the result: the
    // fraction gives the suspension length, the normal the direction of the push.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Callback callback(from, to);
        callback.skip = chassis;
        world->rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }
};

// The same layout on plain Bullet objects. Bullet keeps raw pointers, so the member order matters:
// the dispatcher, broadphase and solver outlive the world, the shapes outlive the objects using
// them, and the raycaster outlives the vehicle. The objects die before the world, which is why the
// destructor takes them out first.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* chassis = nullptr;
    BareRaycaster raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<btRigidBody*> movers;
    std::vector<pkg::traffic::LoopPath> loops;
    // Metres covered by each mover; movers, loops and travelled share one index.
    std::vector<float> travelled;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        AddStatic({{0, -1, 0}, {150, 1, 150}}, false);
        for (const Box& b : Obstacles()) AddStatic(b, false);
        for (const Box& b : TriggerVolumes()) AddStatic(b, true);
        AddCar();
        for (int i = 0; i < 6; ++i) {
            // The loop and its distance must be stored before PathPose(i) below reads them.
            loops.emplace_back(TrafficLoop(i));
            travelled.push_back(20.0f * float(i));
            auto* body = AddRigid(0.0f, Shape(kTrafficSize * 0.5f), PathPose(i));
            // A mass of zero makes Bullet mark the body static. Swapping that flag for the
            // kinematic one lets it be moved by its pose, with Bullet working out its velocity
            // from the change; the next line keeps it from falling asleep.
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
            movers.push_back(body);
        }
    }

    // The scene owns the shape and the caller borrows it. Growth of the vector moves only the
    // owning pointers, so earlier results stay valid.
    btCollisionShape* Shape(glm::vec3 half) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
        return shapes.back().get();
    }

    // Mass 0 gives a static body with zero inertia. There is no motion state, so the start pose
    // has to be in the construction info before the body is made.
    btRigidBody* AddRigid(float mass, btCollisionShape* shape, const btTransform& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(body));
        return raw;
    }

    void AddStatic(const Box& b, bool trigger) {
        const btTransform at(btQuaternion::getIdentity(), btVector3(b.centre.x, b.centre.y, b.centre.z));
        if (!trigger) {
            AddRigid(0.0f, Shape(b.half), at);
            return;
        }
        // A trigger is a bare collision object without contact response: overlaps are found but
        // push nothing. Its shape and pose are set before it is added, because the world computes
        // its bounds from them at that point.
        auto sensor = std::make_unique<btCollisionObject>();
        sensor->setCollisionShape(Shape(b.half));
        sensor->setWorldTransform(at);
        sensor->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(sensor.get());
        objects.push_back(std::move(sensor));
    }

    // The yaw turns the box's long Z side along the path: on the first leg the tangent is +X, so
    // atan2(1, 0) gives a quarter turn. The path runs at ground level, so the centre is raised by
    // half the height, 0.75 m.
    btTransform PathPose(int i) const {
        const auto sample = loops[i].At(travelled[i]);
        const float yaw = std::atan2(sample.tangent.x, sample.tangent.z);
        return btTransform(btQuaternion(btVector3(0, 1, 0), yaw),
                           btVector3(sample.position.x, sample.position.y + 0.5f * kTrafficSize.y, sample.position.z));
    }

    void AddCar() {
        const pkg::vehicle::CarParams params;
        // Bullet takes a body's origin as its centre of mass, so the chassis box and the wheel
        // mounts are all shifted by -com. A front weight share above one half moves the point
        // forward of the wheelbase's middle.
        const glm::vec3 com{0, params.center_of_mass_height, params.wheelbase * (params.front_weight_share - 0.5f)};
        auto* compound = new btCompoundShape();
        shapes.emplace_back(compound);
        const glm::vec3 box = glm::vec3(0, params.chassis_bottom + params.chassis_half_extents.y, 0) - com;
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(box.x, box.y, box.z)),
                                Shape(params.chassis_half_extents));
        // After the quarter turn the car's forward offset com.z lies along world X, so this start
        // puts the car's own reference point at (0, 0, -9), as in GameplayScene.
        const btTransform at(btQuaternion(btVector3(0, 1, 0), 1.5708f), btVector3(com.z, com.y, -9));
        chassis = AddRigid(params.mass, compound, at);
        chassis->forceActivationState(DISABLE_DEACTIVATION);
        raycaster.world = &world;
        raycaster.chassis = chassis;
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = params.suspension_stiffness;
        tuning.m_suspensionCompression = params.damping_compression;
        tuning.m_suspensionDamping = params.damping_relaxation;
        // This field is in centimetres, hence the factor of 100. The tuning has to be complete
        // before addWheel, which copies it into each wheel.
        tuning.m_maxSuspensionTravelCm = params.suspension_travel * 100.0f;
        tuning.m_frictionSlip = params.grip;
        tuning.m_maxSuspensionForce = 2.0f * params.mass * 9.81f;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, &raycaster);
        // Axis indices for right, up and forward: X, Y and Z.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            // Wheels 0 and 1 are the front pair, 2 and 3 the rear; even ones sit at +X. Step
            // relies on this numbering to drive and steer the front pair.
            const bool front = i < 2;
            const btVector3 at_wheel(i % 2 == 0 ? 0.5f * params.track : -0.5f * params.track,
                                     params.wheel_radius + params.suspension_rest_length - 0.07f - com.y,
                                     (front ? 0.5f : -0.5f) * params.wheelbase - com.z);
            vehicle->addWheel(at_wheel, btVector3(0, -1, 0), btVector3(-1, 0, 0), params.suspension_rest_length,
                              params.wheel_radius, tuning, front);
        }
        vehicle->resetSuspension();
        // From here each world step also updates the vehicle. The world holds only a raw pointer,
        // so the action must be removed before the vehicle is destroyed.
        world.addAction(vehicle.get());
    }

    // Applies the same speed rule as GameplayScene, with the result scaled to newtons: from rest
    // the full 4200 is split into 2100 per front wheel. The steering angle is negative because a
    // positive one would turn the nose towards +X, the car's left; -0.5 * 0.576 gives -0.288 rad.
    void Step() {
        const float speed = vehicle->getCurrentSpeedKmHour() / 3.6f;
        const float force = std::clamp((kCruise - speed) * 0.5f, -1.0f, 1.0f) * 4200.0f;
        for (int i = 0; i < 2; ++i) {
            vehicle->applyEngineForce(0.5f * force, i);
            vehicle->setSteeringValue(-kSteer * 0.576f, i);
        }
        for (size_t i = 0; i < movers.size(); ++i) {
            // At 6 m/s a mover advances 0.2004 m per step.
            travelled[i] += 6.0f * kDt;
            movers[i]->setWorldTransform(PathPose(static_cast<int>(i)));
        }
        // Zero substeps makes Bullet take exactly one step of the given length, with no time
        // carried over to the next call.
        world.stepSimulation(kDt, 0, kDt);
    }

    ~BareScene() {
        world.removeAction(vehicle.get());
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

// Filled across all repetitions, since each run builds a new scene but adds to the same samples;
// main takes the medians.
bench::Samples gameplay_steps, bare_steps;

template <typename Scene>
void RunSteps(benchmark::State& state, bench::Samples& samples, Scene& scene) {
    // 150 steps are about 5 s of simulated time, left out of the samples.
    for (int i = 0; i < 150; ++i) scene.Step();  // settled and moving
    for (auto _ : state) {
        // Only the step is inside the timer. The benchmark library wants manual times in seconds,
        // hence the conversion from microseconds.
        const double us = bench::TimeUs([&] { scene.Step(); });
        samples.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
}

// Both cars must really be circling and the sensors really reporting, or the figures mean nothing.
void BM_GameplayStep(benchmark::State& state) {
    // Built afresh for each run and outside the timed part, so repetitions start from the same
    // state.
    GameplayScene scene;
    RunSteps(state, gameplay_steps, scene);
    state.counters["car_kmh"] = scene.car->SpeedKmh();
    state.counters["car_radius_m"] = glm::length(scene.car->Pose().position);
    state.counters["trigger_events"] = static_cast<double>(scene.events);
}
BENCHMARK(BM_GameplayStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_BareBulletStep(benchmark::State& state) {
    BareScene scene;
    RunSteps(state, bare_steps, scene);
    state.counters["car_kmh"] = scene.vehicle->getCurrentSpeedKmHour();
    state.counters["car_radius_m"] = scene.chassis->getCenterOfMassPosition().length();
}
BENCHMARK(BM_BareBulletStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

// Several repetitions, shuffled between the two, so a change of machine load mid-run hits both.
int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark filter can leave one side without samples; the comparison is written only when
    // both have run.
    if (!gameplay_steps.empty() && !bare_steps.empty()) {
        bench::WriteSummaryLine("gameplay physics step", gameplay_steps.MedianUs(), "us", "bare Bullet step",
                                bare_steps.MedianUs(), "us");
    }
    return 0;
}
