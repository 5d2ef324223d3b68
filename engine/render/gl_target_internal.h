#pragma once
// The off-screen target frames are drawn into: colour + depth/stencil renderbuffers, optionally
// multisampled with a single-sample copy that is read back and shown. A render target keeps that
// single-sample picture in a texture instead, so that the UI and materials can draw it. The depth
// buffer comes with the first frame that draws a scene: screens of UI alone (the menus) never
// need it.

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace engine::render {

class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget() { Release(); }
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // (Re)creates the buffers when size or sample count changed; false when the driver refuses.
    // `texture`: the finished picture is ColourTexture() (linear filtered, clamped at the edges).
    bool Ensure(glm::ivec2 size, int samples, bool texture = false);
    // Adds the depth/stencil buffer if it isn't there yet; false when the driver refuses it.
    bool EnsureDepth();
    void BindForDrawing() const;
    // Resolves multisampling into the single-sample copy (no-op without MSAA).
    void Resolve() const;
    // Framebuffer holding the finished single-sample picture.
    GLuint ResolvedFramebuffer() const { return samples_ > 0 ? resolved_fbo_ : draw_fbo_; }
    glm::ivec2 Size() const { return size_; }
    GLuint ColourTexture() const { return texture_; }

private:
    void Release();
    // The single-sample picture's colour buffer: a texture or a renderbuffer, bound to `fbo`.
    void AttachPicture(GLuint fbo, bool texture);

    glm::ivec2 size_{0};
    int samples_ = 0;
    GLuint draw_fbo_ = 0;
    GLuint colour_rb_ = 0;
    GLuint depth_rb_ = 0;
    GLuint resolved_fbo_ = 0;
    GLuint resolved_rb_ = 0;
    GLuint texture_ = 0;
};

}  // namespace engine::render
