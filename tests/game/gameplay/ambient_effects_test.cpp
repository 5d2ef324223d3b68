// Lightning, the fuel station's shower and lamp, and the spinning and swinging props.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "game/gameplay/change_color_intensity.h"
#include "game/gameplay/color_space.h"
#include "game/gameplay/lightning.h"
#include "game/gameplay/move.h"
#include "game/gameplay/rotate.h"
#include "game/gameplay/water_shower.h"
#include "tests/game/gameplay/gameplay_scene.h"
#include "tests/game/gameplay/scene_test_support.h"

namespace game::testing {
namespace {

// ---- Lightning -------------------------------------------------------------------------------

class LightningTest : public EngineWithStore {
protected:
    // The frame length is also the tolerance of the checks below: a wait can only be seen to end
    // on a frame, so up to 0.05 s late.
    static constexpr double kFrame = 0.05;

    LightningTest() {
        engine.AddSceneToBuild("Storm", [this](engine::Scene& s) {
            GameObject& sky = s.CreateObject("Sky");
            sky.AddComponent<engine::audio::AudioSource>();
            flash = &sky.CreateChild("Flash");
            // The flash starts dark, which matches wasOn being false, so the first lit frame
            // counts as an onset.
            flash->SetActive(false);
            storm = &sky.AddComponent<Lightning>();
            // A fixed seed makes the waits the same on each run.
            storm->SetRandomSeed(11);
            storm->lightning = flash;
            for (const char* name : {"thunder0", "thunder1", "thunder2"}) storm->Thunder.push_back(Clip(3.5, name));
        });
        engine.LoadSceneNow("Storm");
    }

    // Steps `seconds` of frames, noting flash onsets and checking each thunder starts during a flash.
    void Watch(double seconds) {
        // Rounding matters because the quotient of two doubles can fall just below a whole number,
        // and truncating would lose a frame. Watch(kFrame) is exactly one frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            engine.Frame(kFrame);
            const bool on = flash->activeSelf();
            // Only the change from dark to lit is noted. wasOn is kept between calls, so a flash
            // that spans two calls to Watch counts once.
            if (on && !wasOn) onsets.push_back(engine.time().time());
            wasOn = on;
            EXPECT_EQ(engine.activeScene()->renderSettings.flash, on ? 1.0f : 0.0f);
            const int voices = audio->audio().VoicesPlaying();
            // A rise in the number of playing voices marks a thunder's start. The count is stored
            // after falls too, so the next start is a rise again.
            if (voices > voicesBefore) {
                ++thunders;
                EXPECT_TRUE(on) << "thunder at " << engine.time().time() << " s without a flash";
            }
            voicesBefore = voices;
        }
    }

    GameObject* flash = nullptr;
    Lightning* storm = nullptr;
    std::vector<double> onsets;
    int thunders = 0;

private:
    bool wasOn = false;
    int voicesBefore = 0;
};

TEST_F(LightningTest, FlashGapsStayWithinTheWaitBoundsWithThunderDuringEachFlash) {
    Watch(900);
    // 900 / 32.1 is 28.04, hence 28.
    ASSERT_GE(onsets.size(), 28u);  // at least one every 32.1 s
    EXPECT_GE(onsets[0], 5.0);
    // Before the first flash there is only the dark wait of 5 to 30 s, which may be noticed one
    // frame late.
    EXPECT_LE(onsets[0], 30.0 + kFrame + 1e-6);
    for (size_t i = 1; i < onsets.size(); ++i) {
        const double gap = onsets[i] - onsets[i - 1];
        // From onset to onset the dark wait of 5 to 30 s is joined by two shorter waits, which
        // together add 0.3 to 2.1 s. That gives 5.3 to 32.1 s.
        EXPECT_GE(gap, 5.3 - 1e-6) << i;
        EXPECT_LE(gap, 32.1 + 3 * kFrame + 1e-6) << i;  // each of three waits may end up to a frame late
    }
    // Watching may stop after the last flash has begun but before its thunder, so one may be
    // outstanding.
    EXPECT_GE(thunders, static_cast<int>(onsets.size()) - 1);
    EXPECT_LE(thunders, static_cast<int>(onsets.size()));
}

TEST_F(LightningTest, PauseHoldsTheStormAndDisablingEndsItUntilEnabledAgain) {
    // After a minute of storm, any flash still lit is run out, so that the pause begins in the
    // dark.
    Watch(60);
    while (flash->activeSelf()) Watch(kFrame);
    const size_t seen = onsets.size();
    // At scale 0 the 2000 frames of the next Watch add no game time, so no wait can run down.
    engine.time().SetTimeScale(0);
    Watch(100);
    EXPECT_EQ(onsets.size(), seen);
    engine.time().SetTimeScale(1);

    storm->SetEnabled(false);
    Watch(100);
    EXPECT_EQ(onsets.size(), seen);
    const size_t beforeEnable = onsets.size();
    const double enabledAt = engine.time().time();
    storm->SetEnabled(true);
    // Longer than the longest dark wait of 30 s, so a flash is sure to fall within it.
    Watch(40);
    ASSERT_GT(onsets.size(), beforeEnable);
    EXPECT_GE(onsets[beforeEnable] - enabledAt, 5.0 - 1e-6) << "a new storm starts with its dark wait";
}

// Thunder is made for storms only: on a clear day its clips wait, and a storm asks for them as it
// starts (seconds before its first flash).
TEST(LightningThunder, IsMadeOnlyOnceAStormStarts) {
    // The last argument 0 leaves a value that is already set alone. This has to come before the
    // audio system is created, since that is what opens the driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a direct run needs it too
    engine::Engine engine;
    auto& audio = engine.AddSystem(std::make_unique<engine::audio::AudioEngineSystem>());
    if (!audio.audio().HasDevice()) GTEST_SKIP() << "dummy audio driver did not open";
    // Atomic, because the recipes may be synthesized on another thread than the one that reads the
    // count.
    std::atomic<int> made{0};
    auto thunder = [&made] {
        engine::audio::ClipRecipe r;
        r.name = "thunder";
        r.length_s = 0.5;
        r.synthesize = [&made](std::stop_token) {
            ++made;
            engine::audio::PcmData pcm;
            pcm.samples.assign(22050, 100);
            return pcm;
        };
        return r;
    };
    Lightning* storm = nullptr;
    engine.AddSceneToBuild("Weather", [&](engine::Scene& s) {
        GameObject& rain = s.CreateObject("Rain");
        // Made inactive before the components are added, so the storm cannot start during the
        // load.
        rain.SetActive(false);  // a clear day
        rain.AddComponent<engine::audio::AudioSource>();
        storm = &rain.AddComponent<Lightning>();
        storm->lightning = &rain.CreateChild("Flash");
        for (int i = 0; i < 3; ++i)
            storm->Thunder.push_back(
                audio.MakeClip(thunder(), engine::audio::ClipLoad::WhenPrepared));
    });
    engine.LoadSceneNow("Weather");
    engine.Frame(0.05);
    // Any clip that had been asked for would be finished after this, so a count of 0 means that
    // none was.
    audio.audio().WaitForClips();
    EXPECT_EQ(made, 0);

    // No frame is stepped between this and the wait: switching the object on must itself ask for
    // the clips.
    storm->gameObject().SetActive(true);
    audio.audio().WaitForClips();
    EXPECT_EQ(made, 3);
    for (const auto& clip : storm->Thunder) EXPECT_TRUE(audio.audio().IsReady(clip->id));
}

// ---- Shower and lamp -------------------------------------------------------------------------

TEST(ColorSpace, LinearToGammaFollowsTheSrgbCurveAlsoAboveOne) {
    // 0.0031308 is where the straight part of the curve meets the power part. Below it the value
    // is multiplied by 12.92: 0.002 gives 0.02584. Above it, 1.055 * x^(1/2.4) - 0.055 applies and
    // is not clamped at 1, so 5 gives 2.00796.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.002f, 0.02584f}, {0.0031308f, 0.04045f}, {0.5f, 0.73536f}, {1.0f, 1.0f}, {5.0f, 2.00796f},
    };
    for (auto [linear, gamma] : cases) EXPECT_NEAR(LinearToGammaSpace(linear), gamma, 2e-5f) << linear;
}

class FuelStationTest : public GameplayScene {
protected:
    void SetUp() override {
        // Both shape and extras must be set before Load, which builds the level from them.
        shape = [](ListIndex, int) { return LevelShape{Weather::Normal, true}; };
        extras = [this](engine::Scene& s) {
            // Both lamps begin on one shared material, so a write to the shared one would show on
            // OtherLamp.
            auto shared = std::make_shared<engine::Material>();
            for (const char* name : {"Lamp", "OtherLamp"}) {
                GameObject& o = s.CreateObject(name);
                o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
                lamps.push_back(&o);
            }
            lamp = &lamps[0]->AddComponent<ChangeColorIntensity>();
            GameObject& station = s.CreateObject("Station");
            shower = &station.CreateChild("Shower");
            shower->SetActive(false);
            station.AddComponent<WaterShower>().changeColorIntensity = lamp;
        };
        Load("GasStation", "Easy");
        engine.Frame(0.02);
        car = Level(kEasyList, 0).car;
        fuel = Level(kEasyList, 0).gas->GetComponent<ParkingTriggerCheck>();
    }
    glm::vec4 Emission(size_t i) {
        return lamps[i]->GetComponent<engine::MeshRenderer>()->sharedMaterial()->emissionColor;
    }

    std::vector<GameObject*> lamps;
    ChangeColorIntensity* lamp = nullptr;
    GameObject* shower = nullptr;
    GameObject* car = nullptr;
    ParkingTriggerCheck* fuel = nullptr;
};

TEST_F(FuelStationTest, ShowerRunsWhileRefuellingAndTheLampBrightensWhenItStops) {
    fuel->OnTriggerEnter(*car);
    engine.Frame(0.02);
    EXPECT_TRUE(shower->activeSelf());
    // Refuelling starts the shower but leaves the lamp dark; it is the end of the shower that
    // lights it.
    EXPECT_EQ(Emission(0), glm::vec4(0.0f));

    fuel->OnTriggerExit(*car);  // broken off
    engine.Frame(0.02);
    EXPECT_FALSE(shower->activeSelf());
    EXPECT_EQ(Emission(0), glm::vec4(LinearToGammaSpace(5.0f)));
    EXPECT_EQ(Emission(1), glm::vec4(0.0f)) << "the lamp changed its own material only";

    // Darkened again by hand, so that the second brightening can be told from the first.
    lamp->mat->emissionColor = glm::vec4(0.0f);
    fuel->OnTriggerEnter(*car);
    // 247 frames of 0.02 s make 4.94 s, and the shower must still be running after each of them.
    // The next frame brings 4.96 s.
    for (int i = 0; i < 247; ++i) {
        engine.Frame(0.02);
        ASSERT_TRUE(shower->activeSelf()) << i;
    }
    engine.Frame(0.02);  // the 248th step ends the refuelling
    EXPECT_FALSE(shower->activeSelf());
    EXPECT_EQ(Emission(0), glm::vec4(LinearToGammaSpace(5.0f)));
}

// ---- Props -----------------------------------------------------------------------------------

class PropTest : public SceneTest {
protected:
    template <class T>
    T& Prop(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
        T* made = nullptr;
        Load([&](engine::Scene& s) {
            object = &s.CreateObject("Prop");
            // The pose is set before the component is added, so the component finds it in place
            // from its first moment.
            object->transform().SetPosition(position);
            object->transform().SetEulerAngles(euler);
            made = &object->AddComponent<T>();
        });
        return *made;
    }
    GameObject* object = nullptr;
};

TEST_F(PropTest, RotateSpinsAHundredDegreesPerSecondOfGameTime) {
    Prop<Rotate>({0, 0, 0}, {0, 20, 0});
    // 32 frames of 1/64 s are 0.5 s, so 20 + 100 * 0.5 = 70 degrees. 1/64 is exact in binary, so
    // the frame times add up without rounding.
    Frames(32, 1.0 / 64);
    EXPECT_NEAR(object->transform().eulerAngles().y, 70.0f, 1e-3f);
    engine.time().SetTimeScale(0);
    Frames(32, 1.0 / 64);
    EXPECT_NEAR(object->transform().eulerAngles().y, 70.0f, 1e-3f);
}

// The expected position: the absolute value folds the sine into bounces from -15 up to 15. It is
// -15 at t = 0 and reaches 15 at t = pi/3, about 1.05 s.
float SwingZ(double t) { return static_cast<float>(-15.0 + std::abs(30.0 * std::sin(1.5 * t))); }

TEST_F(PropTest, MoveSwingsAlongWorldZInTenthOfASecondSteps) {
    Prop<Move>({3, 2, 7});
    std::vector<int> stepFrames;
    std::vector<float> stepZ;
    glm::vec3 last = object->transform().position();
    for (int frame = 1; frame <= 128; ++frame) {
        engine.Frame(1.0 / 64);
        const glm::vec3 p = object->transform().position();
        // The prop stands still between steps, so a changed position marks a step.
        if (p != last) {
            stepFrames.push_back(frame);
            stepZ.push_back(p.z);
            EXPECT_EQ(p.x, 3.0f);
            EXPECT_EQ(p.y, 2.0f);
            EXPECT_NEAR(p.z, SwingZ(engine.time().time()), 1e-4f) << frame;
        }
        last = p;
    }
    // The first frame steps at once (t near 0: z near -15), then the first frame past each 0.1 s:
    // every 7th at 64 frames a second.
    ASSERT_GE(stepFrames.size(), 2u);
    EXPECT_EQ(stepFrames[0], 1);
    // At t = 1/64 s the swing has risen by 30 * sin(0.0234), about 0.70, which is just inside the
    // tolerance.
    EXPECT_NEAR(stepZ[0], -15.0f, 0.75f);
    for (size_t i = 1; i < stepFrames.size(); ++i) EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 7) << i;
    // 6 frames are 0.094 s and 7 are 0.109 s, hence every 7th. Steps at frames 1, 8, 15 and so on
    // to 127 make 19 within 128 frames.
    EXPECT_EQ(stepFrames.size(), 19u);
}

TEST_F(PropTest, MoveCarriesALongFramesOvershootIntoThePhaseAndStaysBetweenMinAndMax) {
    Move& move = Prop<Move>({0, 0, 0});
    engine.Frame(0.2);  // twice the step length
    // The frame overshoots the 0.1 s step by 0.1 s, which is added to the time: SwingZ(0.3) is
    // about -1.95.
    EXPECT_NEAR(object->transform().position().z, SwingZ(0.2 + 0.1), 1e-4f);
    EXPECT_FLOAT_EQ(move.waitTime, 0.1f);
    // Each starts at the opposite end of the range, so the first position seen replaces both.
    float low = 15, high = -15;
    for (int i = 0; i < 600; ++i) {
        engine.Frame(1.0 / 60);
        low = std::min(low, object->transform().position().z);
        high = std::max(high, object->transform().position().z);
    }
    EXPECT_GE(low, -15.0f);
    EXPECT_LE(high, 15.0f);
    EXPECT_GT(high, 14.9f) << "the top, where sin(1.5 t) is 1 or -1";
    // A looser bound than at the top: the curve turns sharply here, moving at up to 45 units a
    // second, so a step seldom lands on the very bottom.
    EXPECT_LT(low, -14.0f);
}

}  // namespace
}  // namespace game::testing
