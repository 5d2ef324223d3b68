// The consent flow through the real consent platform on a stepped clock: what the stored
// "IsCMPShown" marker makes a start do, the form's outcomes, and the errors. Two objects stand
// for what the flow switches on; they start inactive so each activation shows.

#include "game/ads/consent_management_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"
#include "packages/consent/consent_service.h"

namespace {

namespace fs = std::filesystem;
using game::ConsentManagementSystem;
using pkg::consent::ConsentSettings;

constexpr double kFrame_s = 0.25;  // exact in binary, so latencies add up without rounding
constexpr const char* kShown = "IsCMPShown";

ConsentSettings Settings(bool formRequired, double failureRate = 0) {
    ConsentSettings s;
    s.formRequired = formRequired;
    s.failureRate = failureRate;
    s.minLatency_s = s.maxLatency_s = 0.5;
    return s;
}

// One start of the game on a data folder: the consent platform and a scene holding the flow.
struct ConsentWorld {
    ConsentWorld(const ConsentSettings& settings, const fs::path& dataDir, uint32_t seed = 3) {
        ui.SetScreenSize({1280, 720});
        pkg::consent::ConsentServiceDef def;
        def.settings = settings;
        def.seed = seed;
        def.dataDir = dataDir;
        consent = &engine.AddSystem(std::make_unique<pkg::consent::ConsentService>(engine, def));
        engine.AddSceneToBuild("Start", [this](engine::Scene& scene) {
            menu = &scene.CreateObject("Menu");
            banner = &scene.CreateObject("Banner");
            menu->SetActive(false);
            banner->SetActive(false);
            flow = &scene.CreateObject("Consent").AddComponent<ConsentManagementSystem>();
            flow->gameObjects = {menu, banner};
        });
    }
    // Loads the scene and runs its first frame (the flow's start).
    void Start() {
        engine.LoadSceneNow("Start");
        engine.Frame(kFrame_s);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame_s);
    }
    bool Active() const { return menu->activeSelf() && banner->activeSelf(); }
    int Calls(const std::string& call) const {
        int n = 0;
        for (const std::string& line : consent->journal()) n += line.rfind(call, 0) == 0;
        return n;
    }

    engine::Engine engine;
    engine::ui::UiSystem& ui = engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
    pkg::consent::ConsentService* consent = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* banner = nullptr;
    ConsentManagementSystem* flow = nullptr;
};

class ConsentFlowTest : public ::testing::Test {
  protected:
    ConsentFlowTest() {
        dataDir_ = fs::temp_directory_path() / ("consent_flow_test_" + std::to_string(::getpid()));
        fs::remove_all(dataDir_);
    }
    ~ConsentFlowTest() override { fs::remove_all(dataDir_); }

    fs::path dataDir_;
};

TEST_F(ConsentFlowTest, TheStoredMarkerDecidesWhatAStartDoes) {
    struct Case {
        std::optional<int> stored;  // "IsCMPShown" before the start; none: absent
        bool asks;                  // the consent information update is requested
        bool activates;
        const char* line;  // the diagnostic line, or null for none
    };
    const Case cases[] = {
        {std::nullopt, true, true, "CMP Shown"},
        {0, true, true, "CMP Shown"},
        {1, false, true, "CMP Not Shown"},
        {2, false, false, nullptr},
        {-1, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        fs::remove_all(dataDir_);
        ConsentWorld world(Settings(true), dataDir_);
        if (c.stored) world.engine.prefs().SetInt(kShown, *c.stored);
        engine::log::Capture log;
        world.Start();
        EXPECT_EQ(world.Calls("call RequestInfoUpdate underAge=false"), c.asks ? 1 : 0);
        EXPECT_EQ(world.Active(), c.activates) << "at once, before any answer";
        const std::string line = c.line ? c.line : "";
        EXPECT_EQ(log.Count("CMP Shown"), line == "CMP Shown" ? 1 : 0);
        EXPECT_EQ(log.Count("CMP Not Shown"), line == "CMP Not Shown" ? 1 : 0);
        EXPECT_EQ(world.engine.prefs().GetInt(kShown, -7), c.asks ? 1 : c.stored.value_or(-7))
            << "written before the update completes; other values are left alone";
        world.Frames(8);
        EXPECT_EQ(world.Calls("call LoadAndShowFormIfRequired"), c.asks ? 1 : 0);
    }
}

TEST_F(ConsentFlowTest, AFreshInstallAsksOnceAndTheNextStartOnlyActivates) {
    ConsentWorld world(Settings(false), dataDir_);
    world.Start();
    world.Frames(8);
    EXPECT_EQ(world.Calls("call RequestInfoUpdate"), 1);

    engine::log::Capture log;
    world.Start();  // the next start finds the marker
    world.Frames(8);
    EXPECT_EQ(world.Calls("call RequestInfoUpdate"), 1) << "not asked again";
    EXPECT_TRUE(world.Active());
    EXPECT_EQ(log.Count("CMP Not Shown"), 1);
    EXPECT_EQ(log.Count("CMP Shown"), 0);
}

// The form's outcomes. After the start has activated the objects, the test switches one off
// again, so a second activation by the form's completion shows.
TEST_F(ConsentFlowTest, TheFormsCompletionActivatesUnlessAdvertsStayForbidden) {
    struct Case {
        const char* name;
        bool formRequired;
        const char* press;  // the form's button, or null: dismissed with Esc
        bool formShown;
        bool activatedAgain;
    };
    const Case cases[] = {
        {"no form needed", false, nullptr, false, true},
        {"consented", true, pkg::consent::kConsentButton, true, true},
        {"declined", true, pkg::consent::kDoNotConsentButton, true, true},
        {"dismissed without an answer", true, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir_);
        ConsentWorld world(Settings(c.formRequired), dataDir_);
        world.Start();
        ASSERT_TRUE(world.Active());
        world.banner->SetActive(false);
        world.Frames(8);  // the update, then the form's load
        ASSERT_EQ(world.consent->shownForm() != nullptr, c.formShown);
        if (c.formShown) {
            const double gameTime_s = world.engine.time().time();
            world.Frames(4);
            EXPECT_GT(world.engine.time().time(), gameTime_s) << "the form freezes nothing";
            if (c.press) {
                ASSERT_TRUE(pkg::consent::PressFormButton(*world.consent->shownForm(), c.press));
            } else {
                world.ui.InjectNavigation(world.engine, engine::ui::NavCommand::Back);
            }
            world.Frames(2);
        }
        EXPECT_EQ(world.consent->shownForm(), nullptr);
        EXPECT_EQ(world.banner->activeSelf(), c.activatedAgain);
        EXPECT_TRUE(world.menu->activeSelf()) << "still active from the start";
    }
}

TEST_F(ConsentFlowTest, ErrorsAreLoggedAndTreatedLikeSuccess) {
    struct Case {
        const char* name;
        double failureRate;
        uint32_t seed;  // seed 3 at rate 0.5: the update succeeds and the form's load fails
        const char* error;
        int formRequests;
    };
    const Case cases[] = {
        {"update fails", 1, 3, "consent information update failed", 0},
        {"form fails to load", 0.5, 3, "the consent form failed to load", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir_);
        ConsentWorld world(Settings(true, c.failureRate), dataDir_, c.seed);
        engine::log::Capture log;
        world.Start();
        world.banner->SetActive(false);
        world.Frames(8);
        EXPECT_EQ(world.Calls("call LoadAndShowFormIfRequired"), c.formRequests);
        EXPECT_EQ(log.Count(std::string("[consent] error: code ")), 1);
        EXPECT_TRUE(log.Contains(c.error));
        EXPECT_TRUE(world.banner->activeSelf()) << "activated after the error";
        EXPECT_EQ(world.engine.prefs().GetInt(kShown), 1) << "so the failure is not retried";
    }
}

TEST_F(ConsentFlowTest, AFlowGoneBeforeTheAnswerIsDroppedAndSetTimeScaleResumes) {
    ConsentWorld world(Settings(true), dataDir_);
    world.Start();
    world.engine.Destroy(world.flow->gameObject());
    world.Frames(8);
    EXPECT_EQ(world.Calls("call LoadAndShowFormIfRequired"), 0);
    EXPECT_EQ(world.Calls("dropped the completion"), 1);

    ConsentWorld paused(Settings(false), dataDir_);
    paused.Start();
    paused.engine.time().SetTimeScale(0);
    engine::log::Capture log;
    paused.flow->SetTimeScale();
    EXPECT_EQ(log.Lines().back(), "0");
    EXPECT_EQ(paused.engine.time().timeScale(), 1.0f);
}

}  // namespace
