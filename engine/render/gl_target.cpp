#include "engine/render/gl_target_internal.h"

#include <string>

#include "engine/log/log.h"

namespace engine::render {

bool GlTarget::Ensure(glm::ivec2 size, int samples) {
    if (size == size_ && samples == samples_ && draw_fbo_ != 0) {
        return true;
    }
    Release();
    size_ = size;
    samples_ = samples;
    glGenFramebuffers(1, &draw_fbo_);
    glGenRenderbuffers(1, &colour_rb_);
    glGenRenderbuffers(1, &depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_rb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_rb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0) {
        glGenFramebuffers(1, &resolved_fbo_);
        glGenRenderbuffers(1, &resolved_rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolved_rb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_rb_);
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

void GlTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
    glViewport(0, 0, size_.x, size_.y);
}

void GlTarget::Resolve() const {
    if (samples_ == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_fbo_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTarget::Release() {
    glDeleteFramebuffers(1, &draw_fbo_);
    glDeleteFramebuffers(1, &resolved_fbo_);
    glDeleteRenderbuffers(1, &colour_rb_);
    glDeleteRenderbuffers(1, &depth_rb_);
    glDeleteRenderbuffers(1, &resolved_rb_);
    draw_fbo_ = colour_rb_ = depth_rb_ = resolved_fbo_ = resolved_rb_ = 0;
    size_ = {0, 0};
}

}  // namespace engine::render
