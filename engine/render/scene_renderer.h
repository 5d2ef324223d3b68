#pragma once
// SceneRenderSystem: draws the loaded scenes each frame. It turns the scene data (the highest active
// Camera that draws the screen, MeshRenderers, Lights, the sky of the active scene, falling
// particles, the scene's flash and the laid-out UI) into a FrameDesc for the Renderer. Meshes are looked up by
// path in its mesh library (which starts with the basic shapes) and uploaded once per path and size;
// textures go by name.
//
// Items that keep still are merged into a few meshes per material (StaticBatches): a busy level
// draws in a tenth of the draw calls. Moving bodies are drawn where they were at the last fixed step blended toward where they are now
// by the part of a step the frame has reached, so a 30 Hz physics step looks smooth at 60 fps. A
// mover that shifted by less than a few millimetres since it was last drawn (a resting body bobbing
// on its springs) is drawn where it was, so a scene at rest gives identical frames.
//
// While nothing in the scene moves (the game paused at time scale 0, or the application paused)
// the scene is drawn once and the picture kept: a frame is drawn again only when the UI changed or
// the render quality did (its resolution, say). A running scene whose frame comes out the same as the last one drawn (a menu
// with nothing animated) keeps its picture too. drewLastFrame() tells the presenter whether there
// is anything new to show.
//
// Cameras with a target texture (Camera::targetTexture) draw the same scene into it before the
// screen is drawn, while a visible UI image shows that texture (target_cameras.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/render/frame_desc.h"
#include "engine/render/image.h"
#include "engine/render/mesh_library.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batches.h"
#include "engine/render/target_cameras.h"

namespace engine::ui {
class UiSystem;
}

namespace engine::render {

class SceneRenderSystem : public EngineSystem {
public:
    SceneRenderSystem(Renderer& renderer, ui::UiSystem* ui);

    // Named textures materials and images refer to ("asphalt", "Shop/CharacterTextures/0/1", ...).
    // Offering a name again replaces what was there and lets its upload go: a picture no longer
    // shown, offered again as its maker, leaves memory until it is drawn again.
    void AddTexture(const std::string& name, const Image& image, const TextureDef& def = {});
    // The same, uploaded only when a drawn material or image first names it: of many pictures
    // offered (every skin of every car), those never drawn cost the driver nothing.
    void AddTexture(const std::string& name, std::shared_ptr<const Image> image,
                    const TextureDef& def = {});
    // The same, made by `make` when first named, on the drawing thread, and let go once uploaded:
    // a picture never drawn is never made. A maker from MakeInBackground (background_pictures.h)
    // hands over what its worker made, waiting for it only if it isn't ready yet.
    void AddTexture(const std::string& name, std::function<Image()> make,
                    const TextureDef& def = {});
    bool HasTexture(const std::string& name) const {
        return textures_.count(name) > 0 || unsent_.count(name) > 0;
    }
    // The meshes MeshRenderers name by path; register more before they are drawn.
    MeshLibrary& meshes() { return library_; }

    // Builds the frame of the current scene state (also used by screenshots and benchmarks), and
    // plans the views drawn into render targets before it.
    const FrameDesc& BuildFrame(Engine& engine);
    // The target views the last BuildFrame planned, drawn by Render before the frame.
    const std::vector<TargetView>& targetViews() const { return targetCameras_.views(); }
    void Render(Engine& engine) override;
    void FixedStep(Engine& engine, float dt) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;

    Renderer& renderer() { return renderer_; }
    // Whether the last Render drew a new picture (false: the one before still stands).
    bool drewLastFrame() const { return drewLastFrame_; }
    const FrameDesc& lastFrame() const { return frame_; }
    const StaticBatches& staticBatches() const { return batches_; }

private:
    // One uploaded mesh resource: a GPU mesh per submesh.
    struct DrawnMesh {
        std::shared_ptr<const MeshResource> resource;
        std::vector<MeshId> submeshes;
        glm::vec3 centre{0.0f};  // of every submesh's box, in the mesh's space
        float radius_m = 0.0f;
    };
    struct MeshKey {
        std::string path;
        glm::vec3 size;
    };
    struct MeshKeyView {
        std::string_view path;
        glm::vec3 size;
    };
    struct MeshKeyHash {
        using is_transparent = void;
        std::size_t operator()(const MeshKeyView& k) const;
        std::size_t operator()(const MeshKey& k) const { return (*this)(MeshKeyView{k.path, k.size}); }
    };
    struct MeshKeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return a.path == b.path && a.size == b.size; }
    };
    // Null when the renderer's path names no mesh (logged once by the library).
    const DrawnMesh* MeshFor(const std::string& path, glm::vec3 size);
    void ForgetMeshes();
    void AddItems(const MeshRenderer& renderer, const GameObject* motionRoot, float blend);
    // The simpler versions of `renderer` into detailMeshes_ and detailBelow_; which one to draw now
    // (0: its own mesh) for an item no batch draws.
    int PickDetail(const MeshRenderer& renderer, const DrawnMesh& drawn, const glm::mat4& world);
    // Destroys the upload of `name`, if any.
    void LetGoOfUpload(const std::string& name);
    // Uploads an offered texture the first time it is named.
    TextureId TextureFor(const std::string& name);
    // TextureFor, uploading an ImageFile of resources() named `sprite` the first time.
    TextureId SpriteTexture(Engine& engine, const std::string& sprite);
    // The material's params with its texture paths turned into this renderer's texture ids.
    DrawMaterial Resolve(const engine::Material& m);
    glm::mat4 DrawMatrix(const GameObject& object, const GameObject* motionRoot, float blend);
    void FindMovers(Engine& engine);
    // The pose to draw a mover's item at: the last one drawn unless `world` moved beyond a tolerance.
    // 3 mm is a quarter of a pixel at the chase camera's distance; as a rotation entry, 0.17 deg.
    static constexpr float kSettledTolerance = 0.003f;
    static constexpr float kSettledLightTolerance = 0.01f;
    glm::mat4 Settled(ObjectId id, const glm::mat4& world, float tolerance = kSettledTolerance);
    // The object or ancestor that moves in fixed steps, if any.
    const GameObject* MotionRoot(const GameObject& object) const;
    void AddUi(Engine& engine);

    Renderer& renderer_;
    ui::UiSystem* ui_;
    FrameDesc frame_;
    MeshLibrary library_;
    std::uint64_t libraryRevision_ = 0;  // of library_ when meshes_ was filled
    std::unordered_map<MeshKey, DrawnMesh, MeshKeyHash, MeshKeyEqual> meshes_;
    std::unordered_map<std::uint32_t, MeshData> meshData_;  // CPU copies of meshes_, for merging
    StaticBatches batches_;
    std::vector<CameraView> views_;  // this frame's cameras, for picking detail levels
    std::unordered_map<std::uint64_t, int> detailLevel_;  // by renderer: the level drawn last
    std::vector<const DrawnMesh*> detailMeshes_;
    std::vector<float> detailBelow_;
    std::vector<DetailMesh> offeredDetails_;
    std::vector<LocalLight> stillLights_;  // this frame's lights not on movers, for cutting wide items
    std::unordered_map<std::string, TextureId> textures_;
    struct UnsentTexture {
        std::function<Image()> make;
        std::shared_ptr<const Image> image;  // when offered made
        TextureDef def;
    };
    std::unordered_map<std::string, UnsentTexture> unsent_;  // offered, not drawn yet
    std::unordered_set<std::string> triedImageFiles_;  // sprites SpriteTexture looked up
    TargetCameras targetCameras_;
    std::unordered_set<std::uint64_t> uiTextures_;  // textures visible UI images drew this frame
    // Poses at the last two fixed steps, for objects that move in fixed steps.
    struct StepPoses {
        glm::mat4 previous;
        glm::mat4 current;
    };
    std::unordered_map<uint64_t, StepPoses> stepPoses_;
    std::vector<ObjectId> movers_;                // fixed-step movers at the last frame built
    std::vector<const GameObject*> moverObjects_;  // the same, sorted for lookups
    std::unordered_map<uint64_t, glm::mat4> drawnPoses_;  // movers' items as last drawn
    // The last picture drawn, for keeping it while the scene stands still or nothing changes.
    bool drewLastFrame_ = false;
    bool drawnAny_ = false;
    bool stillSceneDrawn_ = false;  // it was drawn while the scene stood still
    RenderQuality drawnQuality_;
    FrameDesc drawnFrame_;
    std::vector<TargetView> drawnTargets_;
};

}  // namespace engine::render
