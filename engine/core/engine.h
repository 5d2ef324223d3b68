#pragma once
// Engine: owns time, routines, the loaded scenes, the preference store, resources and the
// plugged-in systems, and runs the frame. Everything is passed in from here: there is no global
// engine.
//
// One frame (Engine::Frame):
//   1. systems' BeginFrame         input latched, window and application events
//   2. time advances               scaled by the time scale, clamped
//   3. posted calls                mainThread(): everything posted since the last frame, in order
//   4. pending Starts
//   5. fixed steps (0..n)          FixedUpdate, then systems' FixedStep (physics, triggers), then
//                                  routines waiting for a fixed step
//   6. pending Starts, systems' BeforeUpdate (UI pointer events)
//   7. Update
//   8. routines, then delayed calls
//   9. LateUpdate, systems' AfterLateUpdate
//  10. deferred destroys, then a requested scene load
//  11. systems' OverlayUpdate       every frame the application is not paused, frozen or not
//  12. systems' Render
// While the application is paused (minimised, hidden, or its window lost the focus it had) steps
// 4 to 9 are left out and game time stands still; input, posted calls, destroys, scene loads and
// drawing go on, so the window can tell when it comes back. A game paused by time scale 0 runs
// every step, with no fixed steps and no game time passing.
// While the scene is frozen (FreezeScene: a full-screen overlay such as an advert is up) steps 4
// to 9 are left out too and game time stands still, but the application runs: the frame's
// unscaled time goes on and the systems' OverlayUpdate runs, so the overlay counts down and takes
// input while the last drawn frame of the scene stays beneath it.
// Each frame's time per phase (game logic, physics, drawing) is kept in lastFrameStats().

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/frame_stats.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/object_template.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/utc_clock.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

struct EngineDef {
    // Where the preference store and the log live; empty keeps the store in memory (tests).
    std::filesystem::path dataDir;
    TimeSettings time;
    std::string applicationVersion = "1.0";
    std::string applicationIdentifier = "com.example.parking";
};

namespace detail {
size_t NextSystemLookupId();
// A small dense number per type asked for through Engine::system<T>().
template <class T>
size_t SystemLookupId() {
    static const size_t id = NextSystemLookupId();
    return id;
}
}  // namespace detail

struct BuildListEntry {
    std::string name;
    SceneBuilder builder;
};

class Engine {
  public:
    // `prefs`: a store the caller opened (to refuse a start before anything is built, say); null
    // opens the one in def.dataDir, or one in memory.
    explicit Engine(EngineDef def = {}, std::unique_ptr<PrefsStore> prefs = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    PrefsStore& prefs() { return *prefs_; }
    Resources& resources() { return resources_; }
    const EngineDef& def() const { return def_; }
    // Calls from any thread, run by the frame at step 3 (see main_thread_queue.h).
    MainThreadQueue& mainThread() { return mainThread_; }
    // Calendar time for services; the machine's clock unless replaced (tests step their own).
    const UtcClock& utcClock() const { return *utcClock_; }
    void SetUtcClock(std::unique_ptr<UtcClock> clock);

    // One frame of `realSeconds` (see the list above).
    void Frame(double realSeconds);
    // Wall-clock time the last finished frame spent in each phase.
    const FrameStats& lastFrameStats() const { return lastFrameStats_; }
    // Flushes the store and tears every scene down (OnDisable, OnDestroy); also run by the
    // destructor.
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Application notifications from the platform. Pausing flushes the preference store and
    // stops the game's frame steps (see the frame above) until resumed; each change calls every
    // enabled component's OnApplicationPause once (a repeated notice changes nothing). Losing the
    // focus also flushes the store.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);
    bool applicationPaused() const { return applicationPaused_; }

    // Scene freeze (see the frame above). Freezes nest: the scene runs again when every
    // FreezeScene has had its ThawScene.
    void FreezeScene() { ++sceneFreezes_; }
    void ThawScene() {
        if (sceneFreezes_ > 0) --sceneFreezes_;
    }
    bool sceneFrozen() const { return sceneFreezes_ > 0; }

    // Counts changes to what is active, enabled, parented or being destroyed, so a system that
    // mirrors those flags (physics bodies) can skip its scan on the many steps where nothing moved.
    uint64_t activationEpoch() const { return activationEpoch_; }
    void NoteActivationChange() { ++activationEpoch_; }

    // Systems.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        systemLookups_.clear();
        return ref;
    }
    // The first system that is a T (a cross-cast works too: system<Device>()). Components ask every
    // frame, so each type's answer is remembered until the next AddSystem.
    template <class T>
    T* system() const {
        const size_t id = detail::SystemLookupId<T>();
        if (id < systemLookups_.size() && systemLookups_[id].known)
            return static_cast<T*>(systemLookups_[id].found);
        T* found = nullptr;
        for (auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (id >= systemLookups_.size()) systemLookups_.resize(id + 1);
        systemLookups_[id] = {true, found};
        return found;
    }

    // Scenes: the build list, loads by name or index (at the end of the frame), the active scene.
    void AddSceneToBuild(std::string name, SceneBuilder builder);
    const std::vector<BuildListEntry>& buildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;  // -1 when not in the build list
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads at once, outside any frame (start-up and tests).
    void LoadSceneNow(std::string_view name);
    Scene* activeScene() const { return active_.get(); }
    // The scene of objects kept across loads.
    Scene& persistentScene() { return *persistent_; }
    // Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Object templates (object_template.h). RegisterTemplate builds a tree with `build` and keeps
    // it in resources() under `path` (replacing one there); false, logged, when building throws or
    // a component in it can't be copied.
    bool RegisterTemplate(std::string path, const TemplateBuilder& build);
    // A copy of a template under `parent` (nullptr: a root of the active scene); in a live scene an
    // active copy wakes at once (Awake, OnEnable; Start with the next frame). nullptr, logged with
    // the path, when no template is stored there or it can't be copied.
    GameObject* Instantiate(std::string_view path, GameObject* parent);
    GameObject* Instantiate(const ObjectTemplate& original, GameObject* parent);

    // Destruction waits for the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once; for tear-down paths only.
    void DestroyImmediate(GameObject& object);

    // Lookups across the loaded scenes (kept objects first), active objects only.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachActiveObject([&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachActiveObject([&](GameObject& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // A root object by name or path in the loaded scenes.
    GameObject* Find(std::string_view path) const;

    // Runs `call` for `component`, logging any exception as "<object>/<Type>.<what>: message".
    template <class F>
    void Call(Component& component, const char* what, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportCallbackError(component, what, e.what());
        } catch (...) {
            ReportCallbackError(component, what, "unknown exception");
        }
    }

  private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    // Lifecycle plumbing.
    void Wake(GameObject& object);   // object became active in the hierarchy
    void Sleep(GameObject& object);  // object left the active hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ComponentAttached(Component& c);
    void RunStarts();
    void RunGameSteps(FrameStats& stats, PhaseTimer& timer, int fixedSteps);
    static bool DestroyRequestedOnOrAbove(const Component& c);
    template <class F>
    void ForEachLiveComponent(uint8_t skip, F&& f);
    // Depth first, kept objects first; `visit` returns false to stop.
    template <class F>
    void ForEachActiveObject(F&& visit) const {
        std::vector<GameObject*>& stack = traversal_;
        const size_t base = stack.size();  // lookups may nest (a visit that searches again)
        for (Scene* s : {active_.get(), persistent_.get()}) {
            if (!s) continue;
            for (size_t i = s->roots_.size(); i-- > 0;) stack.push_back(s->roots_[i].get());
        }
        while (stack.size() > base) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf_ || o->IsDestroyRequested()) continue;
            if (!visit(*o)) {
                stack.resize(base);
                return;
            }
            for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
        }
    }
    void FlushDestroys();
    void TearDown(GameObject& object);
    void UnloadActiveScene();
    void LoadPendingScene();
    void ReportCallbackError(Component& c, const char* what, const char* message);
    void CompactLiveList();

    EngineDef def_;
    Time time_;
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    std::unique_ptr<UtcClock> utcClock_ = std::make_unique<SystemUtcClock>();
    std::unique_ptr<PrefsStore> prefs_;
    Resources resources_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct SystemLookup {
        bool known = false;
        void* found = nullptr;  // the T* of the type whose id indexes this entry
    };
    mutable std::vector<SystemLookup> systemLookups_;
    std::vector<BuildListEntry> buildList_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::optional<int> pendingLoad_;
    std::vector<Handle<Component>> pendingStarts_;
    // Every component whose OnEnable ran and OnDisable hasn't, in the order they were enabled; a
    // switched-off one leaves a hole that the next frame closes. The frame's callbacks walk this.
    std::vector<Component*> live_;
    size_t liveHoles_ = 0;
    mutable std::vector<GameObject*> traversal_;
    std::vector<Component*> passSnapshot_;  // reused by each callback pass (passes never nest)
    std::array<std::vector<Component*>, 3>
        passLists_;  // FixedUpdate, Update, LateUpdate candidates
    std::array<bool, 3> passListsDirty_{true, true, true};
    uint64_t activationEpoch_ = 0;
    std::vector<ObjectId> pendingDestroys_;
    FrameStats lastFrameStats_;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    int sceneFreezes_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
