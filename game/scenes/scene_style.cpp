/*
 * Builds the materials and mesh-drawing child objects that scenes are put together from. Paint
 * gives a textured material, Glow an unlit one, and AddMesh hangs either on a new child of the
 * given parent.
 */
#include "game/scenes/scene_style.h"

#include <glm/gtc/quaternion.hpp>

namespace game::style {

std::shared_ptr<engine::Material> Paint(glm::vec3 color, const std::string& texture, glm::vec2 tiling) {
    auto m = std::make_shared<engine::Material>();
    m->color = glm::vec4(color, 1.0f);
    m->mainTexture = texture;
    m->mainTextureTiling = tiling;
    return m;
}

std::shared_ptr<engine::Material> Glow(glm::vec3 color, float alpha) {
    auto m = std::make_shared<engine::Material>();
    m->color = glm::vec4(color, alpha);
    // Alpha doesn't dim the emission: a colour of (1, 0.5, 0) emits (0.8, 0.4, 0) at any alpha.
    m->emissionColor = glm::vec4(color * 0.8f, 1.0f);
    m->unlit = true;
    // Only an alpha below 1 asks for blending; the default of 1 stays opaque.
    m->transparent = alpha < 1.0f;
    return m;
}

engine::GameObject& AddMesh(engine::GameObject& parent, const std::string& name,
                            const std::string& mesh, glm::vec3 size, glm::vec3 localPosition,
                            std::shared_ptr<engine::Material> material, bool castShadows) {
    engine::GameObject& o = parent.CreateChild(name);
    o.transform().localPosition = localPosition;
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.size = size;
    r.SetSharedMaterial(std::move(material));
    r.castShadows = castShadows;
    return o;
}

glm::quat Yaw(float headingDeg) { return glm::angleAxis(glm::radians(headingDeg), glm::vec3(0, 1, 0)); }

}  // namespace game::style
