/*
 * Builds a car on Bullet's raycast vehicle and drives it one fixed step at a time. FixedStep turns
 * the controls into pedals, gear and steering, sets wheel forces and resistance, and lets the
 * low-speed assists rewrite the chassis velocity; the suspension and tyres are worked out later,
 * when the world steps the vehicle as an action. The chassis body has its origin at the centre of
 * mass, while Pose and PlaceAt use a frame at ground level midway between the axles, and
 * ComInCarFrame links the two. Gear, steering fraction and latch carry over from step to step.
 */
#include "packages/vehicle/vehicle.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "engine/physics/bullet_glm.h"
#include "packages/vehicle/steering.h"
#include "packages/vehicle/wheel_raycaster.h"

namespace pkg::vehicle {

using engine::physics::BodyDef;
using engine::physics::BodyType;
using engine::physics::ColliderDef;
using engine::physics::ShapeDef;
using engine::physics::ToBt;
using engine::physics::ToGlm;
namespace physics = engine::physics;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kAirDensity = 1.2f;  // kg/m^3
constexpr float kLatchSpeed = 0.1f;  // m/s under which a held car is latched in place
constexpr float kBlendSpeed = 2.0f;  // m/s under which motion blends toward the bicycle
constexpr float kResistanceFadeSpeed =
    0.3f;                              // m/s: resistances fade out below, so they never push back
constexpr float kGovernorBand = 1.0f;  // m/s under the top speed over which drive fades out
constexpr float kResetLift = 0.05f;    // m above rest height, so no wheel starts in the ground

bool IsFront(int wheel) {
    return wheel < 2;
}
bool IsLeft(int wheel) {
    return wheel % 2 == 0;
}

// Static sag of one wheel's spring under its share of the weight (Bullet scales stiffness by mass).
float Sag(const CarParams& params, bool front) {
    // Spring force is stiffness * mass * sag and the load is half the axle's share of mass * g, so
    // mass cancels. A share of 0.5 and a stiffness of 50 give 0.5 * 0.5 * 9.81 / 50, about 0.049
    // m.
    const float share = front ? params.front_weight_share : 1.0f - params.front_weight_share;
    return 0.5f * share * kGravity / params.suspension_stiffness;
}

// Bullet keeps stepping an action whose body has left the world, and the suspension would
// pile impulses onto the idle chassis; this one rests while its chassis is out.
class GuardedVehicle final : public btRaycastVehicle {
  public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateAction(btCollisionWorld*, btScalar step) override {
        // Bullet gives a body that is in no world the array index -1.
        if (getRigidBody()->getWorldArrayIndex() >= 0) updateVehicle(step);
    }
};

// Folds values byte by byte into one 64-bit number, so the result depends on their exact bits and
// on the order they are added in.
class Fnv1a {
  public:
    template <typename T>
    void Add(const T& value) {
        // Hashes the object's raw memory, so T must be trivially copyable and free of padding for
        // equal values to hash alike.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001B3ull;
    }
    // Adds the three components one by one, because btVector3 stores a fourth float that is not
    // part of the vector's value.
    void Add(const btVector3& v) {
        Add(v.x());
        Add(v.y());
        Add(v.z());
    }
    uint64_t Value() const { return hash_; }

  private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

glm::vec3 Vehicle::ComInCarFrame() const {
    // Places the centre of mass so that the axles carry their set shares. With a 2.5 m wheelbase
    // and a front share of 0.6 it lies 0.25 m ahead of the middle, 1.5 m from the rear axle, and
    // 1.5 / 2.5 is 0.6.
    return {0.0f, params_.center_of_mass_height, params_.wheelbase * (params_.front_weight_share - 0.5f)};
}

Vehicle::Vehicle(physics::PhysicsWorld& world, const VehicleDef& def)
    : world_(world), params_(def.params), ground_mask_(def.ground_mask) {
    const glm::vec3 com = ComInCarFrame();

    // The body's origin is its centre of mass; the box sits above it, which keeps the car low.
    BodyDef body;
    body.type = BodyType::Dynamic;
    body.mass = params_.mass;
    body.can_sleep = false;  // a sleeping chassis ignores engine force
    body.group = def.group;
    body.mask = def.mask;
    body.user_data = def.user_data;
    body.pose.rotation = def.pose.rotation;
    body.pose.position = def.pose.position + def.pose.rotation * com;
    ColliderDef box;
    box.shape = ShapeDef::Box(params_.chassis_half_extents);
    // The box's centre is found in the car's ground frame, then shifted by the centre of mass
    // because colliders are placed relative to the body's origin.
    box.local.position =
        glm::vec3(0.0f, params_.chassis_bottom + params_.chassis_half_extents.y, 0.0f) - com;
    box.friction = 0.3f;  // scraping along a wall
    body.colliders.push_back(box);
    chassis_ = world_.CreateBody(body);
    btRigidBody* rigid = world_.BulletBody(chassis_);

    // The vehicle keeps a plain pointer to this raycaster, so it must exist first and outlive the
    // vehicle.
    raycaster_ = std::make_unique<WheelRaycaster>(world_, chassis_, ground_mask_);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = params_.suspension_stiffness;
    tuning.m_suspensionCompression = params_.damping_compression;
    tuning.m_suspensionDamping = params_.damping_relaxation;
    // Bullet takes this length in centimetres.
    tuning.m_maxSuspensionTravelCm = params_.suspension_travel * 100.0f;
    tuning.m_frictionSlip = params_.grip;
    // Bullet's default 6000 N per wheel cannot carry a loaded axle over a kerb.
    tuning.m_maxSuspensionForce = 2.0f * params_.mass * kGravity;
    vehicle_ = std::make_unique<GuardedVehicle>(tuning, rigid, raycaster_.get());
    // Axis numbers in Bullet's order of right, up and forward: Y is up and Z runs along the car.
    vehicle_->setCoordinateSystem(0, 1, 2);

    for (int i = 0; i < kWheelCount; ++i) {
        const bool front = IsFront(i);
        // The mounting height makes the car's origin sit at ground level once the springs have
        // settled. With radius 0.31, rest length 0.30 and sag 0.05 the mount is at 0.56; the
        // loaded spring is 0.25 long, which leaves the hub at 0.31, one radius up.
        const glm::vec3 in_car{
            IsLeft(i) ? 0.5f * params_.track : -0.5f * params_.track,
            params_.wheel_radius + params_.suspension_rest_length - Sag(params_, front),
            front ? 0.5f * params_.wheelbase : -0.5f * params_.wheelbase};
        // Axle along -X (the car's right) makes Bullet's rolling direction +Z.
        btWheelInfo& wheel =
            vehicle_->addWheel(ToBt(in_car - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                               params_.suspension_rest_length, params_.wheel_radius, tuning, front);
        wheel.m_rollInfluence = params_.roll_influence;
        // Bullet leaves these unset until the first step; fixed values keep runs bit-identical.
        wheel.m_raycastInfo.m_contactPointWS = wheel.m_raycastInfo.m_hardPointWS;
        wheel.m_raycastInfo.m_groundObject = nullptr;
        wheel.m_wheelsSuspensionForce = 0.0f;
        wheel.m_skidInfo = 1.0f;
    }
    vehicle_->resetSuspension();
    // From here each world step runs the vehicle through a plain pointer, so the action must be
    // removed before the vehicle is freed.
    world_.BulletWorld().addAction(vehicle_.get());
}

Vehicle::~Vehicle() {
    // Teardown runs from user to used: the world lets go of the action, the vehicle goes, and only
    // then the chassis it points to.
    world_.BulletWorld().removeAction(vehicle_.get());
    vehicle_.reset();
    world_.DestroyBody(chassis_);
}

// --- Driving ------------------------------------------------------------------------------------

void Vehicle::FixedStep(float dt, const VehicleControls& controls) {
    // The negated test also turns away a NaN dt. The latch divides by dt, so zero must not get
    // through. A disabled chassis leaves gear and steering as they were.
    if (!(dt > 0.0f) || !world_.IsEnabled(chassis_)) return;
    const float forward_speed = SpeedMs();
    const Pedals pedals =
        ResolvePedals(automatic_, gear_, forward_speed, controls.throttle, controls.brake);
    gear_ = pedals.gear;

    steer_ = ApproachSteer(steer_, std::clamp(controls.steer, -1.0f, 1.0f), params_.steer_rate, dt);
    // Only the lock fraction is rate-limited; the lock follows speed directly, so the wheel angle
    // can change while steer_ stays put.
    centre_angle_ = steer_ * SteerLock(params_, forward_speed);
    const FrontWheelAngles angles = AckermannAngles(centre_angle_, params_.wheelbase, params_.track);
    // Bullet turns a wheel toward +X (the car's left) for a positive value.
    vehicle_->setSteeringValue(-angles.left, static_cast<int>(WheelIndex::FrontLeft));
    vehicle_->setSteeringValue(-angles.right, static_cast<int>(WheelIndex::FrontRight));

    ApplyWheelForces(pedals, controls, forward_speed, dt);
    ApplyResistance(pedals, forward_speed);
    ApplyAssists(pedals, controls, dt);
}

void Vehicle::ApplyWheelForces(const Pedals& pedals, const VehicleControls& controls,
                               float forward_speed, float dt) {
    float drive = 0.0f;
    if (pedals.drive != 0.0f && pedals.brake == 0.0f && !controls.handbrake) {
        const bool forward = pedals.drive > 0.0f;
        const float along =
            forward ? forward_speed : -forward_speed;  // speed in the pushed direction
        const float peak = params_.drive_force * (forward ? 1.0f : params_.reverse_force_share);
        const float top = (forward ? params_.top_speed_kmh : params_.reverse_top_speed_kmh) / 3.6f;
        // Force is capped by the peak at low speed and by power / speed above that: with 5000 N
        // and 60 kW the change comes at 12 m/s, and 20 m/s leaves 3000 N. The floor of 1 m/s keeps
        // the division finite at rest and when the car rolls against the drive.
        float amount =
            std::fabs(pedals.drive) * std::min(peak, params_.drive_power / std::max(along, 1.0f));
        // Below creep speed any non-zero drive gets at least this force. With a 5000 N peak and a
        // share of 0.1, a 0.02 pedal is raised from 100 N to 500 N.
        if (along < params_.creep_speed_kmh / 3.6f)
            amount = std::max(amount, params_.creep_force_share * peak);
        // Comes after the creep minimum so that it limits that too. With a top speed of 50 m/s the
        // factor is 1 up to 49, 0.5 at 49.5 and 0 from 50 on.
        amount *= std::clamp((top - along) / kGovernorBand, 0.0f, 1.0f);
        drive = forward ? amount : -amount;
    }
    // Bullet applies a brake only to a wheel without engine force, so drive and brake never mix.
    const float brake = pedals.brake * params_.brake_force;
    // Half of the axle's share goes to each wheel, and dt turns the force into an impulse: 10000
    // N, a front share of 0.6 and 0.02 s give 60 N s per front wheel.
    const float front_brake = 0.5f * brake * params_.brake_front_share * dt;
    float rear_brake = 0.5f * brake * (1.0f - params_.brake_front_share) * dt;
    if (controls.handbrake) rear_brake += 0.5f * params_.handbrake_force * dt;
    for (int i = 0; i < kWheelCount; ++i) {
        // Bullet keeps the last values it was given, so zeros must be written too or a released
        // pedal would go on acting.
        vehicle_->applyEngineForce(IsFront(i) ? 0.5f * drive : 0.0f, i);
        vehicle_->setBrake(IsFront(i) ? front_brake : rear_brake, i);  // an impulse per step
    }
}

void Vehicle::ApplyResistance(const Pedals& pedals, float forward_speed) {
    // Bullet's car has no rolling resistance or drag and would coast forever.
    const glm::vec3 velocity = world_.LinearVelocity(chassis_);
    // Vertical speed is left out, so bouncing on the suspension or falling meets no drag.
    const glm::vec3 planar{velocity.x, 0.0f, velocity.z};
    const float speed = glm::length(planar);
    // Also protects the division by speed at the end.
    if (speed < 1e-4f) return;
    const float fade = std::min(speed / kResistanceFadeSpeed, 1.0f);
    float force = params_.rolling_resistance * params_.mass * kGravity * fade;
    force += 0.5f * kAirDensity * params_.drag_area * speed * speed;
    // Engine braking needs a gear engaged and neither drive nor brake. The parameter is a
    // deceleration, hence the factor of mass.
    const bool coasting =
        pedals.drive == 0.0f && pedals.brake == 0.0f && pedals.gear != Gear::Neutral;
    if (coasting && std::fabs(forward_speed) > 0.0f)
        force += params_.engine_braking * params_.mass * fade;
    world_.ApplyCentralForce(chassis_, planar * (-force / speed));
}

void Vehicle::ApplyAssists(const Pedals& pedals, const VehicleControls& controls, float dt) {
    // Contact flags come from the last vehicle update, so they describe the previous raycast
    // rather than the present pose.
    const int contacts = WheelsInContact();
    const physics::Pose body = BodyPose();
    ChassisVelocity velocity{world_.LinearVelocity(chassis_), world_.AngularVelocity(chassis_)};
    const float planar_speed = std::hypot(velocity.linear.x, velocity.linear.z);

    // Three wheels are enough, so a car with one wheel off the ground can still be held. Drive
    // without any brake always releases the latch.
    const bool wants_hold =
        contacts >= 3 && (pedals.drive == 0.0f || pedals.brake > 0.0f || controls.handbrake);
    if (!wants_hold) latch_.Release();
    // Engaging once keeps the anchor fixed; renewing it each step would let the car creep along
    // with its anchor. The one limit serves as m/s for travel and as rad/s for yaw.
    if (wants_hold && !latch_.Engaged() && planar_speed < kLatchSpeed &&
        std::fabs(velocity.angular.y) < kLatchSpeed) {
        latch_.Engage(body);
    }
    if (latch_.Engaged()) {
        // Tyres in static friction can hold about grip * weight; beyond that the car slides.
        if (auto held = latch_.Hold(body, velocity, dt, params_.grip * kGravity * dt)) {
            world_.SetLinearVelocity(chassis_, held->linear);
            world_.SetAngularVelocity(chassis_, held->angular);
            return;
        }
    }
    if (contacts >= 3 && planar_speed < kBlendSpeed) {
        // Half the wheelbase plus the offset from the middle gives the distance from the rear axle
        // to the centre of mass.
        const BicycleModel model{centre_angle_, params_.wheelbase,
                                 0.5f * params_.wheelbase + ComInCarFrame().z};
        // The weight falls evenly from 1 at rest to 0 at kBlendSpeed, 0.75 at 0.5 m/s, so the
        // assist fades out without a jump.
        velocity = BlendTowardBicycle(body, velocity, model, 1.0f - planar_speed / kBlendSpeed);
        world_.SetLinearVelocity(chassis_, velocity.linear);
        world_.SetAngularVelocity(chassis_, velocity.angular);
    }
}

void Vehicle::Reset() {
    const physics::Pose car = Pose();
    // Keeps the heading and drops pitch and roll, which sets a tipped car back on its wheels.
    const glm::quat upright = glm::angleAxis(YawOf(car), glm::vec3(0, 1, 0));
    physics::RayDef down;
    // Searches from 2 m above the body to 10 m below it, passing over the chassis itself. If
    // nothing is hit, the car's present height is kept.
    down.from = BodyPose().position + glm::vec3(0, 2, 0);
    down.to = down.from - glm::vec3(0, 12, 0);
    down.mask = ground_mask_;
    down.ignore = chassis_;
    glm::vec3 ground = car.position;
    if (const auto hit = world_.Raycast(down)) ground.y = hit->point.y;
    PlaceAt({ground, upright});
}

void Vehicle::PlaceAt(const physics::Pose& ground_pose) {
    physics::Pose body;
    body.rotation = ground_pose.rotation;
    body.position =
        ground_pose.position + ground_pose.rotation * ComInCarFrame() + glm::vec3(0, kResetLift, 0);
    // The teleport has to come before the wheel transforms are refreshed below, since those are
    // computed from the chassis pose. Both velocities are cleared so that no earlier motion
    // carries into the new place.
    world_.Teleport(chassis_, body);
    world_.SetLinearVelocity(chassis_, glm::vec3(0.0f));
    world_.SetAngularVelocity(chassis_, glm::vec3(0.0f));
    vehicle_->resetSuspension();
    for (int i = 0; i < kWheelCount; ++i) {
        btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        // A wheel in the air goes on turning by this amount each step unless it is cleared.
        wheel.m_deltaRotation = 0.0f;
        vehicle_->setSteeringValue(0.0f, i);
        // Refreshes the mounting point and direction that WheelAt reads, so wheel poses fit the
        // new place before the world steps again.
        vehicle_->updateWheelTransformsWS(wheel, false);
    }
    steer_ = 0.0f;
    centre_angle_ = 0.0f;
    // An anchor left from the old place would make the next Hold pull toward it.
    latch_.Release();
}

// --- State --------------------------------------------------------------------------------------

float Vehicle::SpeedMs() const {
    const physics::Pose body = BodyPose();
    // Signed along the nose: negative while the car rolls backward.
    return glm::dot(world_.LinearVelocity(chassis_), body.rotation * glm::vec3(0, 0, 1));
}

glm::vec3 Vehicle::Velocity() const {
    return world_.LinearVelocity(chassis_);
}

physics::Pose Vehicle::Pose() const {
    physics::Pose car = BodyPose();
    // Undoes the centre of mass offset that the constructor and PlaceAt add.
    car.position -= car.rotation * ComInCarFrame();
    return car;
}

physics::Pose Vehicle::BodyPose() const {
    return world_.GetPose(chassis_);
}

WheelState Vehicle::Wheel(int index) const {
    // An index out of range gives a default WheelState instead of reading past Bullet's wheel
    // array.
    if (index < 0 || index >= kWheelCount) return {};
    return WheelAt(index, BodyPose().rotation);
}

std::array<WheelState, kWheelCount> Vehicle::Wheels() const {
    const glm::quat body = BodyPose().rotation;
    std::array<WheelState, kWheelCount> wheels;
    for (int i = 0; i < kWheelCount; ++i) wheels[static_cast<size_t>(i)] = WheelAt(i, body);
    return wheels;
}

WheelState Vehicle::WheelAt(int index, const glm::quat& bodyRotation) const {
    WheelState state;
    const btWheelInfo& wheel = vehicle_->getWheelInfo(index);
    const btWheelInfo::RaycastInfo& ray = wheel.m_raycastInfo;
    state.in_contact = ray.m_isInContact;
    state.steer = -wheel.m_steering;
    state.spin = wheel.m_rotation;
    state.suspension_length = ray.m_suspensionLength;
    // The hub lies one suspension length from the mounting point along the wheel's downward
    // direction.
    state.pose.position =
        ToGlm(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength);
    // Bullet's wheel frame: steer about the chassis up, then roll about the axle (car's X).
    state.pose.rotation = bodyRotation * glm::angleAxis(wheel.m_steering, glm::vec3(0, 1, 0)) *
                          glm::angleAxis(wheel.m_rotation, glm::vec3(1, 0, 0));
    return state;
}

int Vehicle::WheelsInContact() const {
    int count = 0;
    for (int i = 0; i < kWheelCount; ++i)
        count += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return count;
}

// Condenses body motion, wheel state, gear, steering fraction and latch flag into one number for
// comparing runs bit for bit. The order of the Add calls is part of the result, so moving one
// changes the hash of an unchanged state.
uint64_t Vehicle::StateHash() const {
    Fnv1a hash;
    const btRigidBody* body = vehicle_->getRigidBody();
    const btTransform& transform = body->getWorldTransform();
    for (int row = 0; row < 3; ++row) hash.Add(transform.getBasis()[row]);
    hash.Add(transform.getOrigin());
    hash.Add(body->getLinearVelocity());
    hash.Add(body->getAngularVelocity());
    for (int i = 0; i < kWheelCount; ++i) {
        const btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        hash.Add(wheel.m_rotation);
        hash.Add(wheel.m_steering);
        hash.Add(wheel.m_raycastInfo.m_suspensionLength);
        hash.Add(wheel.m_raycastInfo.m_isInContact);
    }
    hash.Add(gear_);
    hash.Add(steer_);
    hash.Add(latch_.Engaged());
    return hash.Value();
}

}  // namespace pkg::vehicle
