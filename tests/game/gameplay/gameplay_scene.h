/*
 * Builds the scene that the gameplay tests run in and hands them pointers into it. EngineWithStore
 * sets up the engine, silent audio, a link recorder and the progress store, which sits in the
 * persistent scene; GameplayScene registers a builder that runs again on every load. The order
 * matters: choose the scene content in the fixture's fields and the level numbers in the store,
 * call Load, then step frames. Pointers, levels and the manager taken from one load must not be
 * used after the next, whether the test or the manager asked for it.
 */
#pragma once
// A small "GamePlay" scene for the gameplay tests: the progress store (kept across loads), a sound
// manager, the controller's dialogs and texts, weather props, traffic, and four level lists of
// `levelsPerList` levels. Every level has a car (tag "Player") carrying the arrow, and the route
//   Point1 -> Point2 -> [Gas ->] Park
// of points with a box trigger and two markers each; only Point1's collider starts enabled.
// The engine steps in fixed frames; sounds run on the audio clock without a device.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/arrow_script.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/link_opener.h"
#include "game/gameplay/parking_trigger_check.h"
#include "game/gameplay/quad_trigger_check.h"
#include "game/gameplay/sound_manager.h"
#include "game/progress/game_data_handler.h"
#include "game/progress/game_manager_t20.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/player_camera.h"

namespace game::testing {

using engine::GameObject;

// Level tables with `count` levels in every list, only the first of each open.
inline GameData SmallTables(int count) {
    // Index 0 stays open and the rest are locked, so that an unlock stands out. The character
    // tables get a single entry with one skin.
    GameData tables;
    auto fill = [&](auto& list) {
        list.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < list.size(); ++i) list[i].locked = i != 0;
    };
    fill(tables.data.levelModel);
    fill(tables.data.mediumLevelModel);
    fill(tables.data.hardLevelModel);
    fill(tables.data.trickyLevelModel);
    fill(tables.data.multiLevelModel);
    tables.data.characterModelT20.resize(1);
    tables.data.characterSkinT20.resize(1);
    tables.data.characterSkinT20[0].skinModel.resize(1);
    return tables;
}

// Engine, audio without a device, a link recorder and the progress store in the kept scene.
class EngineWithStore : public ::testing::Test {
protected:
    explicit EngineWithStore(int levelsPerList = 6) {
        engine::audio::AudioSystemDef audioDef;
        // Opening fails on purpose and gives a reason, so the audio system runs without a device
        // on any machine and results don't depend on its sound hardware.
        audioDef.open = [](const engine::audio::AudioDeviceDef&) {
            return engine::audio::AudioOpenResult{std::nullopt, "tests run without a sound device"};
        };
        audio = &engine.AddSystem(std::make_unique<engine::audio::AudioEngineSystem>(audioDef));
        // Returns true as if the link had opened; tests read the recorded links from openedLinks.
        engine.AddSystem(std::make_unique<LinkOpener>([this](const std::string& url) {
            openedLinks.push_back(url);
            return true;
        }));
        // An empty menu, so that going to mode selection has a scene to load.
        engine.AddSceneToBuild("MainMenu", [](engine::Scene&) {});

        GameObject& progress = engine.persistentScene().CreateObject("Progress");
        // Inactive while the components and tables are put in, so that whatever wakes with the
        // object finds the tables already filled.
        progress.SetActive(false);
        store = &progress.AddComponent<GameManagerT20>();
        progress.AddComponent<GameDataHandler>().gameData = SmallTables(levelsPerList);
        progress.SetActive(true);
    }

    std::shared_ptr<engine::audio::AudioClip> Clip(double seconds, const char* name) {
        // Silence of the wanted length: 1.5 s at 8000 Hz makes 12000 zero samples.
        engine::audio::PcmData pcm;
        pcm.sample_rate_hz = 8000;
        pcm.samples.assign(static_cast<size_t>(seconds * pcm.sample_rate_hz), 0);
        return audio->MakeClip(pcm, name);
    }

    // A sound manager with its four sources; the background music loops and starts with the scene.
    SoundManager& AddSoundManager(engine::Scene& s) {
        GameObject& root = s.CreateObject("Sound");
        // Each source sits on a child of its own, so the four can play and stop separately.
        auto source = [&](const char* name, double length_s) {
            auto& src = root.CreateChild(name).AddComponent<engine::audio::AudioSource>();
            src.clip = Clip(length_s, name);
            return &src;
        };
        SoundManager& sound = root.AddComponent<SoundManager>();
        sound.LevelCompleteMusic = source("Complete", 1.5);
        sound.LevelFailMusic = source("Fail", 1.5);
        sound.PointCheckMusic = source("Point", 0.25);
        engine::audio::AudioSource* music = source("Music", 12);
        music->loop = true;
        music->playOnAwake = true;
        sound.GamePlayMusic = music;
        return sound;
    }

    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    engine::Engine engine;
    engine::audio::AudioEngineSystem* audio = nullptr;
    GameManagerT20* store = nullptr;
    std::vector<std::string> openedLinks;
};

// The values index `levels` and the manager's lists in Build, and they appear in level names and
// in the ActiveLevels strings; a new order has to be carried through all of these.
enum ListIndex { kEasyList = 0, kMediumList = 1, kHardList = 2, kMultiList = 3 };

struct LevelShape {
    Weather weather = Weather::Normal;
    bool gas = false;  // a fuel spot between Point2 and Park
};

// Non-owning pointers into the loaded scene; they go stale when that scene is replaced.
struct BuiltLevel {
    GameObject* root = nullptr;
    LevelData* data = nullptr;
    GameObject* car = nullptr;
    GameObject* arrow = nullptr;
    GameObject* point1 = nullptr;
    GameObject* point2 = nullptr;
    GameObject* gas = nullptr;  // null without a fuel stop
    GameObject* park = nullptr;
};

class GameplayScene : public EngineWithStore {
protected:
    // Six is the least that gives an index 5, the level on which the difficulty gate and the Easy
    // traffic tests turn.
    static constexpr int kLevels = 6;

    GameplayScene() : EngineWithStore(kLevels) {
        // Registered once but run at each load, so it uses the fields as they stand at that
        // moment; a reload after Next or Restart goes through it too.
        engine.AddSceneToBuild("GamePlay", [this](engine::Scene& s) { Build(s); });
    }

    // Writes the menu's choices and loads the scene outside any frame.
    void Load(const char* parking, const char* mode, int nextButtonClicked = 0) {
        // The preferences go first because the load already acts on them: gear and traffic are set
        // before any frame. Start waits for the first Frame call. A nextButtonClicked of 0 stands
        // for a level chosen in the menu.
        engine.prefs().SetString("Parking", parking);
        engine.prefs().SetString("Mode", mode);
        engine.prefs().SetInt("NextButtonClicked", nextButtonClicked);
        engine.LoadSceneNow("GamePlay");
    }

    // Needs a loaded GamePlay scene. Call it again after a reload, as a new manager has taken the
    // place of the old one.
    GameManager& Manager() { return *GameManager::instance; }
    BuiltLevel& Level(ListIndex list, int index) { return levels[list][static_cast<size_t>(index)]; }
    // Takes the parents into account, so a text inside a hidden panel is not active; a null
    // pointer gives false.
    bool Active(GameObject* o) const { return o && o->activeInHierarchy(); }
    bool ColliderOn(GameObject* point) const {
        return point->GetComponent<engine::physics::BoxCollider>()->enabled();
    }
    GameObject* ArrowTarget(const BuiltLevel& level) const {
        return level.arrow->GetComponent<ArrowScript>()->Target.Get();
    }
    // Indices of the active levels, as "<list>:<index>".
    std::vector<std::string> ActiveLevels() const {
        // Reads the root's own flag. Levels are built switched off, so an empty result means that
        // none has been started, as while the gate panel waits.
        std::vector<std::string> out;
        for (int l = 0; l < 4; ++l)
            for (int i = 0; i < kLevels; ++i)
                if (levels[static_cast<size_t>(l)][static_cast<size_t>(i)].root->activeSelf())
                    out.push_back(std::to_string(l) + ":" + std::to_string(i));
        return out;
    }

    // Scene content the tests choose before loading.
    std::function<LevelShape(ListIndex, int)> shape = [](ListIndex, int) { return LevelShape{}; };
    // Seconds by level index, 60 each; a value of zero or less fails the level at its start.
    std::vector<int32_t> levelTime = std::vector<int32_t>(kLevels, 60);
    bool carGearActiveInScene = true;
    int testLevel = -1;  // >= 0: the controller plays this level (isTesting)
    // Cars with a CarController: the test must have added the physics system.
    bool drivableCars = false;
    // More scene content, added after everything else.
    std::function<void(engine::Scene&)> extras = [](engine::Scene&) {};

    // Built objects, refreshed by every load.
    std::array<std::vector<BuiltLevel>, 4> levels;
    GameObject* completeDialog = nullptr;
    GameObject* failDialog = nullptr;
    GameObject* finalParkingDialog = nullptr;
    GameObject* newModePanel = nullptr;
    engine::ui::Text* newModeText = nullptr;
    GameObject* fillPanel = nullptr;
    engine::ui::Image* fillImage = nullptr;
    engine::ui::Text* timer = nullptr;
    engine::ui::Text* objective = nullptr;
    engine::ui::Text* finalParkingText = nullptr;
    GameObject* carGear = nullptr;
    GameObject* warning = nullptr;
    std::vector<GameObject*> environments;
    GameObject* rain = nullptr;
    GameObject* hail = nullptr;
    std::vector<GameObject*> traffic;
    std::vector<std::shared_ptr<engine::SkyMaterial>> skies;
    SoundManager* sound = nullptr;

private:
    // Points stand 20 m apart ahead of the car, clear of it.
    static GameObject& Point(GameObject& level, const char* name, const char* tag, bool colliderOn) {
        GameObject& p = level.CreateChild(name);
        p.SetTag(tag);
        // childCount already includes the new point, and the car is the first child: Point1 gets
        // 20 x (2 - 1) = 20 m and Point2 40 m. Anything else created on the level before its
        // points would shift them.
        p.transform().localPosition = {0, 0, 20.0f * static_cast<float>(level.childCount() - 1)};
        auto& box = p.AddComponent<engine::physics::BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 3, 6};
        box.SetEnabled(colliderOn);
        GameObject& markers = p.CreateChild("Markers");
        markers.CreateChild("On");
        markers.CreateChild("Off").SetActive(false);
        return p;
    }

    BuiltLevel BuildLevel(engine::Scene& s, ListIndex list, int index) {
        const LevelShape want = shape(list, index);
        BuiltLevel b;
        b.root = &s.CreateObject("Level" + std::to_string(list) + "-" + std::to_string(index));
        // Off until the manager picks the level; with all 24 on, their cars and points would stand
        // in the same places.
        b.root->SetActive(false);
        b.car = &b.root->CreateChild("Car");
        b.car->SetTag("Player");
        if (drivableCars) b.car->AddComponent<pkg::vehicle::CarController>();
        b.arrow = &b.car->CreateChild("Arrow");
        b.arrow->SetTag("Arrow");
        b.arrow->AddComponent<ArrowScript>();
        b.point1 = &Point(*b.root, "Point1", "Untagged", true);
        b.point2 = &Point(*b.root, "Point2", "Untagged", false);
        // Created before Park, so it comes at 60 m and moves Park from 60 m to 80 m.
        if (want.gas) b.gas = &Point(*b.root, "Gas", "GasSpot", false);
        b.park = &Point(*b.root, "Park", "ParkingSpot", false);
        b.point1->AddComponent<QuadTriggerCheck>().NextPoint = b.point2;
        b.point2->AddComponent<QuadTriggerCheck>().NextPoint = b.gas ? b.gas : b.park;
        if (b.gas) {
            auto& fuel = b.gas->AddComponent<ParkingTriggerCheck>();
            fuel.GasFill = true;
            fuel.NextPoint = b.park;
        }
        // No NextPoint is set here: the route ends at Park.
        b.park->AddComponent<ParkingTriggerCheck>();

        b.data = &b.root->AddComponent<LevelData>();
        b.data->LevelVehicle = b.car;
        b.data->LevelObjectiveStatement = "Park " + std::to_string(list) + "-" + std::to_string(index);
        b.data->weather = want.weather;
        b.data->isGasFill = want.gas;
        // Counts Point1 and Point2 only; the number stays 2 with a fuel stop as well.
        b.data->TotalPoints = 2;
        return b;
    }

    void Build(engine::Scene& s) {
        sound = &AddSoundManager(s);
        s.CreateObject("Camera").AddComponent<pkg::vehicle::PlayerCamera>();

        GameObject& canvas = s.CreateObject("Canvas");
        auto hidden = [&](const char* name) {
            GameObject& o = canvas.CreateChild(name);
            o.SetActive(false);
            return &o;
        };
        auto text = [&](GameObject& parent, const char* name, const char* initial) {
            auto& t = parent.CreateChild(name).AddComponent<engine::ui::Text>();
            t.text = initial;
            return &t;
        };
        completeDialog = hidden("LevelComplete");
        failDialog = hidden("LevelFail");
        finalParkingDialog = hidden("FinalParking");
        newModePanel = hidden("NewModeUnlocked");
        // A child of the panel, so it is shown and hidden together with it.
        newModeText = text(*newModePanel, "Message", "");
        fillPanel = hidden("ParkingFill");
        fillImage = &fillPanel->CreateChild("Fill").AddComponent<engine::ui::Image>();
        fillImage->fillAmount = 0;
        // A placeholder that is not a number, so a test can tell an untouched timer from one the
        // countdown has written.
        timer = text(canvas, "Timer", "--");
        objective = text(canvas, "Objective", "");
        finalParkingText = text(canvas, "FinalParkingText", "");
        carGear = &canvas.CreateChild("CarGear");
        carGear->SetActive(carGearActiveInScene);
        warning = &canvas.CreateChild("Warning");
        warning->SetTag("WarningText");

        // Build runs at every load; without clearing, pointers from the scene before would stay at
        // the front.
        environments.clear();
        for (int i = 0; i < 4; ++i) {
            environments.push_back(&s.CreateObject("Environment" + std::to_string(i)));
            environments.back()->SetActive(false);
        }
        rain = &s.CreateObject("Rain");
        rain->SetActive(false);
        hail = &s.CreateObject("Hail");
        hail->SetActive(false);
        traffic = {&s.CreateObject("Traffic0"), &s.CreateObject("Traffic1")};
        skies.clear();
        // The manager receives the skies in this order, and the weather test tells them apart by
        // these names.
        for (const char* name : {"day", "night", "storm"}) {
            skies.push_back(std::make_shared<engine::SkyMaterial>());
            skies.back()->name = name;
        }

        for (int l = 0; l < 4; ++l) {
            levels[static_cast<size_t>(l)].clear();
            for (int i = 0; i < kLevels; ++i)
                levels[static_cast<size_t>(l)].push_back(BuildLevel(s, static_cast<ListIndex>(l), i));
        }

        GameManager& gm = s.CreateObject("GameManager").AddComponent<GameManager>();
        // A fixed seed, so that random choices repeat from run to run.
        gm.SetRandomSeed(7);
        // With the default of -1, isTesting is false and the stored level number decides.
        gm.isTesting = testLevel >= 0;
        gm.TestLevel = testLevel;
        // Same order as ListIndex, since the loop below pairs levels[l] with lists[l]; swapping
        // two entries would hand the manager one list's levels as another's.
        std::array<std::vector<engine::Handle<LevelData>>*, 4> lists = {&gm.Levels, &gm.MediumLevels, &gm.HardLevels,
                                                                       &gm.MultiLevels};
        for (size_t l = 0; l < 4; ++l)
            for (auto& b : levels[l]) lists[l]->push_back(b.data);
        gm.LevelCompleteDialog = completeDialog;
        gm.LevelFailDialog = failDialog;
        gm.FinalParkingDialog = finalParkingDialog;
        gm.ParkingFillImage = fillImage;
        gm.ParkingFill = fillPanel;
        gm.timerText = timer;
        gm.LevelObjectiveText = objective;
        gm.FinalParkingText = finalParkingText;
        gm.LevelTime = levelTime;
        gm.NewModeUnlockedPanel = newModePanel;
        gm.NewModeUnlockedText = newModeText;
        gm.CarGear = carGear;
        gm.Skyboxes = skies;
        for (GameObject* e : environments) gm.Enivronments.push_back(e);
        gm.Rain = rain;
        gm.Hail = hail;
        for (GameObject* t : traffic) gm.TrafficObjects.push_back(t);
        // Runs last, so that it can build on or change what is already there, the manager
        // included.
        extras(s);
    }
};

}  // namespace game::testing
