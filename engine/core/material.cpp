/*
 * Gives access to a material's colours by name, routing two names to the MaterialParams fields.
 */
#include "engine/core/material.h"

namespace engine {

void Material::SetColor(const std::string& property, glm::vec4 value) {
    if (property == "_Color")
        color = value;
    else if (property == "_EmissionColor")
        emissionColor = value;
    colors[property] = value;
}

glm::vec4 Material::GetColor(const std::string& property) const {
    // Read from the field, so a direct write to color shows too.
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto it = colors.find(property);
    return it == colors.end() ? glm::vec4(0.0f) : it->second;
}

}  // namespace engine
