#pragma once
// GameSession: the engine wired to this machine — the platform (a window, or none when headless),
// input, virtual controls, physics, the vehicle package, UI, sound, links, drawing — with the
// game's scenes in the build list, in the order the frame needs them.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "game/scenes/game_content.h"
#include "game/scenes/scene_assets.h"
#include "game/scenes/startup_scenes.h"
#include "packages/ads/ad_settings.h"
#include "packages/services/services_settings.h"

namespace engine::ui {
class UiSystem;
}
namespace pkg::ads {
class AdvertPresenter;
}
namespace engine::render {
class SceneRenderSystem;
}

struct SessionDef {
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;  // "file:docs/..." links open files of its docs folder
    std::string
        applicationVersion;  // the version the store is kept at (game/progress/running_version.h)
    bool headless = false;
    bool fullScreen = false;  // desktop windows stay windowed unless asked
    glm::ivec2 windowSize_px{1280, 720};
    bool hiddenWindow =
        false;  // a real GL window nobody sees (screenshots under a virtual display)
    // Consent, remote settings and analytics set up from these; null: none.
    const pkg::services::ServicesSettings* services = nullptr;
    // The simulated advert services' settings; none: a run without adverts.
    std::optional<pkg::ads::AdSettings> ads;
    // Whose pictures are made ahead, while the window opens (game/scenes/scene_assets.h).
    game::FirstScreens firstScreens = game::FirstScreens::Menu;
};

class GameSession {
  public:
    // `prefs`: the store the caller opened; null opens the one in def.dataDir. Opens the window
    // (on a desktop the longest step of a start), so the content may be read meanwhile.
    explicit GameSession(const SessionDef& def,
                         std::unique_ptr<engine::PrefsStore> prefs = nullptr);
    ~GameSession();

    // Puts the game's scenes in the build list; `content` outlives the session.
    void AddScenes(const game::GameContent& content, const game::StartupSceneOptions& startup);

    engine::Engine& engine() { return *engine_; }
    engine::platform::Platform& platform() { return *platform_; }
    engine::input::InputState& input() { return input_; }
    engine::ui::UiSystem& ui() { return *ui_; }
    bool headless() const { return platform_->IsHeadless(); }
    // True while a full-screen advert is up (the scene under it stands still).
    bool AdvertShowing() const;

  private:
    std::unique_ptr<engine::platform::Platform> platform_;
    engine::input::InputState input_;
    std::unique_ptr<engine::Engine> engine_;
    engine::ui::UiSystem* ui_ = nullptr;
    engine::render::SceneRenderSystem* renderer_ = nullptr;
    const pkg::ads::AdvertPresenter* adverts_ = nullptr;
};
