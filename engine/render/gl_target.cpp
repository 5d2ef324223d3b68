/*
 * Builds an off-screen RGBA8 colour picture, multisampled or not, that ends up in a texture or a
 * renderbuffer. Ensure sets up the framebuffers and must succeed before the rest is of use;
 * EnsureDepth then adds a depth and stencil buffer on request. Drawing goes to the draw
 * framebuffer, and with samples the finished picture reaches the second framebuffer only through
 * Resolve. Release drops everything, the depth buffer included, so a rebuild by Ensure calls for
 * EnsureDepth again.
 */
#include "engine/render/gl_target_internal.h"

#include <string>

#include "engine/log/log.h"

namespace engine::render {

bool GlTarget::Ensure(glm::ivec2 size, int samples, bool texture) {
    // The texture handle doubles as a record of the kind of picture last built, so asking for the
    // other kind rebuilds too.
    if (size == size_ && samples == samples_ && (texture_ != 0) == texture && draw_fbo_ != 0) {
        return true;
    }
    Release();
    size_ = size;
    samples_ = samples;
    glGenFramebuffers(1, &draw_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colour_rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_rb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_rb_);
    } else {
        AttachPicture(draw_fbo_, texture);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0) {
        // Multisampled storage takes the drawing; this second, single-sample framebuffer holds the
        // picture or texture that Resolve fills. AttachPicture leaves it bound, so the check below
        // tests this one.
        glGenFramebuffers(1, &resolved_fbo_);
        AttachPicture(resolved_fbo_, texture);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        log::Error("render", "off-screen target " + std::to_string(size.x) + "x" + std::to_string(size.y) + " with " +
                                 std::to_string(samples) + " samples is incomplete");
        Release();
    }
    return ok;
}

bool GlTarget::EnsureDepth() {
    // An existing depth buffer is kept; without a colour target there is nothing to attach to, and
    // the answer is false.
    if (draw_fbo_ == 0 || depth_rb_ != 0) {
        return draw_fbo_ != 0;
    }
    glGenRenderbuffers(1, &depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
    // The sample count must match the colour attachment's or the framebuffer is incomplete; 0
    // gives plain single-sample storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        log::Error("render", "the depth buffer of the off-screen target " + std::to_string(size_.x) + "x" +
                                 std::to_string(size_.y) + " is refused; the scene is drawn without one");
    }
    return ok;
}

void GlTarget::AttachPicture(GLuint fbo, bool texture) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (!texture) {
        // Without samples the picture belongs to the draw framebuffer; with them colour_rb_
        // already holds the multisampled storage, so the resolved one gets its own.
        GLuint& rb = fbo == draw_fbo_ ? colour_rb_ : resolved_rb_;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
        return;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and the default minifying filter expects mipmaps, which would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
}

void GlTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
    glViewport(0, 0, size_.x, size_.y);
}

void GlTarget::Resolve() const {
    // Without samples the drawing went straight into the final picture.
    if (samples_ == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_fbo_);
    // A multisample resolve needs equal source and destination sizes.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTarget::Release() {
    // GL ignores the name 0 when deleting, so a half-built target can be released too.
    glDeleteFramebuffers(1, &draw_fbo_);
    glDeleteFramebuffers(1, &resolved_fbo_);
    glDeleteRenderbuffers(1, &colour_rb_);
    glDeleteRenderbuffers(1, &depth_rb_);
    glDeleteRenderbuffers(1, &resolved_rb_);
    glDeleteTextures(1, &texture_);
    draw_fbo_ = colour_rb_ = depth_rb_ = resolved_fbo_ = resolved_rb_ = texture_ = 0;
    size_ = {0, 0};
}

}  // namespace engine::render
