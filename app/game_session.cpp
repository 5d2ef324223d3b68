#include "app/game_session.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/platform_system.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/link_opener.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/tools/game_systems.h"
#include "game/scenes/scene_style.h"

GameSession::GameSession(const SessionDef& def, const game::GameContent& content,
                         std::unique_ptr<engine::PrefsStore> prefs) {
    engine::platform::PlatformDef pdef;
    pdef.window.headless = def.headless;
    pdef.window.hidden = def.hiddenWindow;
    pdef.window.fullscreen = def.fullScreen;  // the player's choice; F11 changes it for the run
    pdef.window.title = "Parking";
    platform_ = std::make_unique<engine::platform::Platform>(pdef);

    engine::EngineDef edef;
    edef.dataDir = def.dataDir;
    edef.time.fixedDeltaTime = 0.0334f;
    engine_ = std::make_unique<engine::Engine>(edef, std::move(prefs));
    engine::Engine& e = *engine_;

    // The order is the frame's: input first, then the simulation, then drawing.
    auto& device = e.AddSystem(std::make_unique<engine::platform::PlatformSystem>(*platform_, input_, nullptr));
    ui_ = &game::AddSimulationSystems(e, &input_);
    device.SetUiSystem(ui_);
    // Headless, no one is listening: no device and no sounds to make.
    if (!def.headless) e.AddSystem(std::make_unique<engine::audio::AudioEngineSystem>()).ApplyStoredSettings(e);
    engine::platform::Platform* platform = platform_.get();
    e.AddSystem(std::make_unique<game::LinkOpener>([platform](const std::string& url) { return platform->OpenLink(url); }));
    renderer_ = &e.AddSystem(std::make_unique<engine::render::SceneRenderSystem>(platform_->GetRenderer(), ui_));
    e.AddSystem(std::make_unique<engine::platform::PresentSystem>(*platform_, renderer_));
    RegisterTextures();

    game::AddStartScene(e, content);
    game::GameplaySceneOptions options;
    options.keyboard = &input_;
    game::AddGameplayScenes(e, content, options);
}

GameSession::~GameSession() {
    engine_->Shutdown();
    engine_.reset();
}

void GameSession::RegisterTextures() {
    if (platform_->GetRenderer().IsNull()) return;
    namespace r = engine::render;
    namespace st = game::style;
    renderer_->AddTexture(st::kAsphalt, r::MakeAsphalt(256, 7));
    renderer_->AddTexture(st::kGrass, r::MakeAsphalt(256, 11, {92, 140, 70, 255}, 0.5f));
    renderer_->AddTexture(st::kConcrete, r::MakeAsphalt(256, 3, {178, 176, 170, 255}, 0.2f));
    renderer_->AddTexture(st::kHazard, r::MakeStripes(128, 16, {240, 200, 30, 255}, {30, 30, 30, 255}));
    renderer_->AddTexture(st::kRing, r::MakeRing(128, 0.25f));
    renderer_->AddTexture(st::kSoftDisc, r::MakeSoftDisc(128));
    // A painted bay: white outline on clear, drawn over the road.
    r::Image bay;
    bay.width = 64;
    bay.height = 128;
    bay.rgba.assign(static_cast<size_t>(bay.width * bay.height * 4), 0);
    for (int y = 0; y < bay.height; ++y)
        for (int x = 0; x < bay.width; ++x) {
            const bool line = x < 3 || x >= bay.width - 3 || y >= bay.height - 3;
            if (line) bay.SetPixel(x, y, {245, 245, 245, 255});
        }
    r::TextureDef clamp;
    clamp.repeat = false;
    renderer_->AddTexture(st::kBayLines, bay, clamp);
}
