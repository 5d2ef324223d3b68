#pragma once
// A subsystem plugged into the frame loop (physics, input, UI events, audio, rendering). The core knows
// only this interface, so it depends on none of them; systems run in the order they were added.

namespace engine {

class Engine;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before the frame's time advances: poll and latch input.
    virtual void BeginFrame(Engine&) {}
    // One fixed step of `dt` seconds, after the components' FixedUpdate (physics step, trigger events).
    virtual void FixedStep(Engine&, float /*dt*/) {}
    // After fixed steps, before Update (pointer events for the UI).
    virtual void BeforeUpdate(Engine&) {}
    // After LateUpdate (audio bookkeeping, camera smoothing that must follow every mover).
    virtual void AfterLateUpdate(Engine&) {}
    // After destroys and scene loads, every frame the application is not paused, also while the
    // scene is frozen: a full-screen overlay counts down and reads input here.
    virtual void OverlayUpdate(Engine&) {}
    // After destroys and scene loads: draw the frame.
    virtual void Render(Engine&) {}
    // A scene's objects are about to be destroyed by a scene load.
    virtual void OnSceneUnloading(Engine&, Scene&) {}
};

}  // namespace engine
