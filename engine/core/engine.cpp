/*
 * Drives the frame and the life of scenes, objects and components. Wake and Sleep carry activation
 * down the object tree to EnableComponent and DisableComponent, which maintain the live list that
 * the frame's callbacks are drawn from. Destroy and LoadScene only record a request; Frame carries
 * it out after the game steps, when no component walk is under way, so pointers held by a walk
 * stay valid. LoadSceneNow and DestroyImmediate act at once, outside that schedule.
 */
#include "engine/core/engine.h"

#include <atomic>
#include <functional>

#include "engine/log/log.h"

namespace engine {

Engine::Engine(EngineDef def, std::unique_ptr<PrefsStore> prefs)
    : def_(std::move(def)), time_(def_.time), routines_(time_), prefs_(std::move(prefs)) {
    // Without a store from the caller, preferences go to a file in the data folder, or stay in
    // memory when no folder is set.
    if (!prefs_) {
        prefs_ = def_.dataDir.empty() ? PrefsStore::OpenInMemory()
                                      : PrefsStore::Open(def_.dataDir / "prefs.sqlite");
    }
    // This scene never passes through LoadPendingScene, which makes other scenes live, so it is
    // made live here. Its index of -1 matches no entry in the build list.
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    persistent_->live_ = true;
}

// The counter is atomic, so calls from different threads get different numbers.
size_t detail::NextSystemLookupId() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine::~Engine() {
    Shutdown();
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the work, so the destructor's call after an explicit Shutdown does nothing.
    shutDown_ = true;
    prefs_->Save();
    UnloadActiveScene();
    for (auto& root : persistent_->roots_) TearDown(*root);
    persistent_->roots_.clear();
    // Systems go after both scenes, so OnDisable and OnDestroy callbacks can still reach them.
    systems_.clear();
    systemLookups_.clear();
}

// ---------------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------------

void Engine::Frame(double realSeconds) {
    FrameStats stats;
    PhaseTimer timer;  // each Lap books the time since the previous one to a phase
    // Slots are renumbered before this frame's callbacks begin, not in the middle of a walk.
    CompactLiveList();
    for (auto& s : systems_) s->BeginFrame(*this);
    const bool frozen = sceneFrozen();
    // Pause takes precedence over a frozen scene. The step count is used only when neither holds.
    const int fixedSteps = applicationPaused_ ? time_.BeginPausedFrame(realSeconds)
                           : frozen           ? time_.BeginFrozenFrame(realSeconds)
                                              : time_.BeginFrame(realSeconds);
    mainThread_.RunPosted();
    timer.Lap(stats.otherMs);
    if (!applicationPaused_ && !frozen) RunGameSteps(stats, timer, fixedSteps);
    // Destroys come before the load, so anything a new scene's Awake destroys waits for the next
    // frame's flush; RunStarts passes over it until then.
    FlushDestroys();
    LoadPendingScene();
    timer.Lap(stats.otherMs);
    // The overlay keeps updating over a frozen scene but not while the application is paused;
    // rendering goes on in both cases.
    if (!applicationPaused_)
        for (auto& s : systems_) s->OverlayUpdate(*this);
    timer.Lap(stats.updateLogicMs);
    for (auto& s : systems_) s->Render(*this);
    timer.Lap(stats.renderMs);
    lastFrameStats_ = stats;
}

void Engine::RunGameSteps(FrameStats& stats, PhaseTimer& timer, int fixedSteps) {
    RunStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        // The flag stays set through the systems' steps and the resumed routines, so code they
        // call sees the same clock state as FixedUpdate does.
        time_.SetInFixedStep(true);
        ForEachLiveComponent(Component::kSkipFixedUpdate, [&](Component& c) {
            Call(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        });
        timer.Lap(stats.fixedLogicMs);
        for (auto& s : systems_) s->FixedStep(*this, time_.fixedDeltaTime());
        timer.Lap(stats.physicsMs);
        routines_.ResumeAfterFixedStep();
        time_.SetInFixedStep(false);
        timer.Lap(stats.fixedLogicMs);
    }
    stats.fixedSteps = fixedSteps;
    // Catches components enabled during the fixed steps, so their Start still comes before their
    // first Update.
    RunStarts();
    for (auto& s : systems_) s->BeforeUpdate(*this);
    ForEachLiveComponent(Component::kSkipUpdate,
                         [&](Component& c) { Call(c, "Update", [&] { c.Update(); }); });
    routines_.ResumeAfterUpdate();
    ForEachLiveComponent(Component::kSkipLateUpdate,
                         [&](Component& c) { Call(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    for (auto& s : systems_) s->AfterLateUpdate(*this);
    timer.Lap(stats.updateLogicMs);
}

// Repeats until the queue is empty, so a component enabled from another's Start gets its own Start
// in the same call. Each batch is moved out first because a Start may append to the queue while
// the batch is walked.
void Engine::RunStarts() {
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& h : batch) {
            Component* c = h.Get();
            if (!c) continue;
            // Cleared before the tests below; otherwise a component skipped here could never be
            // queued again by EnableComponent.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;       // re-queued at its next enable
            if (DestroyRequestedOnOrAbove(*c)) continue;  // e.g. destroyed in its own Awake
            c->started_ = true;
            Call(*c, "Start", [&] { c->Start(); });
        }
    }
}

// Destroy marks only the object it is given, not its descendants, so the parents have to be
// searched as well.
bool Engine::DestroyRequestedOnOrAbove(const Component& c) {
    if (c.IsDestroyRequested()) return true;
    for (const GameObject* o = c.gameObject_; o; o = o->parent_)
        if (o->IsDestroyRequested()) return true;
    return false;
}

// A skip of 0 walks the live list itself, as the application notifications do. That list may
// contain nulls left by DisableComponent since the last compaction, hence the null tests.
// Components whose Start hasn't run are passed over, which keeps Update from coming before Start.
template <class F>
void Engine::ForEachLiveComponent(uint8_t skip, F&& f) {
    // Each frame callback walks its own list of the components that may want it; a list is rebuilt
    // from the live list only when components came, went, or turned out not to override the
    // callback.
    std::vector<Component*>* list = &live_;
    // The bits 1, 2 and 4 choose lists 0, 1 and 2. With a skip of 0 the index isn't used.
    const size_t pass = skip == Component::kSkipFixedUpdate ? 0
                        : skip == Component::kSkipUpdate    ? 1
                                                            : 2;
    if (skip) {
        list = &passLists_[pass];
        // EnableComponent and DisableComponent mark all the lists dirty, so a pointer to a
        // component disabled since the last walk is dropped here before it is used.
        if (passListsDirty_[pass]) {
            list->clear();
            for (Component* c : live_)
                if (c && !(c->skip_ & skip)) list->push_back(c);
            passListsDirty_[pass] = false;
        }
    }
    // A copy: callbacks may enable components (they wait for the next pass) or disable others
    // (checked again just before each call). Destruction is deferred, so the pointers stay valid.
    std::vector<Component*>& snapshot = passSnapshot_;
    snapshot.assign(list->begin(), list->end());
    for (Component* c : snapshot) {
        if (!c || !c->live_ || !c->started_ || c->IsDestroyRequested()) continue;
        f(*c);
        if (skip && (c->skip_ & skip))
            passListsDirty_[pass] = true;  // it doesn't want this pass after all
    }
}

// Closes the holes and keeps the order: [A, null, B] becomes [A, B], and B's slot goes from 2 to
// 1. Slots must match positions, because DisableComponent clears an entry by its slot.
void Engine::CompactLiveList() {
    if (liveHoles_ == 0) return;
    std::erase(live_, nullptr);
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveSlot_ = i;
    liveHoles_ = 0;
}

// Gives a line such as "Player/Mover.Update: message".
void Engine::ReportCallbackError(Component& c, const char* what, const char* message) {
    log::Error("engine", c.DebugName() + "." + what + ": " + message);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle plumbing
// ---------------------------------------------------------------------------------------------

void Engine::ComponentAttached(Component& c) {
    // The flag goes up before the call, so a nested activation from inside Awake can't run Awake
    // again.
    if (!c.awoken_) {
        c.awoken_ = true;
        Call(c, "Awake", [&] { c.Awake(); });
    }
    // Tested after Awake, which may have switched the component or its object off, or already
    // enabled it.
    if (c.enabled_ && !c.live_ && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void Engine::Wake(GameObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroyRequested()) return;
    // Walked by index, since a callback may add components and so move the vector's storage.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.IsDestroyRequested()) continue;
        ComponentAttached(c);
        if (!o.activeInHierarchy()) return;  // a callback switched us off again
    }
    // A child whose own switch is off stays asleep, along with everything below it.
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeSelf_) Wake(*o.children_[i]);
}

void Engine::Sleep(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) DisableComponent(*o.components_[i]);
    // Comes after the OnDisable calls, so a routine started from one of them is stopped too.
    routines_.StopAllOnObject(o.id());
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeSelf_) Sleep(*o.children_[i]);
}

void Engine::EnableComponent(Component& c) {
    if (c.live_) return;
    // The flag and the slot are set before OnEnable runs, so a component that disables itself
    // there is removed from the list correctly.
    c.live_ = true;
    ++activationEpoch_;
    c.liveSlot_ = live_.size();
    live_.push_back(&c);
    passListsDirty_.fill(true);
    Call(c, "OnEnable", [&] { c.OnEnable(); });
    // Queued even if OnEnable has just disabled it; RunStarts drops it and a later enable queues
    // it again. The flag keeps a component from being in the queue twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    ++activationEpoch_;
    // Leaves a hole instead of erasing, which would shift the entries behind it and make their
    // slots wrong.
    live_[c.liveSlot_] = nullptr;
    ++liveHoles_;
    passListsDirty_.fill(true);
    Call(c, "OnDisable", [&] { c.OnDisable(); });
}

// ---------------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------------

void Engine::Destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    ++activationEpoch_;
    // Queues the id, not a pointer, because the object may be gone before the flush, for example
    // along with its parent.
    pendingDestroys_.push_back(object.id());
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    ++activationEpoch_;
    pendingDestroys_.push_back(component.id());
}

// Runs the closing callbacks for a whole subtree but frees nothing; the caller does that
// afterwards. OnDisable goes through the active part of the tree first, then OnDestroy runs on
// children before their parent.
void Engine::TearDown(GameObject& o) {
    if (o.scene().isLive() && o.activeInHierarchy()) Sleep(o);
    for (size_t i = 0; i < o.children_.size(); ++i) {
        // Marked so that a Destroy on this child from a callback is ignored and not queued.
        o.children_[i]->destroyRequested_ = true;
        TearDown(*o.children_[i]);
    }
    for (auto& c : o.components_) {
        c->destroyRequested_ = true;
        // A component that never woke, such as one on an object that stayed inactive, gets no
        // OnDestroy.
        if (c->awoken_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
        // After OnDestroy, so routines and delayed calls made in that callback end here too.
        routines_.StopAllOwnedBy(c->id());
        routines_.CancelAllInvokes(c->id());
    }
    routines_.StopAllOnObject(o.id());
}

// Frees the object before returning, so the reference passed in is dead afterwards.
void Engine::DestroyImmediate(GameObject& object) {
    ++activationEpoch_;
    TearDown(object);
    if (GameObject* p = object.parent_) {
        std::erase_if(p->children_, [&](auto& c) { return c.get() == &object; });
    } else {
        object.scene_->TakeRoot(object);  // the returned owner deletes it here
    }
}

void Engine::FlushDestroys() {
    if (!pendingDestroys_.empty()) ++activationEpoch_;
    // An OnDestroy may ask for further destroys; looping handles them in this same flush.
    while (!pendingDestroys_.empty()) {
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (ObjectId id : batch) {
            // When the lookup gives null, both casts give null as well and the id is passed over.
            Object* target = FindObject(id);
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                DestroyImmediate(*go);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                // Brings OnDisable before OnDestroy and takes the component's pointer out of the
                // live list before it is freed below.
                DisableComponent(*c);
                if (c->awoken_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
                routines_.StopAllOwnedBy(c->id());
                routines_.CancelAllInvokes(c->id());
                std::erase_if(c->gameObject_->components_,
                              [&](auto& owned) { return owned.get() == c; });
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------------------------

void Engine::AddSceneToBuild(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
}

int Engine::BuildIndexOf(std::string_view name) const {
    // With duplicate names the first one added wins.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        log::Error("scene", "no scene named \"" + std::string(name) + "\" in the build list");
        return;
    }
    // Replaces a load already waiting, so the last valid request in a frame wins. An unknown name
    // returns above and leaves the earlier request standing.
    pendingLoad_ = index;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::Error("scene", "build index " + std::to_string(buildIndex) +
                                " is not in the build list (" + std::to_string(buildList_.size()) +
                                " scenes)");
        return;
    }
    pendingLoad_ = buildIndex;
}

// The active scene's objects are freed before this returns, except roots moved to the persistent
// scene, so pointers to them must not be used afterwards.
void Engine::LoadSceneNow(std::string_view name) {
    LoadScene(name);
    LoadPendingScene();
}

void Engine::UnloadActiveScene() {
    if (!active_) return;
    // Systems are told first, while the scene's objects still exist.
    for (auto& s : systems_) s->OnSceneUnloading(*this, *active_);
    for (size_t i = 0; i < active_->roots_.size(); ++i) TearDown(*active_->roots_[i]);
    active_.reset();
}

void Engine::LoadPendingScene() {
    if (!pendingLoad_) return;
    const int index = *pendingLoad_;
    // Cleared before building, so a LoadScene from the builder or an Awake is kept for a later
    // load and not wiped out here.
    pendingLoad_.reset();
    UnloadActiveScene();
    const BuildListEntry& entry = buildList_[index];
    active_ = std::make_unique<Scene>(*this, entry.name, index);
    try {
        entry.builder(*active_);
    } catch (const std::exception& e) {
        // What the builder made before it threw stays, and the scene goes live with it.
        log::Error("scene", "building \"" + entry.name + "\" failed: " + e.what());
    }
    // Every Awake/OnEnable of the scene runs now; the Starts wait for the next frame.
    active_->live_ = true;
    // From a copy of the list: an Awake that keeps its root across loads takes it out of the list,
    // which would skip the root after it. Roots made meanwhile wake as they are made.
    std::vector<GameObject*> roots;
    roots.reserve(active_->roots_.size());
    for (auto& root : active_->roots_) roots.push_back(root.get());
    for (GameObject* root : roots)
        if (root->activeSelf_) Wake(*root);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.parent_) {
        log::Warn("scene", "only root objects can be kept across scene loads; " + object.name() +
                               " has a parent");
        return;
    }
    if (&object.engine() != this) {
        log::Error("scene",
                   object.name() + " belongs to another engine and can't be kept by this one");
        return;
    }
    if (&object.scene() == persistent_.get()) return;
    // Ownership is held here between the two root lists. Each object has its own scene pointer, so
    // the whole subtree is updated before the new scene adopts the root. No lifecycle callback is
    // called here.
    auto owned = object.scene_->TakeRoot(object);
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = persistent_.get();
        for (auto& c : o.children_) move(*c);
    };
    move(object);
    persistent_->AdoptRoot(std::move(owned));
}

// ---------------------------------------------------------------------------------------------
// Lookups and application notifications
// ---------------------------------------------------------------------------------------------

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& o) {
        if (o.tag_ == tag) found = &o;
        // Returning false ends the walk, so the first match is kept.
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachActiveObject([&](GameObject& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
    });
    return out;
}

GameObject* Engine::Find(std::string_view path) const {
    // The persistent scene is searched first, so a kept object wins over one at the same path in
    // the active scene. If its match is inactive, the search goes on to the active scene.
    for (Scene* s : {persistent_.get(), active_.get()})
        if (s)
            if (GameObject* o = s->Find(path); o && o->activeInHierarchy()) return o;
    return nullptr;
}

void Engine::SetUtcClock(std::unique_ptr<UtcClock> clock) {
    // A null clock is ignored and the current one stays.
    if (clock) utcClock_ = std::move(clock);
}

void Engine::NotifyApplicationPause(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    if (paused) prefs_->Save();
    // A skip of 0 reaches started, live components whichever frame callbacks they override.
    ForEachLiveComponent(0, [&](Component& c) {
        Call(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

// Unlike pause, focus isn't compared with an earlier state, so a repeated notification reaches the
// components again.
void Engine::NotifyApplicationFocus(bool focused) {
    if (!focused) prefs_->Save();
    ForEachLiveComponent(0, [&](Component& c) {
        Call(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
}

}  // namespace engine
