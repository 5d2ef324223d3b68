#include "engine/core/render_data.h"

namespace engine {

void Material::SetColor(const std::string& property, glm::vec4 value) {
    if (property == "_Color") color = value;
    else if (property == "_EmissionColor") emissionColor = value;
    colors[property] = value;
}

glm::vec4 Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto it = colors.find(property);
    return it == colors.end() ? glm::vec4(0.0f) : it->second;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterials.assign(1, std::move(material));
}

Material& MeshRenderer::OwnMaterial(std::size_t index) {
    if (sharedMaterials.size() <= index) sharedMaterials.resize(index + 1);
    std::shared_ptr<Material>& slot = sharedMaterials[index];
    slot = std::make_shared<Material>(slot ? *slot : Material{});
    return *slot;
}

}  // namespace engine
