#include "game/scenes/gameplay_scenes.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include <optional>
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/sound_manager.h"
#include "game/gameplay/tricky_game_manager.h"
#include "game/gameplay/level_choice.h"
#include "game/menus/settings/player_settings.h"
#include "game/performance/quality_setting.h"
#include "game/performance/quality_settings_adjuster_script.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/progress_store_object.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/world_dressing.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/player_camera.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;

void AddCamera(engine::Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.transform().localPosition = {0, 4, -8};
    // In a portrait window the view keeps some width: the bays beside the road stay in sight.
    camera.AddComponent<engine::Camera>().minHorizontalFieldOfView_deg = 55;
    // Each attempt builds its scene anew, so every level starts in the view the player chose last.
    camera.AddComponent<pkg::vehicle::PlayerCamera>().view = settings::StoredStartCamera(scene.engine().prefs());
}

void AddSoundManager(engine::Scene& scene, const GameSounds& sounds) {
    GameObject& o = scene.CreateObject("SoundManager");
    auto source = [&](const char* name, const std::shared_ptr<engine::audio::AudioClip>& clip, bool music) {
        GameObject& child = o.CreateChild(name);
        auto& s = child.AddComponent<engine::audio::AudioSource>();
        s.clip = clip;
        s.loop = music;
        s.playOnAwake = music && settings::StoredLevelMusic(scene.engine().prefs());
        s.volume = music ? 0.5f : 1.0f;
        s.category = music ? engine::audio::AudioCategory::Music : engine::audio::AudioCategory::Effects;
        return &s;
    };
    auto& manager = o.AddComponent<SoundManager>();
    manager.LevelCompleteMusic = source("LevelComplete", sounds.levelComplete, false);
    manager.LevelFailMusic = source("LevelFail", sounds.levelFail, false);
    manager.PointCheckMusic = source("PointCheck", sounds.pointCheck, false);
    manager.GamePlayMusic = source("GamePlay", sounds.music, true);
    manager.BumpSound = source("Bump", sounds.bump, false);
}

void AddQualityComponents(engine::Scene& scene) {
    GameObject& o = scene.CreateObject("Quality");
    o.AddComponent<QualitySetting>();
    o.AddComponent<QualitySettingsAdjusterScript>();
    // LowMemory is kept across loads, so it lives in the start-up scene only: one more per reload
    // would shrink the picture once more on every low-memory report.
}

// Actions every gameplay HUD shares, bound to a controller with the same handler names.
template <class Controller>
HudActions ActionsFor(engine::Engine& engine, Handle<Controller> c) {
    HudActions a;
    a.next = [c] { c->NextClicked(); };
    a.restart = [c] { c->Restart(); };
    a.menu = [c] { c->GotoMenu(false); };
    a.pause = [c] { c->Pause(); };
    a.resume = [c] { c->Resume(); };
    a.rate = [c] { c->Rateus(); };
    a.resetCar = [c] { c->ResetCar(); };
    a.switchCamera = [&engine] {
        auto* cam = engine.FindObjectOfType<pkg::vehicle::PlayerCamera>();
        if (!cam) return;
        cam->SwitchView();
        settings::SetStartCamera(engine, cam->view);
    };
    // The music button and the settings' level music are one choice, kept for the next levels.
    a.toggleMusic = [&engine] {
        SoundManager* s = SoundManager::instance.Get();
        if (s && s->GamePlayMusic) settings::SetLevelMusic(engine, !s->GamePlayMusic->isPlaying());
    };
    a.selectGear = [&engine](pkg::vehicle::Gear gear) {
        if (auto* car = engine.FindObjectOfType<pkg::vehicle::CarController>()) car->SetGear(gear);
    };
    return a;
}

// The settings over the pause panel: the level stays paused underneath until RESUME.
std::function<void()> SettingsOver(engine::Scene& scene, const GameContent& content) {
    const Handle<SettingsScreen> settings = &BuildSettingsPanel(scene, content.links);
    return [settings] {
        if (SettingsScreen* s = settings.Get()) s->Open();
    };
}

// A stand-in for a level of a list that this load can't play: its descriptor only, so the
// controller's lists keep their shape at a fraction of the cost of building every level.
BuiltLevel BuildDescriptorOnly(engine::Scene& scene, const LevelPlan& plan, LevelListKind list, int index) {
    BuiltLevel built;
    GameObject& root = scene.CreateObject(std::string(ToString(list)) + " descriptor " + std::to_string(index + 1));
    auto& data = root.AddComponent<LevelData>();
    data.LevelObjectiveStatement = plan.objective;
    data.LevelTime = plan.time_s;
    data.weather = plan.weather;
    data.isGasFill = plan.HasFuelStop();
    data.TotalPoints = plan.total_points;
    root.SetActive(false);
    built.root = &root;
    built.data = &data;
    return built;
}

// The level of `list` this load plays, as level_choice.h decides it for the controller too;
// nothing when there is no progress store yet or no level starts.
std::optional<int> LevelThisLoadPlays(engine::Engine& engine, LevelListKind list) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    if (!store) return std::nullopt;
    return LevelToPlay(engine, *store, list);
}

// `full`: build the levels in full (all of them, or only `only`), else descriptors only.
std::vector<Handle<LevelData>> BuildList(engine::Scene& scene, const GameContent& content, LevelListKind list,
                                         const LevelLabels& labels, std::vector<Handle<GameObject>>* traffic,
                                         bool full = true, std::optional<int> only = std::nullopt) {
    std::vector<Handle<LevelData>> out;
    for (int i = 0; i < content.Count(list); ++i) {
        const LevelSlot& slot = content.Slot(list, i);
        const bool playable = full && (!only || *only == i);
        const BuiltLevel built = !slot.plan ? BuildUnavailableLevel(scene, list, i, labels)
                                 : playable ? BuildLevel(scene, *slot.plan, list, i, content.tables, labels)
                                            : BuildDescriptorOnly(scene, *slot.plan, list, i);
        out.emplace_back(built.data);
        if (traffic)
            for (GameObject* t : built.traffic) traffic->emplace_back(t);
    }
    return out;
}

LevelLabels LabelsOf(const HudRefs& hud) { return {hud.warningLabel, hud.hintText}; }

// What both gameplay scenes hold around their controller: the store, camera, world and sounds.
WorldDressing BuildSharedSceneParts(engine::Scene& scene, const GameContent& content) {
    AddProgressStore(scene, content.tables);
    AddCamera(scene);
    const GameSounds& sounds = content.Sounds(scene.engine());
    WorldDressing world = BuildWorldDressing(scene, sounds);
    AddSoundManager(scene, sounds);
    return world;
}

template <class Controller>
void GiveWeather(Controller& manager, const WorldDressing& world) {
    manager.Skyboxes = world.skyboxes;
    manager.Enivronments = world.environments;
    manager.Rain = world.rain;
    manager.Hail = world.hail;
}

}  // namespace

void BuildGamePlayScene(engine::Scene& scene, const GameContent& content, const GameplaySceneOptions& options) {
    engine::Engine& engine = scene.engine();
    const WorldDressing world = BuildSharedSceneParts(scene, content);

    GameObject& controller = scene.CreateObject("GameManager");
    auto& manager = controller.AddComponent<GameManager>();
    Handle<GameManager> handle = &manager;
    HudActions actions = ActionsFor(engine, handle);
    actions.modeSelection = [handle] { handle->GoToModeSelection(); };
    actions.playNewMode = [handle] { handle->StartObjectiveTyping(); };
    actions.settings = SettingsOver(scene, content);
    HudOptions hudOptions;
    hudOptions.keyboard = options.keyboard;
    hudOptions.tables = &content.tables;
    const HudRefs hud = BuildGameplayHud(scene, actions, hudOptions);
    ConnectHud(hud, manager);

    // Only the level this load will play is built in full; the rest carry their descriptors (the
    // scene is rebuilt for every attempt, so this is most of a level's loading time).
    const LevelLabels labels = LabelsOf(hud);
    const std::optional<LevelListKind> chosen = GamePlayList(engine);
    auto build = [&](LevelListKind list) {
        const bool full = !chosen || *chosen == list;
        const std::optional<int> only = chosen ? LevelThisLoadPlays(engine, list) : std::nullopt;
        return BuildList(scene, content, list, labels, &manager.TrafficObjects, full, only);
    };
    manager.Levels = build(LevelListKind::Easy);
    manager.MediumLevels = build(LevelListKind::Medium);
    manager.HardLevels = build(LevelListKind::Hard);
    manager.MultiLevels = build(LevelListKind::Multi);
    manager.LevelTime = content.times.gameplay;
    GiveWeather(manager, world);
    AddQualityComponents(scene);
}

void BuildTrickyParkingScene(engine::Scene& scene, const GameContent& content, const GameplaySceneOptions& options) {
    engine::Engine& engine = scene.engine();
    const WorldDressing world = BuildSharedSceneParts(scene, content);

    GameObject& controller = scene.CreateObject("TrickyGameManager");
    auto& manager = controller.AddComponent<TrickyGameManager>();
    HudOptions hudOptions;
    hudOptions.tricky = true;
    hudOptions.keyboard = options.keyboard;
    hudOptions.tables = &content.tables;
    HudActions actions = ActionsFor(engine, Handle<TrickyGameManager>(&manager));
    actions.settings = SettingsOver(scene, content);
    const HudRefs hud = BuildGameplayHud(scene, actions, hudOptions);
    ConnectHud(hud, manager);

    manager.Levels = BuildList(scene, content, LevelListKind::Tricky, LabelsOf(hud), nullptr, true,
                               LevelThisLoadPlays(engine, LevelListKind::Tricky));
    manager.LevelTime = content.times.tricky;
    GiveWeather(manager, world);
    AddQualityComponents(scene);
}

void AddGameplayScenes(engine::Engine& engine, const GameContent& content, const GameplaySceneOptions& options) {
    engine.AddSceneToBuild(kGamePlayScene, [&content, options](engine::Scene& s) { BuildGamePlayScene(s, content, options); });
    engine.AddSceneToBuild(kTrickyParkingScene,
                           [&content, options](engine::Scene& s) { BuildTrickyParkingScene(s, content, options); });
}

}  // namespace game
