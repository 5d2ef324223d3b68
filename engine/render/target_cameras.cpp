/*
 * Turns cameras that have a target texture into a depth-ordered list of views, in two steps.
 * Prepare rebuilds the candidates, reuses each render target while its size stays the same, and
 * publishes its id in the shared texture map under its path. Plan then keeps the candidates whose
 * target is shown, so it has to follow Prepare.
 */
#include "engine/render/target_cameras.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine::render {

void TargetCameras::Prepare(Engine& engine, const std::vector<engine::Camera*>& cameras,
                            Renderer& renderer, NamedTextures& textures) {
    candidates_.clear();
    for (engine::Camera* c : cameras) {
        if (c->targetTexture.empty() || !c->isActiveAndEnabled()) continue;
        const auto texture = engine.resources().Load<engine::RenderTexture>(c->targetTexture);
        if (!texture) {
            // insert reports true the first time only, so a path that stays missing is not logged
            // every frame.
            if (reported_.insert(c->targetTexture).second)
                log::Error("render", c->DebugName() + ".targetTexture: no RenderTexture at \"" +
                                         c->targetTexture + "\"; the camera draws nothing");
            continue;
        }
        if (!EnsureTarget(c->targetTexture, *texture, renderer, textures)) continue;
        candidates_.push_back({c->depth, {targets_[c->targetTexture].texture, ViewOf(*c)}});
    }
    // Stable, so cameras of equal depth keep the order they came in.
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.depth < b.depth; });
}

bool TargetCameras::EnsureTarget(const std::string& path, const engine::RenderTexture& texture,
                                 Renderer& renderer, NamedTextures& textures) {
    auto made = targets_.find(path);
    if (made != targets_.end()) {
        if (made->second.size_px == texture.size_px) return true;
        renderer.DestroyTexture(made->second.texture);  // resized: made again below
        textures.erase(path);
        targets_.erase(made);
    } else if (textures.count(path)) {
        // The path is in textures but not in targets_, so the id there isn't ours to replace.
        if (reported_.insert(path).second)
            log::Error("render", "\"" + path +
                                     "\" names both a texture and a RenderTexture; the "
                                     "camera drawing into it draws nothing");
        return false;
    }
    const TextureId id = renderer.CreateRenderTarget(texture.size_px);
    // After a failed resize the path is in neither map, so the next Prepare tries to create it
    // again.
    if (id.IsNull()) return false;  // the renderer logged why
    targets_[path] = {id, texture.size_px};
    textures[path] = id;
    return true;
}

void TargetCameras::Plan(const std::unordered_set<std::uint64_t>& shown) {
    views_.clear();
    for (const Candidate& c : candidates_)
        if (shown.count(c.view.target.Key())) views_.push_back(c.view);
}

}  // namespace engine::render
