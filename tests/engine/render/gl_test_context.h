#pragma once
// A hidden SDL window with a GL 3.3 core context for tests that draw. Tests skip (GTEST_SKIP)
// when no display can be opened; CI runs them under Xvfb.

#include <SDL.h>

namespace engine::render::testing {

class GlTestContext {
public:
    // An OpenGL ES 3.0 context when `es`, else desktop 3.3 core.
    explicit GlTestContext(bool es = false);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool IsReady() const { return context_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool video_ = false;
};

}  // namespace engine::render::testing
