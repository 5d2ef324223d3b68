/*
 * Tests the physics world directly, without scenes or components. Bodies and colliders are
 * described by plain definitions, created in a PhysicsWorld and then addressed by ids; after a
 * number of fixed steps the cases read poses, velocities or ray hits. Kinematic targets are set
 * before the step that carries them out. The cases also fix what happens at the edges: dead ids,
 * refused definitions, disabled bodies and repeated runs with the same input.
 */
#include "engine/physics/physics_world.h"

#include "engine/log/log.h"
#include "world_builders.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

using testing::AddGround;
using testing::BoxBody;

constexpr float kDt = 0.0334f;

void StepFor(PhysicsWorld& world, float seconds) {
    // The count is cut down to a whole number: one second is 1 / 0.0334 = 29.9, so 29 steps. The
    // simulated time is thus slightly less than asked for.
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) world.Step(kDt);
}

TEST(PhysicsWorldIds, StaleIdsReadInvalidEvenAfterTheSlotIsReused) {
    PhysicsWorld world;
    const BodyId first = world.CreateBody(BoxBody(BodyType::Dynamic, {0, 5, 0}, glm::vec3(0.5f)));
    ColliderDef extra;
    // Added after creation, to show that destroying the body also ends colliders that were not
    // part of its definition.
    const ColliderId collider = world.AddCollider(first, extra);
    ASSERT_TRUE(world.IsValid(first));
    ASSERT_TRUE(world.IsValid(collider));
    EXPECT_EQ(world.BodyOf(collider), first);

    world.DestroyBody(first);
    const BodyId second = world.CreateBody(BoxBody(BodyType::Dynamic, {0, 7, 0}, glm::vec3(0.5f)));
    // An index alone therefore does not identify a body; comparing or storing just the index would
    // mix up the two.
    EXPECT_EQ(second.index, first.index);    // slot reused...
    EXPECT_FALSE(world.IsValid(first));      // ...but the old id stays dead
    EXPECT_FALSE(world.IsValid(collider));
    EXPECT_TRUE(world.IsValid(second));
    EXPECT_FALSE(world.IsValid(BodyId{}));

    // Calls on dead ids are harmless and read defaults.
    world.Teleport(first, Pose{{9, 9, 9}});
    world.SetLinearVelocity(first, {1, 0, 0});
    EXPECT_EQ(world.GetPose(first).position, glm::vec3(0.0f));
    // The old id shares its slot with this body, so an unchanged pose proves that Teleport did not
    // reach the new owner.
    EXPECT_EQ(world.GetPose(second).position, glm::vec3(0, 7, 0));
}

TEST(PhysicsWorldIds, BadDefsAreRefusedWithTheFieldNamed) {
    PhysicsWorld world;
    // Collects log output while it lives, so it has to exist before the calls that are expected to
    // complain.
    log::Capture capture;
    BodyDef massless = BoxBody(BodyType::Dynamic, {0, 0, 0}, glm::vec3(0.5f));
    massless.mass = 0.0f;
    // Refusal is a null id plus a log message, not an exception, so callers have to look at the
    // id.
    EXPECT_TRUE(world.CreateBody(massless).IsNull());
    EXPECT_TRUE(capture.Contains("BodyDef.mass"));

    const BodyId body = world.CreateBody(BoxBody(BodyType::Dynamic, {0, 0, 0}, glm::vec3(0.5f)));
    ColliderDef flat;
    // Half extents with zero height: a box without volume.
    flat.shape = ShapeDef::Box({1, 0, 1});
    EXPECT_TRUE(world.AddCollider(body, flat).IsNull());
    EXPECT_TRUE(capture.Contains("ColliderDef.shape.half_extents"));

    ColliderDef mesh;
    // The mesh is a proper triangle; the refusal comes from the dynamic body it is added to.
    mesh.shape = ShapeDef::Mesh(std::make_shared<TriangleMesh>(TriangleMesh{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}}));
    EXPECT_TRUE(world.AddCollider(body, mesh).IsNull());  // meshes are static only
    EXPECT_TRUE(capture.Contains("static"));
}

TEST(PhysicsWorldMotion, BodiesRestOnGroundAndMeshesAndKeepPoses) {
    PhysicsWorld world;
    AddGround(world);
    BodyDef sphere;
    sphere.type = BodyType::Dynamic;
    sphere.pose.position = {0, 3, 0};
    ColliderDef ball;
    ball.shape = ShapeDef::Sphere(0.5f);
    sphere.colliders.push_back(ball);
    const BodyId ball_body = world.CreateBody(sphere);

    auto ramp = std::make_shared<TriangleMesh>();
    // A level square of 4 by 4 in spite of the variable's name, placed at height 2 by its body.
    // Both triangles are wound so that their normals point up, toward the falling capsule.
    ramp->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    ramp->indices = {0, 2, 1, 0, 3, 2};
    BodyDef mesh_body;
    mesh_body.pose.position = {10, 2, 0};
    ColliderDef mesh;
    mesh.shape = ShapeDef::Mesh(ramp);
    mesh_body.colliders.push_back(mesh);
    world.CreateBody(mesh_body);
    BodyDef capsule = BoxBody(BodyType::Dynamic, {10, 4, 0}, glm::vec3(0.5f));
    capsule.colliders[0].shape = ShapeDef::Capsule(0.3f, 1.0f);
    const BodyId capsule_body = world.CreateBody(capsule);

    StepFor(world, 3.0f);
    EXPECT_NEAR(world.GetPose(ball_body).position.y, 0.5f, 0.02f);
    // The mesh is at 2, then the radius 0.3 and half of the straight part, 1.0 / 2, up to the
    // centre: 2.8 for a capsule that stays upright.
    EXPECT_NEAR(world.GetPose(capsule_body).position.y, 2.0f + 0.3f + 0.5f, 0.05f);
}

TEST(PhysicsWorldMotion, GroupsAndMasksDecideWhatMeets) {
    PhysicsWorld world;
    AddGround(world, /*group=*/2);
    BodyDef ghost = BoxBody(BodyType::Dynamic, {0, 2, 0}, glm::vec3(0.5f));
    // Clears bit 2, the ground's group, and leaves the other groups colliding.
    ghost.mask = ~2u;
    const BodyId falls = world.CreateBody(ghost);
    const BodyId rests = world.CreateBody(BoxBody(BodyType::Dynamic, {3, 2, 0}, glm::vec3(0.5f)));
    StepFor(world, 1.0f);
    EXPECT_LT(world.GetPose(falls).position.y, -1.0f);
    EXPECT_NEAR(world.GetPose(rests).position.y, 0.5f, 0.02f);

    // Changed while the body rests on the ground: the contact it already has must end, or it would
    // stay where it is.
    world.SetCollisionFilter(rests, 1, ~2u);
    StepFor(world, 1.0f);
    EXPECT_LT(world.GetPose(rests).position.y, -1.0f);
}

TEST(PhysicsWorldMotion, KinematicBodyPushesDynamicAndIsNotPushed) {
    PhysicsWorld world;
    AddGround(world);
    // Its underside is at 0.6 - 0.5 = 0.1, so it does not touch the ground.
    const BodyId pusher = world.CreateBody(BoxBody(BodyType::Kinematic, {-2, 0.6f, 0}, {0.5f, 0.5f, 1.0f}));
    const BodyId crate = world.CreateBody(BoxBody(BodyType::Dynamic, {0, 0.5f, 0}, glm::vec3(0.5f)));
    for (int i = 1; i <= 60; ++i) {
        // The target for step i is computed from the start and not added up, so rounding does not
        // pile up. After 60 steps x is -2 + 3 = 1.
        world.MoveKinematic(pusher, Pose{{-2.0f + 0.05f * float(i), 0.6f, 0}});
        world.Step(kDt);
    }
    EXPECT_NEAR(world.GetPose(pusher).position.x, 1.0f, 1e-5f);
    // The velocity follows from the move: 0.05 in 0.0334 s is about 1.5 per second. This is what
    // pushes the crate.
    EXPECT_NEAR(world.LinearVelocity(pusher).x, 0.05f / kDt, 1e-3f);
    // The pusher's front is at 1.5 and the crate's half width is 0.5, so its centre should be near
    // 2.0; 1.9 leaves room for slight overlap.
    EXPECT_GT(world.GetPose(crate).position.x, 1.9f);  // kept ahead of the pusher's front face

    // Unlike MoveKinematic, a teleport is not motion. Read as motion, these 4 units in one step
    // would be a speed of about 120.
    world.Teleport(pusher, Pose{{5, 0.6f, 0}});
    world.Step(kDt);
    EXPECT_EQ(world.LinearVelocity(pusher), glm::vec3(0.0f));
}

TEST(PhysicsWorldMotion, DisabledBodyStopsAndPassesThrough) {
    PhysicsWorld world;
    AddGround(world);
    const BodyId crate = world.CreateBody(BoxBody(BodyType::Dynamic, {0, 3, 0}, glm::vec3(0.5f)));
    world.SetEnabled(crate, false);
    StepFor(world, 1.0f);
    // Exact on purpose: a disabled body is not moved at all.
    EXPECT_EQ(world.GetPose(crate).position.y, 3.0f);
    world.SetEnabled(crate, true);
    StepFor(world, 2.0f);
    EXPECT_NEAR(world.GetPose(crate).position.y, 0.5f, 0.02f);
}

TEST(PhysicsWorldMotion, KinematicMovedWhileDisabledReturnsAtRest) {
    PhysicsWorld world;
    const BodyId door = world.CreateBody(BoxBody(BodyType::Kinematic, {0, 1, 0}, glm::vec3(0.5f)));
    world.SetEnabled(door, false);
    // The pose is taken over at once or on return, but never as speed: 10 units in one step would
    // fling away whatever the door touched.
    world.MoveKinematic(door, Pose{{10, 1, 0}});
    world.Step(kDt);
    world.SetEnabled(door, true);
    world.Step(kDt);
    EXPECT_EQ(world.GetPose(door).position, glm::vec3(10, 1, 0));
    EXPECT_EQ(world.LinearVelocity(door), glm::vec3(0.0f));
}

TEST(PhysicsWorldRaycast, MaskTriggersIgnoredBodyAndCompoundChild) {
    // No step is run in this case, so the bodies stand exactly where their definitions put them.
    PhysicsWorld world(testing::Weightless());
    const BodyId ground = AddGround(world, /*group=*/4);
    // A trigger whose top is at y 3, above the ground, so a ray from above meets it first.
    const BodyId sensor = world.CreateBody(BoxBody(BodyType::Static, {0, 2, 0}, {1, 1, 1}, true));
    BodyDef car;
    car.type = BodyType::Dynamic;
    car.pose.position = {5, 1, 0};
    ColliderDef part;
    part.shape = ShapeDef::Box(glm::vec3(0.4f));
    // One definition is used twice with different offsets, which gives one body with two separate
    // boxes at z -1 and z 1.
    part.local.position = {0, 0, -1};
    car.colliders.push_back(part);
    part.local.position = {0, 0, 1};
    car.colliders.push_back(part);
    const BodyId car_body = world.CreateBody(car);

    RayDef down;
    down.from = {0, 10, 0};
    down.to = {0, -10, 0};
    auto hit = world.Raycast(down);
    ASSERT_TRUE(hit);
    // The sensor lies in the way but is passed over, as triggers count only when the ray asks for
    // them.
    EXPECT_EQ(hit->body, ground);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    down.hit_triggers = true;
    EXPECT_EQ(world.Raycast(down)->body, sensor);
    // Leaves out the ground's group. With triggers off again nothing remains along this line, and
    // the result is empty.
    down.mask = ~4u;
    down.hit_triggers = false;
    EXPECT_FALSE(world.Raycast(down));

    RayDef through_car;
    through_car.from = {5, 10, 1};
    through_car.to = {5, -10, 1};
    hit = world.Raycast(through_car);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, car_body);
    // The hit names the collider as well as the body, which is how the two boxes of the car are
    // told apart.
    const ColliderId front = hit->collider;
    through_car.from.z = through_car.to.z = -1;
    const ColliderId back = world.Raycast(through_car)->collider;
    EXPECT_FALSE(front.IsNull());
    EXPECT_FALSE(back.IsNull());
    EXPECT_NE(front, back);
    EXPECT_LT(back.Key(), front.Key());  // created first

    through_car.ignore = car_body;
    EXPECT_EQ(world.Raycast(through_car)->body, ground);
    world.SetEnabled(front, false);
    // Must be cleared first: with the car still ignored, the ray would reach the ground whether or
    // not the collider was disabled.
    through_car.ignore = {};
    through_car.from.z = through_car.to.z = 1;
    EXPECT_EQ(world.Raycast(through_car)->body, ground);
}

// A camera's view: a sphere swept toward a wall stops with its centre a radius short of it, and
// still geometry alone stops it when asked (a car in the way does not).
TEST(PhysicsWorldRaycast, SphereSweepStopsARadiusShortAndStaticOnlySkipsCars) {
    PhysicsWorld world(testing::Weightless());
    const BodyId wall = world.CreateBody(BoxBody(BodyType::Static, {0, 1, 10}, {5, 5, 0.5f}));
    const BodyId car = world.CreateBody(BoxBody(BodyType::Dynamic, {0, 1, 5}, {1, 1, 1}));
    RayDef ray;
    ray.from = {0, 1, 0};
    ray.to = {0, 1, 20};
    auto hit = world.SphereCast(ray, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, car);
    // The fraction is along the centre's path, which is 20 long: 4 - 0.5 = 3.5.
    EXPECT_NEAR(hit->fraction * 20.0f, 3.5f, 1e-3f);  // car face at z 4, less the radius

    // The car is still in place; only the kind of body it is lets the sweep go past.
    ray.static_only = true;
    hit = world.SphereCast(ray, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, wall);
    EXPECT_NEAR(hit->fraction * 20.0f, 9.0f, 1e-3f);  // wall face at z 9.5
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(world.Raycast(ray)->body, wall);

    // At the end the front of the sphere is at 8.5, still one short of the wall's face.
    ray.to = {0, 1, 8};  // stops short of the wall
    EXPECT_FALSE(world.SphereCast(ray, 0.5f));
}

// A small pile: boxes, spheres and capsules dropped onto a ground and a kinematic sweeper.
uint64_t PileHash(float nudge) {
    PhysicsWorld world;
    AddGround(world);
    for (int i = 0; i < 12; ++i) {
        // The columns overlap and each body starts 1.1 above the one before, so they land on one
        // another in turn and many contacts form. The nudge shifts them all along x.
        BodyDef def = BoxBody(BodyType::Dynamic, {0.3f * float(i % 3) + nudge, 1.0f + 1.1f * float(i), 0.1f * float(i % 2)},
                              glm::vec3(0.5f));
        // Replaces the shape in the box definition, so mass and the other settings stay the same
        // across the three kinds.
        if (i % 3 == 1) def.colliders[0].shape = ShapeDef::Sphere(0.45f);
        if (i % 3 == 2) def.colliders[0].shape = ShapeDef::Capsule(0.3f, 0.5f);
        world.CreateBody(def);
    }
    const BodyId sweeper = world.CreateBody(BoxBody(BodyType::Kinematic, {-6, 0.5f, 0}, {0.3f, 0.5f, 3}));
    for (int i = 1; i <= 300; ++i) {
        // Travels from -6 to 6 in 300 steps, right through the pile, so moving contacts are part
        // of the result.
        world.MoveKinematic(sweeper, Pose{{-6.0f + 0.04f * float(i), 0.5f, 0}});
        world.Step(kDt);
    }
    return world.StateHash();
}

TEST(PhysicsWorldDeterminism, SameInputsGiveBitIdenticalStatesInSeparateWorlds) {
    const uint64_t first = PileHash(0.0f);
    // Each call builds its own world, so nothing carried over from the first run can help the
    // second to agree.
    EXPECT_EQ(first, PileHash(0.0f));
    // Without this, a hash that ignored the bodies would pass the check above.
    EXPECT_NE(first, PileHash(1e-4f));  // the hash does see small differences
}

}  // namespace
}  // namespace engine::physics
