/*
 * Manages a renderer's material slots, including replacing a shared material with a copy of its
 * own.
 */
#include "engine/core/render_data.h"

namespace engine {

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterials.assign(1, std::move(material));
}

Material& MeshRenderer::OwnMaterial(std::size_t index) {
    // Slots added on the way hold null: index 2 on an empty list makes three.
    if (sharedMaterials.size() <= index) sharedMaterials.resize(index + 1);
    std::shared_ptr<Material>& slot = sharedMaterials[index];
    slot = std::make_shared<Material>(slot ? *slot : Material{});
    return *slot;
}

}  // namespace engine
