#include "engine/platform/window_backends_internal.h"

namespace engine::platform {
namespace {

// Keeps the size and full-screen flag it is given so settings code behaves as with a window; an
// injected resize (tests) resizes it.
class HeadlessWindow final : public Window {
public:
    explicit HeadlessWindow(const WindowDef& def) : size_(def.size_px), fullscreen_(def.fullscreen) {}

    bool IsHeadless() const override { return true; }
    void SwapBuffers() override {}
    glm::ivec2 DrawableSize() const override { return size_; }
    glm::ivec2 DisplaySize() const override { return size_; }
    bool IsFullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    void SetTitle(std::string_view) override {}

protected:
    void PollSystemEvents(std::vector<Event>& out) override {
        for (const Event& e : out)
            if (const auto* resized = std::get_if<WindowResizedEvent>(&e)) size_ = resized->size_px;
    }

private:
    glm::ivec2 size_;
    bool fullscreen_;
};

}  // namespace

std::unique_ptr<Window> CreateHeadlessWindow(const WindowDef& def) {
    return std::make_unique<HeadlessWindow>(def);
}

}  // namespace engine::platform
