/*
 * Builds the run's opening scenes out of code, with no layout file behind them. AddStartupScenes
 * hands the engine one builder lambda per scene; both builders lay a canvas and the shared
 * backdrop, then wire a controller component to the objects it drives. The start-up scene passes
 * its backdrop and terms panel to UserConsentManager, while the splash scene passes its text line,
 * progress bar and a store migration callback to Splash. Both builders read the same GameContent
 * through a reference, so it has to outlive the engine's use of them.
 */
#include "game/scenes/startup_scenes.h"

#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "game/ads/advert_objects.h"
#include "game/menus/settings/settings_keys.h"
#include "game/menus/splash.h"
#include "game/menus/user_consent_manager.h"
#include "game/performance/low_memory.h"
#include "game/progress/store_migration.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/menu_canvas_fit.h"
#include "game/scenes/scene_assets.h"
#include "game/scenes/startup_backdrop.h"
#include "game/scenes/terms_panel.h"

namespace game {
namespace {

namespace hud = game::hud;

engine::GameObject& AddCanvas(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::UiRect>().Stretch();
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<MenuCanvasFit>();  // the title and the status line stay whole when upright
    return canvas;
}

// The picture, the game's name and a strap line; shared by both scenes.
engine::GameObject& AddBackdrop(engine::GameObject& canvas) {
    engine::GameObject& backdrop = hud::Stretched(canvas, "Background");
    auto& picture = backdrop.AddComponent<engine::ui::Image>();
    picture.sprite = kStartupBackdropTexture;
    picture.raycastTarget = false;
    engine::GameObject& band =
        hud::Placed(backdrop, "TitleBand", hud::At(hud::kTop, {0, 96}, {760, 150}));
    hud::Fill(band, {0.02f, 0.03f, 0.08f, 0.55f}, 24);
    hud::AddLabel(band, "Title", hud::At(hud::kTop, {0, 14}, {740, 84}), "PARKING",
                  {.size = 76, .color = hud::kGold, .bold = true});
    hud::AddLabel(band, "Strap", hud::At(hud::kTop, {0, 98}, {740, 36}),
                  "Drive the route. Find the bay. Park before the clock runs out.",
                  {.size = 22, .color = hud::kCaption});
    return backdrop;
}

// The backdrop's picture leaves memory with the splash: the menus don't show it, and should the
// start-up scenes come back it is made again.
class BackdropRelease : public engine::Component {
  public:
    // The render system is looked up and checked first, because an engine can run without one;
    // then there is no picture to give back.
    void OnDestroy() override {
        if (auto* drawing = engine().system<engine::render::SceneRenderSystem>())
            OfferPictureAgain(*drawing, kStartupBackdropTexture);
    }
};

void BuildStartupScene(engine::Scene& scene, const GameContent& content,
                       const StartupSceneOptions& options) {
    AddAdvertObjects(scene);
    scene.CreateObject("LowMemory").AddComponent<LowMemory>();
    engine::GameObject& canvas = AddCanvas(scene);
    engine::GameObject& backdrop = AddBackdrop(canvas);
    // The manager has to exist before AddTermsPanel below, which binds the panel's buttons to it
    // and stores the panel in it.
    auto& consent = scene.CreateObject("UserConsentManager").AddComponent<UserConsentManager>();
    consent.policyURL = content.links.privacyPolicy;
    if (options.skipIntro)
        consent.firstRunPause_s = consent.laterPause_s = consent.afterAnswerPause_s = 0;
    consent.Background = backdrop;
    AddTermsPanel(canvas, consent,
                  {.changeLater = "You can change your answer in the settings at any time.",
                   .afterAnswer = {}});
}

void BuildSplashScene(engine::Scene& scene, const GameContent& content,
                      const StartupSceneOptions& options) {
    engine::GameObject& canvas = AddCanvas(scene);
    AddBackdrop(canvas);
    engine::GameObject& status =
        hud::Placed(canvas, "Status", hud::At(hud::kBottom, {0, -70}, {720, 110}));
    hud::Panel(status, hud::kPanel, 16);
    engine::ui::Text& line =
        hud::AddLabel(status, "StatusLine", hud::At(hud::kTop, {0, 14}, {680, 40}), "",
                      {.size = 26, .color = hud::kWhite, .bold = true});
    engine::GameObject& track =
        hud::Placed(status, "ProgressTrack", hud::At(hud::kTop, {0, 66}, {640, 20}));
    hud::Fill(track, {0.0f, 0.0f, 0.0f, 0.6f}, 10);
    // The 3 unit margin leaves 634 by 14 of the 640 by 20 track, so a radius of 7 rounds the ends
    // fully, as 10 does for the track.
    engine::GameObject& fillObject = hud::Stretched(track, "ProgressFill", {3, 3});
    engine::ui::Image& fill = hud::Fill(fillObject, hud::kAccent, 7);
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    fill.fillAmount = 0;

    // Only the splash scene carries this component: the start-up scene shows the same texture, and
    // releasing it there would mean making it again at once.
    scene.CreateObject("BackdropRelease").AddComponent<BackdropRelease>();
    auto& splash = scene.CreateObject("Splash").AddComponent<Splash>();
    splash.text = line;
    splash.progressFill = fill;
    if (options.skipIntro) splash.lineTime_s = 0;
    const GameData* tables = &content.tables;
    // The callback runs after this builder has returned, so it captures a pointer into `content`
    // and its own data folder and version instead of references to locals.
    splash.migrateStore = [tables, dataDir = scene.engine().def().dataDir,
                           version =
                               scene.engine().def().applicationVersion](engine::PrefsStore& prefs) {
        MigrateStore(prefs, {version, tables, MigrationKeptKeys(), dataDir});
    };
}

}  // namespace

// Forwards the settings' own key list, so a key added there is kept by a migration without a
// change here.
std::vector<std::string_view> MigrationKeptKeys() {
    return settings::SettingsKeys();
}

void AddStartupScenes(engine::Engine& engine, const GameContent& content,
                      const StartupSceneOptions& options) {
    // `content` is captured by reference and `options` by value, so a caller may pass temporary
    // options but not temporary content.
    engine.AddSceneToBuild(kStartupScene, [&content, options](engine::Scene& s) {
        BuildStartupScene(s, content, options);
    });
    engine.AddSceneToBuild(kSplashScene, [&content, options](engine::Scene& s) {
        BuildSplashScene(s, content, options);
    });
}

}  // namespace game
