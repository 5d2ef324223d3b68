#pragma once
// The sun's depth map: a square depth texture with its own framebuffer and no colour. Read with
// depth comparison and linear filtering, so one lookup already blends the four texels round a
// point (the driver's 2x2 percentage-closer filter).

#include <epoxy/gl.h>

namespace engine::render {

class GlShadowMap {
  public:
    GlShadowMap() = default;
    ~GlShadowMap() { Release(); }
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // (Re)creates the map when its side changed; false when the driver refuses.
    bool Ensure(int size_px);
    // Binds the framebuffer and viewport and clears the depth to "nothing in the way".
    void BeginDrawing() const;
    // Binds the framebuffer and viewport, its depth as `source` left it (a map of the same size):
    // what is drawn next lands on top of what the source holds.
    void BeginDrawingOver(const GlShadowMap& source) const;
    GLuint DepthTexture() const { return texture_; }
    int Size() const { return size_; }

  private:
    void Release();

    int size_ = 0;
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
};

}  // namespace engine::render
