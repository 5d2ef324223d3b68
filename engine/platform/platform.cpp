/*
 * Joins the window and the renderer, and keeps the render settings in step with the window's size
 * and the quality level. Construction, a resize seen while polling and both setters end in
 * ApplyRenderQuality, which works the settings out again from the stored level, the fixed size and
 * the window as it is. Polling and presenting are linked by picture_lost_: a resize or an exposure
 * sets it, and a present clears it.
 */
#include "engine/platform/platform.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine::platform {

namespace {

// `size`, chosen for a window of `chosenFor`, scaled to the window as it is now.
glm::ivec2 ShareOf(glm::ivec2 size, glm::ivec2 chosenFor, glm::ivec2 window) {
    // An unchanged window gives the size back exactly; a reference side of zero or less has no
    // ratio to scale by.
    if (chosenFor == window || chosenFor.x <= 0 || chosenFor.y <= 0) return size;
    auto scale = [](int v, int from, int to) {
        // A width of 1280 chosen for a 1920 window becomes 1707 in a 2560 one (1706.67 rounded).
        // The floor of 1 keeps a tiny window from giving an empty size.
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(v) * to / from)));
    };
    return {scale(size.x, chosenFor.x, window.x), scale(size.y, chosenFor.y, window.y)};
}

}  // namespace

// Members initialise in the order the class declares them: the window must exist before its size
// is read for fixed_for_window_, and the level before its preset is looked up.
Platform::Platform(const PlatformDef& def)
    : window_(Window::Create(def.window)),
      quality_level_(std::clamp(def.quality_level, kMinQuality, kMaxQuality)),
      preset_(QualityPresetFor(quality_level_)),
      fixed_resolution_(def.render_resolution),
      fixed_for_window_(window_->DrawableSize()),
      link_launcher_(def.link_launcher) {
    render::RendererDef renderer_def;
    renderer_def.backend =
        window_->IsHeadless() ? render::RenderBackend::Null : render::RenderBackend::OpenGl;
    renderer_def.program_cache_dir = def.program_cache_dir;
    renderer_ = render::Renderer::Create(renderer_def);
    ApplyRenderQuality();
}

Platform::~Platform() {
    renderer_.reset();  // GL objects go before the context the window owns
    window_.reset();
}

void Platform::PollEvents(std::vector<Event>& out) {
    // The caller's vector may already hold events; only those this poll appends are looked at.
    const std::size_t first = out.size();
    window_->PollEvents(out);
    bool resized = false;
    for (std::size_t i = first; i < out.size(); ++i) {
        resized = resized || std::holds_alternative<WindowResizedEvent>(out[i]);
        picture_lost_ =
            picture_lost_ || resized || std::holds_alternative<WindowExposedEvent>(out[i]);
    }
    // Applied once after the loop, however many resizes one poll brought.
    if (resized) ApplyRenderQuality();
}

void Platform::Present() {
    renderer_->PresentTo(window_->DrawableSize());
    window_->SwapBuffers();
    picture_lost_ = false;
    if (!presented_ && !window_->IsHeadless()) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        log::Info("platform", "first frame presented (peak resident " +
                                  std::to_string(usage.ru_maxrss) + " KB)");
    }
    presented_ = true;
}

void Platform::PresentIfNeeded(bool drawn) {
    if (drawn || picture_lost_) Present();
}

int Platform::SystemMemoryMb() const {
    return SDL_GetSystemRAM();
}

void Platform::SetRenderResolution(glm::ivec2 size_px) {
    fixed_resolution_ = size_px;
    fixed_for_window_ = window_->DrawableSize();
    ApplyRenderQuality();
}

void Platform::SetQualityLevel(int level) {
    quality_level_ = std::clamp(level, kMinQuality, kMaxQuality);
    preset_ = QualityPresetFor(quality_level_);
    ApplyRenderQuality();
}

bool Platform::SaveScreenshot(const std::filesystem::path& path) {
    const render::Image frame = renderer_->ReadFrame();
    if (frame.IsEmpty()) {
        log::Warn("platform", path.string() + ": no screenshot, nothing is drawn when headless");
        return false;
    }
    return render::WritePng(path, frame);
}

void Platform::ApplyRenderQuality() {
    // Starting from the renderer's present settings keeps the values of fields not set here.
    render::RenderQuality quality = renderer_->Quality();
    const glm::ivec2 window = window_->DrawableSize();
    // A fixed size is scaled from the pair first chosen, not from the last result, so rounding
    // doesn't build up over many resizes. Without one, level 1 in a 1920x1080 window gives
    // 1440x810.
    quality.resolution = fixed_resolution_ != glm::ivec2(0)
                              ? ShareOf(fixed_resolution_, fixed_for_window_, window)
                              : ScaledResolution(window, preset_.render_scale);
    quality.shadows = preset_.shadows;
    quality.particle_density = preset_.effects_density;
    quality.msaa_samples = preset_.msaa_samples;
    renderer_->Apply(quality);
}

}  // namespace engine::platform
