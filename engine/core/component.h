#pragma once
// Component: behaviour attached to a GameObject. The engine calls, in this order (see engine.h for the frame):
//
//   Awake      once, when its object is first active in the hierarchy (an object created inactive waits)
//   OnEnable   right after Awake, and again at every re-activation or re-enable
//   Start      once, before the component's first FixedUpdate/Update, on the first frame it is enabled
//   FixedUpdate / OnTrigger*   every fixed step, triggers inside the step
//   Update, then routines, then LateUpdate   every frame
//   OnDisable  when the component is disabled or its object leaves the active hierarchy
//   OnDestroy  when it is destroyed (at the end of the frame that asked for it)
//
// When a scene loads, every Awake and OnEnable of that scene runs before any Start.
// An exception thrown from a callback ends that callback only: it is logged, and the frame goes on.
//
// Copies (Instantiate, object_template.h): a component type is copied by its copy constructor, so
// its fields come along with no code of its own; the copy starts its lifecycle afresh. A field
// that is state of the running object rather than set-up (a simulation it made) belongs in a
// member that doesn't copy, which makes the type refuse copies by itself (unique_ptr), or in
// NotCopied<T> (not_copied.h). Raw pointers are copied as they are: keep references to objects in
// Handle<T> fields, which a copy points into its own tree.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    // The component's own switch; callbacks run only while it is on and its object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // "<object name>/<Type>", for log lines.
    std::string DebugName() const;

    // Routines (see routine.h). The first step runs inside StartRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls `call` after `delay` seconds of game time, unless cancelled or the component is destroyed.
    uint64_t Invoke(std::function<void()> call, float delay);
    void CancelInvoke(uint64_t id);
    void CancelInvoke();  // all of this component's delayed calls
    bool IsInvoking() const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame's callbacks: a component that doesn't override one is skipped from then on (the
    // base version notes it), so hundreds of UI widgets cost nothing per frame.
    virtual void FixedUpdate() { skip_ |= kSkipFixedUpdate; }
    virtual void Update() { skip_ |= kSkipUpdate; }
    virtual void LateUpdate() { skip_ |= kSkipLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger volumes: `other` is the object on the other side (its tag is readable).
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerStay(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    // Application notifications: paused (or sent to the background) and focus.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

protected:
    Component() = default;
    Component(const Component& original)
        : Object(original), copier_(original.copier_), enabled_(original.enabled_) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectCopier;
    using Copier = std::unique_ptr<Component> (*)(const Component&);
    // A copy of this component as its own type, detached; nullptr when the type can't be copied.
    std::unique_ptr<Component> Copy() const { return copier_ ? copier_(*this) : nullptr; }
    Copier copier_ = nullptr;  // set by AddComponent for the type added
    static constexpr uint8_t kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipLateUpdate = 4;
    uint8_t skip_ = 0;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    size_t liveSlot_ = 0;  // where the engine's live list holds it
};

}  // namespace engine
