/*
 * Pins down the order in which components receive their callbacks, from scene load through frames
 * to destruction. Each test sets build to describe a scene, loads it, steps the engine and
 * compares the journal that its Recorder components write. The journal is often cleared between
 * steps, so that an expectation covers just the step before it. Frame lengths are chosen against
 * the 0.02 s fixed step, which decides whether a FixedUpdate appears.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/core/core_test_support.h"

using namespace engine;
using engine::testing::Recorder;
using engine::testing::RunFrames;
using ::testing::ElementsAre;

namespace {

// Matches substrings of "name.callback", so "Update" also drops FixedUpdate and LateUpdate, while
// "Fixed" or "Late" drops one kind. Object names are searched as well, so they must not contain a
// dropped word. The order of the remaining lines is kept.
std::vector<std::string> Without(const std::vector<std::string>& journal, std::initializer_list<const char*> drop) {
    std::vector<std::string> out;
    for (auto& line : journal) {
        bool skip = false;
        for (const char* d : drop) skip = skip || line.find(d) != std::string::npos;
        if (!skip) out.push_back(line);
    }
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        // Goes through the member at load time, so a test can assign build after construction, as
        // long as it does so before LoadSceneNow.
        engine.AddSceneToBuild("Main", [this](Scene& s) { build(s); });
    }
    std::function<void(Scene&)> build = [](Scene&) {};
    // Must stay above engine: members are destroyed in reverse order, and the recorders owned by
    // the engine hold a reference to this journal.
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStart) {
    build = [&](Scene& s) {
        GameObject& a = s.CreateObject("a");
        a.AddComponent<Recorder>(journal, "a");
        a.CreateChild("child").AddComponent<Recorder>(journal, "child");
        s.CreateObject("b").AddComponent<Recorder>(journal, "b");
    };
    engine.LoadSceneNow("Main");
    // Depth first: the child comes before b, and each object is enabled right after its own Awake.
    // No Start may appear yet.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "child.Awake", "child.OnEnable", "b.Awake",
                                     "b.OnEnable"));
    journal.clear();
    engine.Frame(1.0 / 64);  // no fixed step owed yet at 0.02 s
    // Each phase runs through all the objects before the next begins, so b starts before a gets
    // its first Update.
    EXPECT_THAT(Without(journal, {"Fixed"}),
                ElementsAre("a.Start", "child.Start", "b.Start", "a.Update", "child.Update", "b.Update",
                            "a.LateUpdate", "child.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWaitsAndStartsOnALaterFrame) {
    GameObject* late = nullptr;
    build = [&](Scene& s) {
        late = &s.CreateObject("late");
        late->SetActive(false);
        late->AddComponent<Recorder>(journal, "late");
    };
    engine.LoadSceneNow("Main");
    RunFrames(engine, 3);
    EXPECT_TRUE(journal.empty());

    late->SetActive(true);
    // Activation wakes the object within the call itself, while Start waits for the next frame.
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
    journal.clear();
    engine.Frame(0.01);
    // No FixedUpdate is expected: three frames of 1/64 s make 0.046875 s, two steps use 0.04 s,
    // and the 0.006875 s left plus 0.01 s stays under 0.02 s.
    EXPECT_THAT(journal, ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivationCascadesAndReactivationOnlyReEnables) {
    GameObject* parent = nullptr;
    build = [&](Scene& s) {
        parent = &s.CreateObject("p");
        parent->AddComponent<Recorder>(journal, "p");
        GameObject& child = parent->CreateChild("c");
        child.AddComponent<Recorder>(journal, "c");
        GameObject& off = parent->CreateChild("off");  // inactive itself: must stay silent throughout
        off.SetActive(false);
        off.AddComponent<Recorder>(journal, "off");
    };
    engine.LoadSceneNow("Main");
    engine.Frame(0.01);
    journal.clear();

    parent->SetActive(false);
    // The parent comes first, then the active child. "off" is missing because it was never
    // enabled, so there is nothing to disable.
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable"));
    // The child keeps its own switch on and is inactive only through its parent, which is why
    // reactivating the parent brings it back.
    EXPECT_FALSE(parent->Find("c")->activeInHierarchy());
    EXPECT_TRUE(parent->Find("c")->activeSelf());
    journal.clear();
    engine.Frame(0.01);
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    // No second Awake: an object that has woken once is merely enabled again.
    EXPECT_THAT(journal, ElementsAre("p.OnEnable", "c.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCallbacksAndStartsWhenEnabled) {
    Recorder* r = nullptr;
    build = [&](Scene& s) {
        r = &s.CreateObject("o").AddComponent<Recorder>(journal, "o");
        r->SetEnabled(false);
    };
    engine.LoadSceneNow("Main");
    EXPECT_THAT(journal, ElementsAre("o.Awake"));  // wakes with its object even when switched off
    RunFrames(engine, 2);
    EXPECT_THAT(journal, ElementsAre("o.Awake"));
    r->SetEnabled(true);
    engine.Frame(0.01);
    // The journal was not cleared, so this is the whole history, with a single Awake. The filter
    // is needed because the two frames leave 0.01125 s over, and another 0.01 s makes a fixed step
    // due.
    EXPECT_THAT(Without(journal, {"Fixed"}),
                ElementsAre("o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyWaitsForFrameEndThenHandlesReadEmpty) {
    GameObject* victim = nullptr;
    build = [&](Scene& s) {
        victim = &s.CreateObject("v");
        victim->AddComponent<Recorder>(journal, "v");
        victim->CreateChild("kid").AddComponent<Recorder>(journal, "kid");
    };
    engine.LoadSceneNow("Main");
    engine.Frame(0.01);
    // Both handles are taken while the objects exist; after the frame that carries out the
    // destroy, victim itself may not be used.
    Handle<GameObject> h = victim;
    Handle<Recorder> kid = victim->Find("kid")->GetComponent<Recorder>();
    journal.clear();

    engine.Destroy(*victim);
    EXPECT_TRUE(h);  // still there for the rest of the frame
    engine.Frame(0.01);
    EXPECT_FALSE(h);
    EXPECT_FALSE(kid);
    EXPECT_THROW(h->name(), NullReference);
    // The two orders differ: disabling goes from parent to child, destroying from child to parent,
    // so a parent still exists while its child is torn down.
    EXPECT_THAT(Without(journal, {"Update", "Fixed"}),
                ElementsAre("v.OnDisable", "kid.OnDisable", "kid.OnDestroy", "v.OnDestroy"));
}

TEST_F(LifecycleTest, StaleHandleStaysEmptyWhenTheSlotIsReused) {
    build = [](Scene& s) { s.CreateObject("first"); };
    engine.LoadSceneNow("Main");
    Handle<GameObject> first = engine.Find("first");
    engine.Destroy(*first);
    engine.Frame(0.01);
    GameObject& reuse = engine.activeScene()->CreateObject("second");  // likely takes the freed slot
    // If a handle knew just the slot, it would now read as "second" instead of empty.
    EXPECT_FALSE(first);
    EXPECT_EQ(Handle<GameObject>(reuse).Get(), &reuse);
}

class Thrower : public Component {
public:
    void Update() override { throw std::out_of_range("index 7 out of range"); }
};

TEST_F(LifecycleTest, ExceptionEndsOnlyThatCallback) {
    build = [&](Scene& s) {
        s.CreateObject("bad").AddComponent<Thrower>();
        s.CreateObject("good").AddComponent<Recorder>(journal, "good");
    };
    engine.LoadSceneNow("Main");
    log::Capture capture;
    RunFrames(engine, 2);
    // Two frames give two entries, so the component goes on being updated after it has thrown. The
    // entry names object, type and callback ahead of the exception's text.
    EXPECT_EQ(capture.Count("bad/Thrower.Update: index 7 out of range"), 2) << ::testing::PrintToString(capture.Lines());
    // "good" was created after "bad", so its updates show that the exception did not cut the rest
    // of the phase short.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
}

TEST_F(LifecycleTest, FixedStepsRunBeforeUpdateAndFollowTheAccumulator) {
    build = [&](Scene& s) { s.CreateObject("o").AddComponent<Recorder>(journal, "o"); };
    engine.LoadSceneNow("Main");
    journal.clear();
    engine.Frame(0.05);  // 0.02 s steps: two owed, 0.01 s carried
    // Also shows that Start comes before the first FixedUpdate, even though fixed steps run ahead
    // of Update.
    EXPECT_THAT(Without(journal, {"Late"}),
                ElementsAre("o.Start", "o.FixedUpdate", "o.FixedUpdate", "o.Update"));
    journal.clear();
    engine.Frame(0.01);  // the carried 0.01 s completes a third step
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.FixedUpdate"), 1);
    journal.clear();
    engine.time().SetTimeScale(0);
    // Five frames of 0.05 s would owe twelve steps at normal speed. With the scale at 0 none falls
    // due, yet Update still runs in each frame.
    RunFrames(engine, 5, 0.05);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.FixedUpdate"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.Update"), 5);
}

// Destroys its own object from Awake, as a duplicate of a kept singleton does.
class SelfDestroyer : public Recorder {
public:
    using Recorder::Recorder;
    void Awake() override {
        // Notes the call before destroying, so the journal proves that Awake ran.
        Recorder::Awake();
        engine().Destroy(gameObject());
    }
};

TEST_F(LifecycleTest, ObjectDestroyedInItsOwnAwakeGetsNeitherStartNorUpdates) {
    build = [&](Scene& s) {
        GameObject& doomed = s.CreateObject("doomed");
        doomed.AddComponent<SelfDestroyer>(journal, "doomed");
        // The kid does nothing to destroy itself, so its silence shows that the parent's destroy
        // covers it too.
        doomed.CreateChild("kid").AddComponent<Recorder>(journal, "kid");
    };
    engine.LoadSceneNow("Main");  // as at a scene load: the Starts would come in the next frame
    // At 0.05 s each frame owes at least two fixed steps, so a FixedUpdate would show up if the
    // object still received any.
    RunFrames(engine, 3, 0.05);
    // With these four removed only Start and the update callbacks could remain, and none may.
    EXPECT_THAT(Without(journal, {"OnEnable", "OnDisable", "OnDestroy", "Awake"}), ElementsAre());
    EXPECT_EQ(engine.Find("doomed"), nullptr);

    // Made in the middle of a frame's Update, by another component.
    journal.clear();
    // Here the object is created between two frames of a scene that is already running, not while
    // the scene loads.
    GameObject& spawned = engine.activeScene()->CreateObject("spawned");
    spawned.AddComponent<SelfDestroyer>(journal, "spawned");
    RunFrames(engine, 2, 0.05);
    // Awake stays in the filtered list this time, which shows that the object woke exactly once
    // before it went.
    EXPECT_THAT(Without(journal, {"OnEnable", "OnDisable", "OnDestroy"}), ElementsAre("spawned.Awake"));
}

}  // namespace
