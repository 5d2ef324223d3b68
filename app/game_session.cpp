#include "app/game_session.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/ads/mediation_settings.h"
#include "game/content_paths.h"
#include "game/gameplay/link_opener.h"
#include "game/scenes/scene_assets.h"
#include "game/scenes/scene_style.h"
#include "game/tools/game_systems.h"
#include "packages/ads/ad_services.h"
#include "packages/ads/advert_screen.h"
#include "packages/consent/consent_answer.h"
#include "packages/services/services_install.h"

GameSession::GameSession(const SessionDef& def, std::unique_ptr<engine::PrefsStore> prefs) {
    // Made on their worker while the window and the GL driver start, which take the main thread
    // for longer than all the pictures take to make.
    std::vector<game::NamedPicture> pictures;
    if (!def.headless) pictures = game::StartScenePictures(def.firstScreens);
    engine::platform::PlatformDef pdef;
    pdef.window.headless = def.headless;
    pdef.window.hidden = def.hiddenWindow;
    pdef.window.size_px = def.windowSize_px;
    pdef.window.fullscreen = def.fullScreen;  // the player's choice; F11 changes it for the run
    pdef.window.title = "Parking";
    // A start after the first loads the linked programs instead of compiling them.
    pdef.program_cache_dir = def.dataDir / "program_cache";
    platform_ = std::make_unique<engine::platform::Platform>(pdef);

    engine::EngineDef edef;
    edef.dataDir = def.dataDir;
    if (!def.applicationVersion.empty()) edef.applicationVersion = def.applicationVersion;
    edef.time.fixedDeltaTime = 0.0334f;
    engine_ = std::make_unique<engine::Engine>(edef, std::move(prefs));
    engine::Engine& e = *engine_;

    // The order is the frame's: input first, then the simulation, then drawing.
    auto& device = e.AddSystem(
        std::make_unique<engine::platform::PlatformSystem>(*platform_, input_, nullptr));
    ui_ = &game::AddSimulationSystems(e, &input_);
    device.SetUiSystem(ui_);
    // Headless, no one is listening: no device and no sounds to make. Synthesised sounds are kept
    // in the data folder, so only the first start on a machine makes them.
    if (!def.headless) {
        engine::audio::AudioSystemDef adef;
        adef.soundCacheDir = def.dataDir / "sound_cache";
        e.AddSystem(std::make_unique<engine::audio::AudioEngineSystem>(std::move(adef)))
            .ApplyStoredSettings(e);
    }
    if (def.ads) {
        // The drawn advert sits over the scene's UI; headless, its viewer plays the player. The
        // consent service's stored answer decides whether adverts may be personalised.
        pkg::ads::AdServicesDef ads;
        ads.settings = *def.ads;
        ads.input = &input_;
        ads.ui = ui_;
        ads.headless = def.headless;
        ads.personalisedAllowed = [dir = def.dataDir] {
            return pkg::consent::StoredAnswer(dir) == pkg::consent::ConsentAnswer::Personalised;
        };
        adverts_ = &pkg::ads::AdServices::Install(e, std::move(ads)).screen();
        game::MediationSettings::Fill(*def.ads);
    }
    const std::filesystem::path docs = game::DocsDirFor(def.contentDir);
    platform_->SetFileLinkScope({docs.parent_path(), docs});
    engine::platform::Platform* platform = platform_.get();
    e.AddSystem(std::make_unique<game::LinkOpener>(
        [platform](const std::string& url) { return platform->OpenLink(url); }));
    if (def.services)
        pkg::services::InstallServices(e, *def.services, def.dataDir, [&e](const std::string& url) {
            return game::OpenURL(e, url);
        });
    renderer_ = &e.AddSystem(
        std::make_unique<engine::render::SceneRenderSystem>(platform_->GetRenderer(), ui_));
    e.AddSystem(std::make_unique<engine::platform::PresentSystem>(*platform_, renderer_));
    game::RegisterSceneAssets(*renderer_, std::move(pictures));
}

void GameSession::AddScenes(const game::GameContent& content,
                            const game::StartupSceneOptions& startup) {
    game::AddGameScenes(*engine_, content, {.startup = startup, .keyboard = &input_});
}

bool GameSession::AdvertShowing() const {
    return adverts_ && adverts_->IsShowing();
}

GameSession::~GameSession() {
    engine_->Shutdown();
    engine_.reset();
}
