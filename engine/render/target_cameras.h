#pragma once
// TargetCameras: the cameras that draw into render textures (Camera::targetTexture), for
// SceneRenderSystem. Each frame it gives every such active camera's texture a renderer target of
// the RenderTexture's size, named by its path like any texture, and, once the UI has been laid
// out, keeps the views whose texture a visible UI image shows. A camera whose picture nobody sees
// costs nothing.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/core/render_texture.h"
#include "engine/render/camera_view.h"
#include "engine/render/renderer.h"

namespace engine::render {

struct TargetView {
    TextureId target;
    CameraView camera;

    bool operator==(const TargetView&) const = default;
};

class TargetCameras {
  public:
    using NamedTextures = std::unordered_map<std::string, TextureId>;

    // Picks the active targeted ones of the scene's `cameras` and makes or resizes their targets
    // in `textures`.
    void Prepare(Engine& engine, const std::vector<engine::Camera*>& cameras, Renderer& renderer,
                 NamedTextures& textures);
    // Keeps, in order of camera depth, the views of the targets in `shown` (the textures the
    // frame's visible UI images draw).
    void Plan(const std::unordered_set<std::uint64_t>& shown);
    // The views to draw before the screen, after Plan.
    const std::vector<TargetView>& views() const { return views_; }

  private:
    struct Target {
        TextureId texture;
        glm::ivec2 size_px{0};
    };
    struct Candidate {
        int depth;
        TargetView view;
    };
    bool EnsureTarget(const std::string& path, const engine::RenderTexture& texture,
                      Renderer& renderer, NamedTextures& textures);

    std::unordered_map<std::string, Target> targets_;  // by RenderTexture path
    std::unordered_set<std::string> reported_;         // paths already logged as missing
    std::vector<Candidate> candidates_;
    std::vector<TargetView> views_;
};

}  // namespace engine::render
