#pragma once
// What the renderer reads from a scene, as plain data: cameras, mesh renderers with their materials
// (material.h), lights and the scene's render settings (sky, fog, ambient). The core only stores it;
// engine/render draws it.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/material.h"

namespace engine {

// What a camera's lens takes in. The scene's Camera has one; the renderer draws from a CameraView
// (engine/render/camera_view.h) holding a copy beside the camera's pose.
struct CameraLens {
    float fieldOfView_deg = 60.0f;  // vertical, when perspective
    // Perspective on a narrow (portrait) screen: the vertical angle widens as far as it takes to
    // keep at least this much across, so the sides of the view don't close in. 0: none.
    float minHorizontalFieldOfView_deg = 0.0f;
    float nearClip = 0.1f;          // metres
    float farClip = 600.0f;         // metres
    bool orthographic = false;
    float orthographicSize = 20.0f;  // half the view height in metres

    bool operator==(const CameraLens&) const = default;
};

class Camera : public Component, public CameraLens {
public:
    int depth = 0;  // the highest active camera draws the frame
    // Path of a RenderTexture in resources() (render_texture.h) to draw into instead of the
    // screen. Such a camera draws before the screen's, and only while a visible UI image shows its
    // texture; several draw in order of depth. Empty: the screen.
    std::string targetTexture;

    const CameraLens& lens() const { return *this; }
};

// A sky drawn behind everything: a vertical gradient with an optional sun disc, stars, clouds and
// a moon.
struct SkyMaterial {
    std::string name;
    glm::vec3 top{0.35f, 0.55f, 0.85f};
    glm::vec3 horizon{0.75f, 0.85f, 0.95f};
    glm::vec3 bottom{0.45f, 0.45f, 0.45f};
    glm::vec3 sunDirection{0.3f, 0.8f, 0.4f};  // toward the sun
    glm::vec3 sunColor{1.0f, 0.95f, 0.85f};
    float sunIntensity = 1.0f;
    glm::vec3 ambient{0.35f};
    bool stars = false;
    float clouds = 0.0f;  // 0..1 share of the sky they cover
    glm::vec3 cloudColor{1.0f};
    glm::vec3 moonDirection{0.0f};  // toward the moon; zero: no moon
    float fogDensity = 0.0f;  // per metre; 0.02 is a light haze
    glm::vec3 fogColor{0.6f};
};

// Draws the mesh resource at `mesh` (a path such as "Meshes/Box" or "Props/Crate", looked up in
// the renderer's mesh library) with one material per submesh.
// A simpler version of a MeshRenderer's mesh (a path built for the same size, with the same
// submeshes; it may leave the last ones out), drawn while the mesh spans less than
// `belowScreenShare` of the view's height.
struct DetailLevel {
    std::string mesh;
    float belowScreenShare = 0.1f;
};

class MeshRenderer : public Component {
public:
    std::string mesh = "Meshes/Box";
    // Metres; a procedural mesh is built for this size (a box's extents, a cylinder's diameter x
    // height x diameter); a mesh loaded from a file is drawn as authored and ignores it.
    glm::vec3 size{1.0f};
    // By submesh, shared by reference: a change to one shows on every renderer that uses it. An
    // empty or missing entry draws its submesh with the mesh's own material (plain white for
    // procedural meshes).
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = false;
    // With castShadows: a mesh path (built for the same size) drawn into the sun's depth map in
    // this mesh's place, never seen; empty: the mesh casts itself. A few plain triangles can
    // throw the shadow of a detailed mesh, and every cast triangle costs the shadow pass what a
    // drawn one costs the main pass.
    std::string casterMesh;
    // Simpler versions drawn in the mesh's place as it looks smaller, finest first (see
    // engine/render/detail_levels.h). The shadow is cast by the level drawn, or by casterMesh.
    std::vector<DetailLevel> detailLevels;

    // The first submesh's material; setting it makes it the one material of every submesh.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Gives this renderer its own copy of submesh `index`'s material (a default one if it has none)
    // and returns it, so changing it leaves the other renderers that shared it as they were. Each
    // call copies again: call it once and keep the reference.
    Material& OwnMaterial(std::size_t index = 0);
};

enum class LightKind { Point, Spot };

class Light : public Component {
public:
    LightKind kind = LightKind::Point;
    glm::vec3 color{1.0f, 0.95f, 0.8f};
    float intensity = 1.0f;
    float range = 12.0f;           // metres
    float spotAngle_deg = 50.0f;   // spot lights shine along the object's forward
};

// Marks an object moved in fixed steps (a body): it and its children are drawn blended between
// their last two fixed-step poses.
class FixedStepMotion : public Component {};

// How particles falling around the camera look: streaks drawn along their fall, or round dots.
struct ParticleFall {
    enum class Shape { Streaks, Dots };
    Shape shape = Shape::Streaks;
    int count = 0;                 // before the quality preset's density; a few thousand is plenty
    float fallSpeed_mps = 11.0f;   // each particle falls at 0.85..1.15 times this
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.4f};
    float size_m = 0.012f;         // streak width or dot diameter
    float sizeSpread_m = 0.0f;     // each particle is up to this much larger

    bool operator==(const ParticleFall&) const = default;
};

// Particles falling around the camera while this component's object is active.
class FallingParticles : public Component {
public:
    ParticleFall fall;
};

// Per-scene render settings: the sky, a flash of light over the whole scene, shadows.
struct RenderSettings {
    std::shared_ptr<SkyMaterial> skybox = std::make_shared<SkyMaterial>();
    float flash = 0.0f;           // 0..1, brightens ambient light and sky for as long as it is set
    float shadowStrength = 0.85f;  // 0..1: the share of sunlight a shadow takes away
};

}  // namespace engine
