#pragma once
// PlatformSystem: the platform as the engine sees it. Each frame it polls the window's events into
// the input state, turns quit and application events into the engine's notifications (pause and
// background flush the preference store), keeps the UI's screen size in step with the window, and
// answers as the engine's Device (render resolution, full screen, quality, memory, links).
// PresentSystem, added after the scene renderer, shows the drawn frame.

#include <vector>

#include "engine/core/device.h"
#include "engine/input/input_state.h"
#include "engine/platform/application_pause.h"
#include "engine/platform/events.h"
#include "engine/platform/platform.h"
#include "engine/render/scene_renderer.h"

namespace engine::ui {
class UiSystem;
}

namespace engine::platform {

class PlatformSystem : public Device {
public:
    PlatformSystem(Platform& platform, input::InputState& input, ui::UiSystem* ui);

    // The UI whose screen size follows the window (it may be added after this system).
    void SetUiSystem(ui::UiSystem* ui);
    // While set, the window's focus changes neither pause the application nor let go of held
    // input: for a replay, whose input comes from a track and not from the desk the window sits
    // on (other windows opening on the same display take the focus).
    void SetFocusIgnored(bool ignored) { focusIgnored_ = ignored; }

    void BeginFrame(Engine& engine) override;
    const std::vector<Event>& frameEvents() const { return events_; }

    Resolution currentResolution() const override;
    void SetResolution(int width, int height, bool fullScreen) override;
    Resolution screenSize() const override;
    float qualityRenderScale() const override { return platform_.Quality().render_scale; }
    // The window's mode is the player's: the game's requests are recorded and change nothing.
    bool fullScreen() const override { return platform_.IsFullscreen(); }
    bool windowFullScreen() const override { return platform_.IsFullscreen(); }
    void SetWindowFullScreen(bool on) override { platform_.SetFullscreen(on); }
    int qualityLevel() const override { return platform_.QualityLevel(); }
    void SetQualityLevel(int level) override;
    bool OpenUrl(const std::string& url) override;

    Platform& platform() { return platform_; }

private:
    void Feed(Engine& engine, const Event& event);

    Platform& platform_;
    input::InputState& input_;
    ui::UiSystem* ui_;
    std::vector<Event> events_;
    ApplicationPause pause_;
    bool focusIgnored_ = false;
};

// Shows each new picture; with `scene` given, a frame the scene renderer kept (a still scene)
// isn't copied to the window again unless the window lost it.
class PresentSystem : public EngineSystem {
public:
    explicit PresentSystem(Platform& platform, const render::SceneRenderSystem* scene = nullptr)
        : platform_(platform), scene_(scene) {}
    void Render(Engine&) override { platform_.PresentIfNeeded(!scene_ || scene_->drewLastFrame()); }

private:
    Platform& platform_;
    const render::SceneRenderSystem* scene_;
};

}  // namespace engine::platform
