#include <string>

#include "engine/log/log.h"
#include "engine/render/gl_shadow_map_internal.h"

namespace engine::render {

bool GlShadowMap::Ensure(int size_px) {
    if (size_px == size_ && fbo_ != 0) {
        return true;
    }
    Release();
    size_ = size_px;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // 16 bits: the sun's depth range is about a hundred metres, so a step is under 2 mm, far finer
    // than the texel-wide offset against acne; 24-bit depth is stored in 32 bits, twice the memory
    // (two maps of 1280^2 took 13 MB) and twice the bytes each lookup reads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_px, size_px, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Past the edges the shader fades shadows out, so clamping is enough (ES has no border colour).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        log::Error("render", "sun depth map " + std::to_string(size_px) + "x" +
                                 std::to_string(size_px) +
                                 " is incomplete; drawing without shadows");
        Release();
    }
    return ok;
}

void GlShadowMap::BeginDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    // Cleared to the default depth of 1, which nothing changes: glClearDepth is desktop GL only
    // (GL ES has glClearDepthf, desktop GL only from 4.1), and on GL ES the call aborted the game.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::BeginDrawingOver(const GlShadowMap& source) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glDepthMask(GL_TRUE);
    // Same size and format: the driver copies the texels as they are.
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

void GlShadowMap::Release() {
    if (fbo_ != 0) {
        glDeleteFramebuffers(1, &fbo_);
    }
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
    fbo_ = 0;
    texture_ = 0;
    size_ = 0;
}

}  // namespace engine::render
