// The simulated consent platform through its real flow on a stepped clock: when a form is needed,
// what an answer stores and who can read it, the errors, when results arrive, and that the form
// takes the input but stops no game time.

#include "packages/consent/consent_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"

namespace {

namespace fs = std::filesystem;
using pkg::consent::ConsentAnswer;
using pkg::consent::ConsentService;
using pkg::consent::ConsentSettings;
using pkg::consent::ConsentStatus;
using pkg::consent::FormError;

// Exact in binary, so frame times add up to the latencies without rounding.
constexpr double kFrame_s = 0.25;

// What one completion received; `calls` counts how often it ran.
struct Outcome {
    int calls = 0;
    std::optional<FormError> error;
    // The callback keeps the address of this Outcome, so the Outcome has to stay where it is until
    // the completion has run or can no longer come.
    pkg::consent::Completion Recorder() {
        return [this](const std::optional<FormError>& e) {
            ++calls;
            error = e;
        };
    }
};

ConsentSettings Instant(bool formRequired) {
    ConsentSettings s;
    s.formRequired = formRequired;
    // Equal bounds leave no random wait. Even at 0 a result comes through the queue in a later
    // frame, so tests still have to run frames to get it.
    s.minLatency_s = s.maxLatency_s = 0;
    return s;
}

// One start of the game: an engine with a UI and the consent platform on a data folder.
struct Rig {
    Rig(const ConsentSettings& settings, const fs::path& dataDir, uint32_t seed = 3) {
        ui.SetScreenSize({1280, 720});
        pkg::consent::ConsentServiceDef def;
        def.settings = settings;
        def.seed = seed;
        def.dataDir = dataDir;
        // Stands in for a browser: it records the address and reports success. It captures this
        // Rig, so a Rig must not be copied or moved while its service is in use.
        def.openLink = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        // The engine takes ownership of the service; the pointer kept here is valid as long as the
        // engine holds that system.
        consent = &engine.AddSystem(std::make_unique<ConsentService>(engine, def));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame_s);
    }
    // Runs an update to its end.
    Outcome Update(bool underAge = false) {
        // The callback points at this local, so the loop waits for the completion before returning
        // a copy. The bound of 400 frames, 100 s of game time, keeps a lost completion from
        // hanging the test.
        Outcome outcome;
        consent->RequestInfoUpdate({underAge}, outcome.Recorder());
        for (int i = 0; i < 400 && outcome.calls == 0; ++i) Frames(1);
        return outcome;
    }
    // Asks for the form and gives it time to load; true when it is up.
    bool ShowForm(Outcome& form) {
        consent->LoadAndShowFormIfRequired(form.Recorder());
        // Two frames are enough only for settings without latency, which is what the callers use.
        // On false the request has ended without a form, and the outcome tells whether that was an
        // error.
        Frames(2);
        return consent->shownForm() != nullptr;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The first check guards
    // the dereference in the second.
    void Press(const char* button) {
        ASSERT_NE(consent->shownForm(), nullptr);
        ASSERT_TRUE(pkg::consent::PressFormButton(*consent->shownForm(), button));
    }

    engine::Engine engine;
    // Built from engine in a default initialiser, so engine has to be declared above it.
    engine::ui::UiSystem& ui = engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
    ConsentService* consent = nullptr;
    std::vector<std::string> opened;
};

class ConsentTest : public ::testing::Test {
  protected:
    ConsentTest() {
        dataDir_ = fs::temp_directory_path() / ("consent_test_" + std::to_string(::getpid()));
        fs::remove_all(dataDir_);
    }
    ~ConsentTest() override { fs::remove_all(dataDir_); }

    // Shared by the Rigs of one test, which is how an answer stored under one reaches the next.
    fs::path dataDir_;
};

TEST_F(ConsentTest, FormOnlyWhereTheRegionAsksAndNoAnswerIsStored) {
    struct Case {
        bool formRequired;
        ConsentAnswer stored;
        ConsentStatus status;
        bool formShown;
    };
    const Case cases[] = {
        {true, ConsentAnswer::None, ConsentStatus::Required, true},
        {true, ConsentAnswer::NonPersonalised, ConsentStatus::Obtained, false},
        {false, ConsentAnswer::None, ConsentStatus::NotRequired, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "formRequired " << c.formRequired << ", stored " << ToString(c.stored));
        // The cases share one folder, so an answer left by the case before would decide this one.
        fs::remove_all(dataDir_);
        // Stored before the Rig is built, as if an earlier start of the game had left it there.
        if (c.stored != ConsentAnswer::None) pkg::consent::StoreAnswer(dataDir_, c.stored);
        Rig rig(Instant(c.formRequired), dataDir_);
        EXPECT_EQ(rig.consent->CanRequestAds(), c.stored != ConsentAnswer::None)
            << "before the update only a stored answer counts";

        const Outcome update = rig.Update();
        EXPECT_FALSE(update.error);
        EXPECT_EQ(rig.consent->status(), c.status);
        // After a good update ads are blocked exactly where a form is still due. In the last case
        // they are allowed with nothing stored, because the region doesn't ask.
        EXPECT_EQ(rig.consent->CanRequestAds(), !c.formShown);

        Outcome form;
        EXPECT_EQ(rig.ShowForm(form), c.formShown);
        // A form that is up holds its completion back until the player answers, hence 0 calls; one
        // that isn't needed has already reported, hence 1.
        EXPECT_EQ(form.calls, c.formShown ? 0 : 1) << "a form not needed completes at once";
        EXPECT_FALSE(form.error);
    }
}

TEST_F(ConsentTest, TheAnswerIsStoredForTheAdServicesAndTheNextStart) {
    struct Case {
        const char* press;  // a button, or nullptr for Esc
        ConsentAnswer stored;
    };
    const Case cases[] = {
        {pkg::consent::kConsentButton, ConsentAnswer::Personalised},
        {pkg::consent::kDoNotConsentButton, ConsentAnswer::NonPersonalised},
        {nullptr, ConsentAnswer::None},
    };
    // Esc closes the form like a button does and is no error, but it stores nothing, so ads stay
    // blocked now and at the next start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "Esc");
        fs::remove_all(dataDir_);
        Rig rig(Instant(true), dataDir_);
        rig.Update();
        Outcome form;
        ASSERT_TRUE(rig.ShowForm(form));
        if (c.press)
            rig.Press(c.press);
        else
            rig.ui.InjectNavigation(rig.engine, engine::ui::NavCommand::Back);
        EXPECT_EQ(rig.consent->shownForm(), nullptr) << "the form closes";
        EXPECT_EQ(form.calls, 0) << "the completion comes through the queue";
        // The form is gone as soon as the button is pressed, while its completion waits for the
        // next frame. Code that follows the form must not take its closing as the answer having
        // been reported.
        rig.Frames(1);
        EXPECT_EQ(form.calls, 1);
        EXPECT_FALSE(form.error);
        EXPECT_EQ(pkg::consent::StoredAnswer(dataDir_), c.stored);
        EXPECT_EQ(rig.consent->CanRequestAds(), c.stored != ConsentAnswer::None);

        // A second engine on the same folder with no update run: whatever it allows can come only
        // from the stored answer.
        const Rig nextStart(Instant(true), dataDir_);
        EXPECT_EQ(nextStart.consent->CanRequestAds(), c.stored != ConsentAnswer::None);
    }
}

TEST_F(ConsentTest, AnUnderAgePlayerIsNeverAskedAndNeverPersonalised) {
    Rig rig(Instant(true), dataDir_);
    // The region asks for a form here, yet the under-age flag wins: the status becomes NotRequired
    // and a NonPersonalised answer is stored without any form.
    const Outcome update = rig.Update(/*underAge=*/true);
    EXPECT_FALSE(update.error);
    EXPECT_EQ(rig.consent->status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(rig.consent->CanRequestAds());
    EXPECT_EQ(pkg::consent::StoredAnswer(dataDir_), ConsentAnswer::NonPersonalised);
    EXPECT_EQ(rig.consent->journal().front(), "call RequestInfoUpdate underAge=true");
}

TEST_F(ConsentTest, ErrorsReachTheCompletionAndChangeNothing) {
    ConsentSettings failing = Instant(true);
    // A rate of 1 makes the update fail for certain, whatever the seed.
    failing.failureRate = 1;
    Rig rig(failing, dataDir_);
    const Outcome update = rig.Update();
    ASSERT_TRUE(update.error);
    EXPECT_EQ(update.error->code, FormError::Network);
    EXPECT_EQ(rig.consent->status(), ConsentStatus::Unknown);
    EXPECT_FALSE(rig.consent->CanRequestAds());

    Outcome early;
    EXPECT_FALSE(rig.ShowForm(early));
    ASSERT_TRUE(early.error) << "no form before a completed update";
    // A failed update doesn't count as completed. The code is NotUpdated although the failure rate
    // is 1, so the missing update is reported ahead of a simulated load failure.
    EXPECT_EQ(early.error->code, FormError::NotUpdated);
    EXPECT_EQ(pkg::consent::StoredAnswer(dataDir_), ConsentAnswer::None);
}

TEST_F(ConsentTest, ASecondFormRequestWhileOneIsUpFailsAndLeavesTheFirst) {
    Rig rig(Instant(true), dataDir_);
    rig.Update();
    Outcome first, second;
    ASSERT_TRUE(rig.ShowForm(first));
    // Called directly and not through ShowForm, which would return true because of the form that
    // is already up.
    rig.consent->LoadAndShowFormIfRequired(second.Recorder());
    rig.Frames(1);
    ASSERT_TRUE(second.error);
    EXPECT_EQ(second.error->code, FormError::FormShowing);
    EXPECT_NE(rig.consent->shownForm(), nullptr);
    rig.Press(pkg::consent::kDoNotConsentButton);
    rig.Frames(1);
    // The refused request neither closes the form nor uses up the first completion, which runs
    // once when the button is pressed.
    EXPECT_EQ(first.calls, 1) << "the first request still gets its answer";
    EXPECT_FALSE(first.error);
}

TEST_F(ConsentTest, TheFormOutlivesASceneLoad) {
    Rig rig(Instant(true), dataDir_);
    rig.engine.AddSceneToBuild("Start", [](engine::Scene&) {});
    rig.engine.AddSceneToBuild("Splash", [](engine::Scene&) {});
    rig.engine.LoadSceneNow("Start");
    rig.Update();
    Outcome form;
    ASSERT_TRUE(rig.ShowForm(form));
    // Unlike LoadSceneNow, this load is carried out by the frames that follow, while the form is
    // up.
    rig.engine.LoadScene("Splash");
    rig.Frames(2);
    // Confirms that the scene really changed; otherwise a form still on screen would prove
    // nothing.
    ASSERT_EQ(rig.engine.activeScene()->name(), "Splash");
    ASSERT_NE(rig.consent->shownForm(), nullptr) << "still up in the next scene";
    rig.Press(pkg::consent::kConsentButton);
    rig.Frames(1);
    EXPECT_EQ(form.calls, 1);
    EXPECT_EQ(pkg::consent::StoredAnswer(dataDir_), ConsentAnswer::Personalised);
}

TEST_F(ConsentTest, AFormThatFailsToLoadReportsItAndShowsNothing) {
    ConsentSettings flaky = Instant(true);
    flaky.failureRate = 0.5;
    Rig rig(flaky, dataDir_, 11);
    std::optional<FormError> formError;
    // A round gets a failed form load when its update succeeds and its load fails, 0.5 * 0.5 =
    // 0.25 of the time. Forty rounds would all miss with a chance of about 0.75^40, one in
    // 100,000, and the fixed seed makes the result repeatable.
    for (int attempt = 0; attempt < 40 && !formError; ++attempt) {
        if (rig.Update().error) continue;
        Outcome form;
        if (rig.ShowForm(form)) {
            // Backing out stores no answer, so a form is required again in the next round. The
            // frame after it delivers the completion while `form` is still alive, since the
            // callback holds its address.
            rig.ui.InjectNavigation(rig.engine, engine::ui::NavCommand::Back);
            rig.Frames(1);
        } else {
            ASSERT_EQ(form.calls, 1);
            formError = form.error;
        }
    }
    ASSERT_TRUE(formError) << "half the loads fail; forty tries never failed";
    EXPECT_EQ(formError->code, FormError::FormUnavailable);
    EXPECT_EQ(rig.consent->shownForm(), nullptr);
}

TEST_F(ConsentTest, FailuresFollowTheRateAndRepeatWithTheSeed) {
    const auto failures = [this](uint32_t seed) {
        ConsentSettings settings = Instant(false);
        settings.failureRate = 0.3;
        // A new Rig for each series starts the random sequence again from the seed; one shared
        // service would carry on where the last series stopped.
        Rig rig(settings, dataDir_, seed);
        std::vector<bool> failed;
        for (int i = 0; i < 200; ++i) failed.push_back(rig.Update().error.has_value());
        return failed;
    };
    const std::vector<bool> first = failures(5);
    EXPECT_EQ(failures(5), first) << "the same seed, the same run";
    EXPECT_NE(failures(6), first);
    // 200 updates at a rate of 0.3 should fail about 60 times, with a spread of about 6.5, so the
    // bounds of 40 and 80 lie some three spreads away.
    const auto count = std::count(first.begin(), first.end(), true);
    EXPECT_GT(count, 40);
    EXPECT_LT(count, 80);
}

TEST_F(ConsentTest, ResultsWaitTheirLatencyAndNeverArriveInsideTheCall) {
    ConsentSettings slow = Instant(false);
    // Equal bounds fix the wait at exactly 1 s, so the arrival can be pinned to a frame.
    slow.minLatency_s = slow.maxLatency_s = 1.0;
    Rig rig(slow, dataDir_);
    std::vector<int> order;
    rig.consent->RequestInfoUpdate({},
                                   [&](const std::optional<FormError>&) { order.push_back(1); });
    rig.consent->RequestInfoUpdate({},
                                   [&](const std::optional<FormError>&) { order.push_back(2); });
    EXPECT_TRUE(order.empty()) << "not inside the call";
    // 4 * 0.25 s = 1 s, reached only as the fourth frame ends, so the results are due in the
    // fifth.
    rig.Frames(4);  // 1 s has passed by the end of this frame
    EXPECT_TRUE(order.empty()) << "not before the latency";
    rig.Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "in the order asked";

    // No latency still means later, not now.
    Outcome notNeeded;
    // The updates above left the status at NotRequired, so no form comes and the completion is the
    // whole result.
    rig.consent->LoadAndShowFormIfRequired(notNeeded.Recorder());
    EXPECT_EQ(notNeeded.calls, 0);
    rig.Frames(1);
    EXPECT_EQ(notNeeded.calls, 1);
}

// A component that asked for a result and is destroyed before it comes.
class Asker : public engine::Component {};

TEST_F(ConsentTest, ACompletionForADestroyedReceiverIsDropped) {
    ConsentSettings slow = Instant(false);
    slow.minLatency_s = slow.maxLatency_s = 0.5;
    Rig rig(slow, dataDir_);
    rig.engine.AddSceneToBuild(
        "Start", [](engine::Scene& scene) { scene.CreateObject("Asker").AddComponent<Asker>(); });
    rig.engine.LoadSceneNow("Start");
    Outcome outcome;
    // The last argument ties the completion to the component's life. The Outcome itself outlives
    // the frames below, so its count stays readable.
    rig.consent->RequestInfoUpdate({}, outcome.Recorder(),
                                   rig.engine.Find("Asker")->GetComponent<Asker>());
    // Destroyed before a single frame has run, so the result is still waiting. The four frames
    // then cover 1 s, past the 0.5 s latency.
    rig.engine.Destroy(*rig.engine.Find("Asker"));
    rig.Frames(4);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(rig.consent->status(), ConsentStatus::NotRequired) << "the update itself happened";
    EXPECT_EQ(rig.consent->journal().back(), "dropped the completion: its receiver is gone");
}

TEST_F(ConsentTest, TheOpenFormTakesTheInputButGameTimeRunsOn) {
    Rig rig(Instant(true), dataDir_);
    rig.Update();
    Outcome form;
    ASSERT_TRUE(rig.ShowForm(form));
    EXPECT_TRUE(rig.ui.ModalOpen(rig.engine)) << "presses go to the form";

    const double gameTime_s = rig.engine.time().time();
    // 8 * 0.25 s has to add exactly 2 s of game time. A form that paused or slowed the game would
    // leave less.
    rig.Frames(8);
    EXPECT_DOUBLE_EQ(rig.engine.time().time() - gameTime_s, 8 * kFrame_s);
    EXPECT_EQ(rig.engine.time().timeScale(), 1.0f);
    EXPECT_NE(rig.consent->shownForm(), nullptr);

    rig.Press(pkg::consent::kPrivacyPolicyButton);
    // Instant leaves the address at its default, so a default-built ConsentSettings holds the
    // expected one.
    EXPECT_EQ(rig.opened, std::vector<std::string>{ConsentSettings{}.privacyPolicyUrl});
    EXPECT_NE(rig.consent->shownForm(), nullptr) << "the link leaves the form up";
}

TEST_F(ConsentTest, TheJournalListsCallsAndEventsInOrder) {
    Rig rig(Instant(true), dataDir_);
    rig.Update();
    Outcome form;
    ASSERT_TRUE(rig.ShowForm(form));
    rig.Press(pkg::consent::kConsentButton);
    rig.Frames(1);
    // Compares the whole list, so an extra entry fails too. Calls are noted when made and events
    // when they happen; the button press has no entry of its own and shows only as the answer in
    // FormDismissed.
    EXPECT_EQ(rig.consent->journal(), (std::vector<std::string>{
                                          "call RequestInfoUpdate underAge=false",
                                          "event InfoUpdated status=required ok",
                                          "call LoadAndShowFormIfRequired",
                                          "event FormShown",
                                          "event FormDismissed answer=personalised ok",
                                      }));
}

}  // namespace
