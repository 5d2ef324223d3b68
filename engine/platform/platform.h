#pragma once
// The platform service: the window, the renderer drawing into it, device facts and settings that
// belong to the device (render resolution, full screen, quality level), links and screenshots.
// One Platform per process; the app owns it and hands references to whoever needs them.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/events.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/quality.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace engine::platform {

struct PlatformDef {
    WindowDef window;
    int quality_level = 2;               // 0..3, see quality.h
    glm::ivec2 render_resolution{0, 0};  // {0, 0}: the window's size times the preset's scale
    LinkLauncher link_launcher = LaunchWithXdgOpen;
    // Where the renderer keeps its linked programs for the next run; empty: nowhere.
    std::filesystem::path program_cache_dir;
};

class Platform {
  public:
    explicit Platform(const PlatformDef& def = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool IsHeadless() const { return window_->IsHeadless(); }
    Window& GetWindow() { return *window_; }
    render::Renderer& GetRenderer() { return *renderer_; }

    // Appends this frame's events; keeps the render resolution following window resizes.
    void PollEvents(std::vector<Event>& out);
    // Shows the last rendered frame in the window. The first one is logged ("first frame
    // presented", with the process's peak resident memory so far): the moment the player sees
    // the game, which start-up time and memory are measured at.
    void Present();
    // Shows it only when it is new (`drawn`) or the window lost its picture (exposed, resized):
    // a kept picture costs no copy while the game stands still.
    void PresentIfNeeded(bool drawn);
    // Whether the display paces the frames (vsync took effect); otherwise the loop caps them.
    bool DisplayPacesFrames() const { return window_->VsyncActive(); }

    // Device facts.
    int SystemMemoryMb() const;
    glm::ivec2 DisplaySize() const { return window_->DisplaySize(); }
    glm::ivec2 WindowSize() const { return window_->DrawableSize(); }

    // Device settings.
    glm::ivec2 RenderResolution() const { return renderer_->Quality().resolution; }
    // A size chosen for the window as it is now; it keeps that share of the window through resizes
    // (and quality changes). {0, 0} goes back to the quality level's share.
    void SetRenderResolution(glm::ivec2 size_px);
    bool IsFullscreen() const { return window_->IsFullscreen(); }
    void SetFullscreen(bool fullscreen) { window_->SetFullscreen(fullscreen); }
    int QualityLevel() const { return quality_level_; }
    const QualityPreset& Quality() const { return preset_; }
    void SetQualityLevel(int level);

    bool OpenLink(std::string_view url) {
        return platform::OpenLink(url, link_launcher_, fileLinks_ ? &*fileLinks_ : nullptr);
    }
    // The folder whose files "file:" links may open (none until set: every file refused).
    void SetFileLinkScope(FileLinkScope scope) { fileLinks_ = std::move(scope); }
    // Writes the last rendered frame as a PNG; false (logged) when headless or on write errors.
    bool SaveScreenshot(const std::filesystem::path& path);

  private:
    void ApplyRenderQuality();

    std::unique_ptr<Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    int quality_level_ = 2;
    QualityPreset preset_;
    glm::ivec2 fixed_resolution_{0, 0};
    glm::ivec2 fixed_for_window_{0, 0};  // the window's drawable size when it was chosen
    LinkLauncher link_launcher_;
    std::optional<FileLinkScope> fileLinks_;
    bool picture_lost_ = true;  // nothing shown yet, or the window lost what was
    bool presented_ = false;    // a frame has reached the window
};

}  // namespace engine::platform
