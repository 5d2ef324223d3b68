#include <gtest/gtest.h>

#include "engine/core/instance_cache.h"
#include "engine/log/log.h"
#include "tests/engine/core/core_test_support.h"

using namespace engine;
using engine::testing::Recorder;

namespace {

class Store : public Component {
  public:
    static InstanceCache<Store> cache;
    void Awake() override {
        Store* instance = cache.Get(engine());
        engine().DontDestroyOnLoad(instance->gameObject());
    }
};
InstanceCache<Store> Store::cache;

class Marker : public Component {};

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        engine.AddSceneToBuild("Menu", [this](Scene& s) {
            GameObject& store = s.CreateObject("store");
            store.AddComponent<Store>();
            store.CreateChild("data").AddComponent<Recorder>(journal, "data");
            GameObject& menu = s.CreateObject("menu");
            menu.AddComponent<Marker>();
            menu.AddComponent<Recorder>(journal, "menu");
        });
        engine.AddSceneToBuild("Play", [](Scene& s) {
            s.CreateObject("store copy")
                .AddComponent<Store>();  // a scene of its own may carry a store too
            GameObject& level = s.CreateObject("level");
            level.SetTag("Level");
            level.AddComponent<Marker>();
        });
    }
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(SceneTest, LoadTakesEffectAtFrameEndAndDestroysTheOldScene) {
    engine.LoadSceneNow("Menu");
    Handle<GameObject> menu = engine.Find("menu");
    ASSERT_TRUE(menu);
    engine.LoadScene("Play");
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    engine.Frame(0.01);
    EXPECT_EQ(engine.activeScene()->name(), "Play");
    EXPECT_EQ(engine.activeScene()->buildIndex(), 1);
    EXPECT_FALSE(menu);
    EXPECT_NE(engine.FindWithTag("Level"), nullptr);
}

TEST_F(SceneTest, KeptObjectSurvivesWithItsChildrenAndTheCacheFollows) {
    engine.LoadSceneNow("Menu");
    Store* first = Store::cache.Get(engine);
    ASSERT_NE(first, nullptr);
    engine.LoadScene(1);
    engine.Frame(0.01);
    EXPECT_EQ(Store::cache.Get(engine), first);  // the newcomer found the survivor, not itself
    EXPECT_NE(engine.Find("store/data"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "data.OnDestroy"), 0);
    engine.LoadScene("Menu");
    engine.Frame(0.01);
    EXPECT_EQ(Store::cache.Get(engine), first);
}

// The store's Awake moves its root out of the scene's list while the scene wakes its roots in
// turn: the root after it must wake all the same.
TEST_F(SceneTest, TheRootAfterOneKeptDuringItsAwakeStillWakes) {
    engine.LoadSceneNow("Menu");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "menu.Awake"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "menu.OnEnable"), journal.end());
}

TEST_F(SceneTest, StaleCacheSearchesAgain) {
    engine.LoadSceneNow("Play");
    Store* survivor = Store::cache.Get(engine);
    ASSERT_NE(survivor, nullptr);
    engine.Destroy(survivor->gameObject());
    engine.Frame(0.01);
    EXPECT_EQ(Store::cache.Peek(), nullptr);
    EXPECT_EQ(Store::cache.Get(engine), nullptr);  // nothing left: never creates one
}

// Class-wide caches outlive engines and two can run side by side (a test beside a benchmark's
// game): each engine must get its own component, and must never adopt the other's object when it
// keeps one.
TEST_F(SceneTest, SecondEngineNeitherSeesNorTakesTheFirstOnesCachedObject) {
    engine.LoadSceneNow("Menu");
    Store* first = Store::cache.Get(engine);
    ASSERT_NE(first, nullptr);
    {
        Engine other;
        other.AddSceneToBuild("Play",
                              [](Scene& s) { s.CreateObject("store copy").AddComponent<Store>(); });
        other.LoadSceneNow("Play");
        Store* own = Store::cache.Get(other);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(&own->engine(), &other);
        log::Capture capture;
        other.DontDestroyOnLoad(first->gameObject());
        EXPECT_TRUE(capture.Contains("belongs to another engine"));
    }  // the other engine's teardown must leave the first one's objects alone
    EXPECT_EQ(Store::cache.Get(engine), first);
    engine.LoadScene("Play");
    engine.Frame(0.01);
    EXPECT_NE(engine.Find("store/data"), nullptr);
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjects) {
    engine.LoadSceneNow("Play");
    GameObject* level = engine.FindWithTag("Level");
    level->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine.FindWithTag("Level"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndIgnored) {
    engine.LoadSceneNow("Menu");
    log::Capture capture;
    engine.LoadScene("Nowhere");
    engine.LoadScene(9);
    engine.Frame(0.01);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    EXPECT_TRUE(capture.Contains("Nowhere"));
    EXPECT_TRUE(capture.Contains("build index 9"));
}

TEST_F(SceneTest, OnlyRootObjectsCanBeKept) {
    engine.LoadSceneNow("Play");
    GameObject& child = engine.Find("level")->CreateChild("kid");
    log::Capture capture;
    engine.DontDestroyOnLoad(child);
    EXPECT_TRUE(capture.Contains("only root objects"));
    engine.LoadScene("Menu");
    engine.Frame(0.01);
    EXPECT_EQ(engine.Find("level"), nullptr);
}

}  // namespace
