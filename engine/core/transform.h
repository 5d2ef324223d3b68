#pragma once
// Position, rotation and scale of a GameObject, local to its parent. World values are worked out
// through the parent chain on demand (scenes are small; nothing is cached that could go stale).
// Axes: right-handed, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // World position, rotation and scale (the product of the scales down the parent chain), worked
    // out together in one walk up the chain.
    struct World {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    World world() const;

    glm::vec3 lossyScale() const { return world().scale; }
    glm::vec3 position() const { return world().position; }
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;  // skips the positions and scales
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    glm::vec3 eulerAngles() const;  // world, degrees in [0, 360)
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const {
        return rotation() * glm::vec3(-1, 0, 0);
    }  // right-handed: +Z ahead, +Y up

    glm::mat4 localToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Turns forward toward `target` with `worldUp` as up; no change when the target is at our
    // position.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees);  // local axes

  private:
    GameObject& owner_;
};

// Quaternion <-> Euler degrees in the engine's order (Z, then X, then Y).
glm::quat QuatFromEulerDeg(const glm::vec3& degrees);
glm::vec3 EulerDegFromQuat(const glm::quat& q);

}  // namespace engine
