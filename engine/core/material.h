#pragma once
// How a surface looks. MaterialParams are its plain values, cheap to copy and compare; a Material
// adds the textures by resource path, a name and named colours. The renderer draws a Material's
// params as they are and resolves only its texture paths (engine/render/draw_material.h).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace engine {

struct MaterialParams {
    // Linear; multiplies the texture and vertex colours. An alpha below 1 blends.
    glm::vec4 color{1.0f};
    glm::vec2 mainTextureTiling{1.0f};  // the texture repeats across the mesh's uvs
    glm::vec2 mainTextureOffset{0.0f};  // added to uvs after tiling
    // Light the surface gives off itself (lamps, screens), not fogged away; rgb.
    glm::vec4 emissionColor{0.0f};
    bool emissionEnabled = true;  // the emission switch: off, the surface gives no light of its own
    float specular = 0.15f;       // highlight strength 0..1 (wet roads and paint want more)
    // How much of the sky the surface mirrors, 0..1, strongest at grazing angles (glass, clear coat).
    float reflection = 0.0f;
    // Light added along the surface's silhouette, where it turns away from the eye (rgb as on screen): keeps a
    // dark shape readable against a dark ground.
    glm::vec3 rimColor{0.0f};
    bool transparent = false;  // blended, drawn after opaque surfaces far to near, writes no depth
    bool unlit = false;        // colour as is: no lights, no fog (markers, guidance arrows)
    bool doubleSided = false;  // back faces drawn too (canopies seen from below, flat signs)

    bool blended() const { return transparent || color.a < 0.999f; }
    glm::vec3 emission() const {
        return emissionEnabled ? glm::vec3(emissionColor) : glm::vec3(0.0f);
    }
    bool operator==(const MaterialParams&) const = default;
};

// Renderers share it by reference (MeshRenderer::sharedMaterials): a change shows on all of them.
struct Material : MaterialParams {
    std::string name;
    std::string mainTexture;  // texture resource path; empty: plain colour
    std::string emissionMap;  // texture resource path multiplying emissionColor; empty: uniform
    std::map<std::string, glm::vec4> colors;  // named colour properties ("_EmissionColor")

    void SetColor(const std::string& property, glm::vec4 value);
    glm::vec4 GetColor(const std::string& property) const;
};

}  // namespace engine
