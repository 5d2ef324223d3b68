/*
 * Converts between the local position, rotation and scale a Transform stores and the world values
 * callers ask for. Reads recurse through parent() up to the root, so they cost a step per ancestor
 * and see a parent's change at once. World setters go the other way: they undo the parent's world
 * values and write local fields only, so children follow without being touched.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {
namespace {
// Brings an angle into [0, 360): 725 gives 5, -90 gives 270.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;  // -0.00001 should read 0, not 359.99999
    return r;
}
}  // namespace

// The rightmost factor acts first. EulerDegFromQuat picks its matrix terms for this same order, so
// the two must change together.
glm::quat QuatFromEulerDeg(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerDegFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
    // In this rotation order the term equals -sin(x), so x lies in -90..90 before wrapping. The
    // clamp stops a rounding error past 1 from turning asin into NaN.
    const float r12 = m[2][1];
    float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(r12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold roll into yaw
        // Only yaw and roll combined can be told here: (90, 30, 10) reads back as (90, 20, 0), the
        // same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// A non-uniformly scaled parent over a rotated child gives shear, which this matrix keeps and
// world() cannot hold, so the two can differ there.
glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                      glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    if (Transform* p = parent()) return p->localToWorld() * local;
    return local;
}

// World values compose position, rotation and scale down the parent chain with quaternions: far
// cheaper than 4x4 matrices and their inverses, and exact for the uniform scales scenes use.
Transform::World Transform::world() const {
    const Transform* p = parent();
    if (!p) return {localPosition, localRotation, localScale};
    const World up = p->world();
    return {up.position + up.rotation * (up.scale * localPosition), up.rotation * localRotation,
            up.scale * localScale};
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    // Runs the step in world() backwards: subtract position, undo rotation, divide by scale. Under
    // an unrotated parent at x 10 with scale 2, world x 14 stores 2. An axis scaled to 0 can't be
    // undone and stores 0.
    const World up = p->world();
    const glm::vec3 scale = up.scale;
    const glm::vec3 rotated = glm::inverse(up.rotation) * (world - up.position);
    localPosition = {scale.x != 0 ? rotated.x / scale.x : 0, scale.y != 0 ? rotated.y / scale.y : 0,
                     scale.z != 0 ? rotated.z / scale.z : 0};
}

glm::quat Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * localRotation;
    return localRotation;
}

// Solves world = parent * local for local; the inverse must stand on the left, as quaternion
// products don't commute.
void Transform::SetRotation(const glm::quat& world) {
    if (Transform* p = parent())
        localRotation = glm::normalize(glm::inverse(p->rotation()) * world);
    else
        localRotation = glm::normalize(world);
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot) {
    const Transform* p = parent();
    if (!p) {
        localPosition = world;
        localRotation = glm::normalize(rot);
        return;
    }
    SetPosition(world);
    SetRotation(rot);
}

glm::vec3 Transform::eulerAngles() const {
    return EulerDegFromQuat(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEulerDeg(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return EulerDegFromQuat(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = QuatFromEulerDeg(degrees);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    const World w = world();
    return w.position + w.rotation * (w.scale * local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const World w = this->world();
    const glm::vec3 scale = w.scale;
    const glm::vec3 rotated = glm::inverse(w.rotation) * (world - w.position);
    return {scale.x != 0 ? rotated.x / scale.x : 0, scale.y != 0 ? rotated.y / scale.y : 0,
            scale.z != 0 ? rotated.z / scale.z : 0};
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // A forward and up on one line leave the roll undefined, so a near-vertical look under the
    // default up takes +Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH maps +Z to `dir`, which is our forward axis.
    SetRotation(glm::quatLookAtLH(dir, up));
}

// Multiplying on the right turns about the object's own axes; normalizing keeps rounding errors
// from piling up over many calls.
void Transform::Rotate(const glm::vec3& eulerDegrees) {
    localRotation = glm::normalize(localRotation * QuatFromEulerDeg(eulerDegrees));
}

}  // namespace engine
