/*
 * Moves a box body round a closed loop by distance travelled. Each FixedStep asks TargetSpeed for
 * a speed, changes the current one towards it, advances along the loop and hands the new pose to
 * the physics world. SpeedFor holds the rule for slowing; TargetSpeed applies it to the watched
 * body and the other cars and keeps the lowest result, while WaitsFor settles which of two cars
 * gives way. Cars read each other's current pose, so one stepped later sees the earlier ones
 * already moved.
 */
#include "packages/traffic/traffic_car.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <string>

#include "engine/log/log.h"

namespace pkg::traffic {

namespace physics = engine::physics;

namespace {
constexpr float kCrawlSpeed = 0.3f;  // m/s, the last bit of an approach to the stop gap
}  // namespace

TrafficCar::TrafficCar(physics::PhysicsWorld& world, const TrafficCarDef& def)
    : world_(world),
      def_(def),
      path_(def.waypoints, def.corner_radius),
      cone_tan_(std::tan(def.cone_half_angle_deg * 3.14159265f / 180.0f)),
      active_(def.active) {
    if (path_.Length() <= 0.0f) {
        engine::log::Error("traffic",
                           "TrafficCarDef.waypoints: need 3 or more distinct points, got " +
                               std::to_string(def.waypoints.size()) + "; the car stands still");
    }
    // fmod keeps the sign, so a negative start needs one more lap added: -5 on a 100 m loop
    // becomes 95.
    float start = path_.Length() > 0.0f ? std::fmod(def.start_distance, path_.Length()) : 0.0f;
    if (start < 0.0f) start += path_.Length();
    // Must come before the body is made, since BodyPose reads the pose set here.
    MoveTo(start);
    speed_ = path_.Length() > 0.0f ? def.speed : 0.0f;  // starts already on its way

    physics::BodyDef body;
    body.type = physics::BodyType::Kinematic;
    body.pose = BodyPose();
    body.group = def.group;
    body.mask = def.mask;
    body.enabled = def.active;
    body.user_data = def.user_data;
    physics::ColliderDef box;
    box.shape = physics::ShapeDef::Box(0.5f * def.size);
    body.colliders.push_back(box);
    body_ = world_.CreateBody(body);
}

TrafficCar::~TrafficCar() {
    world_.DestroyBody(body_);
}

physics::Pose TrafficCar::PoseAt(float distance) const {
    if (path_.Length() <= 0.0f) {
        return {def_.waypoints.empty() ? glm::vec3(0.0f) : def_.waypoints.front(),
                glm::quat(1, 0, 0, 0)};
    }
    const LoopPath::Sample sample = path_.At(distance);
    // Nose (+Z) along the path, up as close to world up as the slope allows, +X the car's left.
    const glm::vec3 forward = sample.tangent;
    glm::vec3 left = glm::cross(glm::vec3(0, 1, 0), forward);
    // On a vertical stretch the cross product vanishes and can't be normalized, so a fixed
    // sideways axis stands in.
    left = glm::length(left) > 1e-4f ? glm::normalize(left) : glm::vec3(1, 0, 0);
    const glm::vec3 up = glm::cross(forward, left);
    return {sample.position, glm::quat_cast(glm::mat3(left, up, forward))};
}

float TrafficCar::SpeedFor(glm::vec3 position, float radius, float* gap_out) const {
    const glm::vec3 forward = pose_.rotation * glm::vec3(0, 0, 1);
    glm::vec3 offset = position - pose_.position;
    offset.y = 0.0f;
    const float along = glm::dot(offset, forward);
    if (along <= 0.0f) return def_.speed;
    const float lateral = glm::length(offset - forward * along);
    const float half_length = 0.5f * def_.size.z;
    const float gap = along - half_length - radius;  // bumper to the body's near side
    // An overlapping body has a negative gap; the clamp stops that from narrowing the lane.
    const float lane = 0.5f * def_.size.x + radius + std::max(gap, 0.0f) * cone_tan_;
    if (lateral > lane || gap > def_.look_ahead) return def_.speed;
    if (gap_out) *gap_out = gap;
    if (gap <= def_.stop_gap) return 0.0f;
    // Slow in proportion to the gap left, but keep crawling until the gap is reached: a pure
    // proportional approach would never quite arrive and never quite stop.
    const float span = std::max(def_.look_ahead - def_.stop_gap, 0.1f);
    // The inner min keeps a car that cruises below the crawl speed from being sped up here.
    return std::max(def_.speed * (gap - def_.stop_gap) / span, std::min(kCrawlSpeed, def_.speed));
}

// When this car follows another, the leader has it behind and keeps its cruising speed, so the
// wait isn't mutual and the follower gives way whatever the keys. Keys decide only when both would
// slow.
bool TrafficCar::WaitsFor(const TrafficCar& other) const {
    if (&other == this || !other.active_ || other.path_.Length() <= 0.0f) return false;
    const float radius = 0.5f * other.def_.size.z;
    float gap = 0.0f;
    if (SpeedFor(other.pose_.position, radius, &gap) >= def_.speed) return false;
    // Each in the other's lane ahead: a crossing, or two noses together. The older car goes.
    float back_gap = 0.0f;
    const bool mutual =
        other.SpeedFor(pose_.position, 0.5f * def_.size.z, &back_gap) < other.def_.speed;
    return !mutual || body_.Key() > other.body_.Key();
}

float TrafficCar::TargetSpeed() const {
    float target = def_.speed;
    // Checked every step, as the watched body may be gone or switched off. It gets no right-of-way
    // test: the car always yields to it.
    if (world_.IsValid(watched_) && world_.IsEnabled(watched_))
        target = SpeedFor(world_.GetPose(watched_).position, def_.watched_radius);
    for (const TrafficCar* other : others_)
        if (other && WaitsFor(*other))
            target = std::min(target, SpeedFor(other->pose_.position, 0.5f * other->def_.size.z));
    return target;
}

void TrafficCar::FixedStep(float dt) {
    // Written as !(dt > 0) so that a NaN step is refused too.
    if (!active_ || !(dt > 0.0f) || path_.Length() <= 0.0f) return;
    const float target = TargetSpeed();
    yielding_ = target < def_.speed;
    if (target <= 0.0f) {
        speed_ = 0.0f;  // at the stop gap: stand now rather than creep into the body
    } else if (target < speed_) {
        // Clamped at the target so that one long step can't brake below it.
        speed_ = std::max(target, speed_ - def_.braking * dt);
    } else {
        speed_ = std::min(target, speed_ + def_.acceleration * dt);
    }
    MoveTo(std::fmod(distance_ + speed_ * dt, path_.Length()));
    world_.MoveKinematic(body_, BodyPose());
}

void TrafficCar::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active) {
        // Placed before it is enabled, so the body comes back at the car's pose.
        world_.Teleport(body_, BodyPose());
        speed_ = 0.0f;
    }
    world_.SetEnabled(body_, active);
}

// The one place that sets distance_ and pose_, which keeps them in agreement.
void TrafficCar::MoveTo(float distance) {
    distance_ = distance;
    pose_ = PoseAt(distance);
}

physics::Pose TrafficCar::Pose() const {
    return pose_;
}

physics::Pose TrafficCar::BodyPose() const {
    physics::Pose pose = pose_;
    // The pose is at road level, so the box centre is half a height up along the car's own up
    // axis, which tilts with the slope.
    pose.position += pose.rotation * glm::vec3(0.0f, 0.5f * def_.size.y, 0.0f);
    return pose;
}

float TrafficCar::LapTime() const {
    return def_.speed > 0.0f ? path_.Length() / def_.speed : 0.0f;
}

}  // namespace pkg::traffic
