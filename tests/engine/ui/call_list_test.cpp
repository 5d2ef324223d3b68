/*
 * Checks how stored calls to component methods run: in order, past a handler that throws, and
 * without the targets that have been destroyed. Two counters on separate objects write to one
 * shared journal, so its contents show both who was called and in what order. Button clicks
 * exercise the call list, and raised notifications exercise the variant that refuses duplicates.
 */
#include "engine/ui/call_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/notification.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The journal pointer must be set before Hit or Add is called; Fail doesn't touch it, so a failed
// call leaves no entry.
class Counter : public Component {
  public:
    std::vector<std::string>* journal = nullptr;
    void Hit() { journal->push_back(gameObject().name()); }
    void Add(int n) { journal->push_back(gameObject().name() + "+" + std::to_string(n)); }
    void Fail() { throw std::runtime_error("broken handler"); }
};

class CallsTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    CallsTest() {
        Load([this](Scene& scene, GameObject& canvas) {
            a = &scene.CreateObject("A").AddComponent<Counter>();
            b = &scene.CreateObject("B").AddComponent<Counter>();
            a->journal = b->journal = &journal;
            int unused = 0;
            button = &uitest::CountingButton(canvas, "Button", {0, 0}, {100, 100}, unused);
            // Drops the counting listener, which would otherwise go on counting into a local that
            // ends with this lambda.
            button->RemoveAllListeners();
        });
    }
    Counter* a = nullptr;
    Counter* b = nullptr;
    Button* button = nullptr;
    std::vector<std::string> journal;
};

TEST_F(CallsTest, CallsRunInOrderAndOneWhoseTargetIsGoneIsSkipped) {
    button->onClick.Add(*a, &Counter::Hit);
    button->onClick.Add(*b, &Counter::Add, 5);
    button->onClick.Add(b->gameObject(), &GameObject::SetActive, false);
    button->onClick.Add(*a, &Counter::Add, 7);
    button->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B+5", "A+7"}));
    EXPECT_FALSE(b->gameObject().activeSelf());

    journal.clear();
    engine.Destroy(a->gameObject());
    Frame();  // destruction takes effect at the frame's end
    button->Click();
    // Both calls on A are skipped, the first and the last. B was switched off by the first click
    // yet still gets its call: being inactive doesn't silence a target, being destroyed does.
    EXPECT_EQ(journal, std::vector<std::string>{"B+5"});
}

TEST_F(CallsTest, AThrowingCallIsLoggedAndTheRestStillRun) {
    button->onClick.Add(*a, &Counter::Fail);
    button->onClick.Add(*b, &Counter::Hit);
    // The exception must not leave Click(), or the test itself would fail here.
    button->Click();
    EXPECT_EQ(journal, std::vector<std::string>{"B"});
}

TEST_F(CallsTest, NotificationKeepsOneEntryPerComponentAndOperation) {
    Notification<> changed;
    changed.Subscribe(*a, &Counter::Hit);
    changed.Subscribe(*a, &Counter::Hit);  // the same pair again: no second call
    changed.Subscribe(*b, &Counter::Hit);
    changed.Subscribe(*a,
                      &Counter::Fail);  // another operation of the same component is its own entry
    EXPECT_EQ(changed.subscriberCount(), 3u);
    changed.Raise();
    // Fail ran as well, but it threw and wrote nothing, so three subscribers give two entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));

    journal.clear();
    changed.Unsubscribe(*a, &Counter::Fail);
    changed.Unsubscribe(*a, &Counter::Hit);
    changed.Unsubscribe(*a, &Counter::Hit);  // already gone: nothing else is removed
    changed.Raise();
    EXPECT_EQ(journal, std::vector<std::string>{"B"});
}

TEST_F(CallsTest, NotificationDropsADestroyedSubscriber) {
    Notification<int> added;
    added.Subscribe(*a, &Counter::Add);
    added.Subscribe(*b, &Counter::Add);
    engine.Destroy(b->gameObject());
    Frame();
    // The count is already down before anything is raised.
    EXPECT_EQ(added.subscriberCount(), 1u);
    added.Raise(3);
    EXPECT_EQ(journal, std::vector<std::string>{"A+3"});
}

}  // namespace
