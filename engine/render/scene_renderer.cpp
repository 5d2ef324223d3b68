#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/basic_meshes.h"
#include "engine/render/detail_levels.h"

namespace engine::render {
namespace {

glm::mat4 WorldMatrix(const GameObject& o) { return o.transform().localToWorld(); }

// Boxes whose two longer sides reach this (metres) hide enough to be worth testing against.
constexpr float kMinOccluderSide_m = 2.0f;

// A drawn opaque box as an occluder; false when it is too small or its matrix shears it.
bool AsOccluder(const MeshRenderer& renderer, const DrawMaterial& material, const glm::mat4& world, Occluder& out) {
    if (renderer.mesh != kBoxMesh || material.blended()) return false;
    glm::vec3 half;
    for (int i = 0; i < 3; ++i) {
        const float scale = glm::length(glm::vec3(world[i]));
        if (scale <= 0.0f) return false;
        out.axes[i] = glm::vec3(world[i]) / scale;
        half[i] = renderer.size[i] * 0.5f * scale;
    }
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(out.axes[i], out.axes[(i + 1) % 3])) > 1e-3f) return false;
    const float sides[3] = {half.x, half.y, half.z};
    const float middle = std::max(std::min(sides[0], sides[1]), std::min(std::max(sides[0], sides[1]), sides[2]));
    if (2.0f * middle < kMinOccluderSide_m) return false;
    out.centre = glm::vec3(world[3]);
    out.half_extents = half;
    return true;
}

// Static batches take one key per item: a renderer's key with its submesh index in the low bits.
constexpr int kSubmeshKeyBits = 6;
constexpr std::size_t kBatchedSubmeshes = std::size_t{1} << kSubmeshKeyBits;
// The submeshes of a renderer's caster take the upper half of its keys.
constexpr std::size_t kCasterSubmeshKey = kBatchedSubmeshes / 2;

const engine::Material kPlainMaterial{};

}  // namespace

SceneRenderSystem::SceneRenderSystem(Renderer& renderer, ui::UiSystem* ui)
    : renderer_(renderer), ui_(ui), batches_(renderer, [this](MeshId id) -> const MeshData* {
          auto it = meshData_.find(id.index);
          return it == meshData_.end() ? nullptr : &it->second;
      }) {
    RegisterBasicMeshes(library_);
}

std::size_t SceneRenderSystem::MeshKeyHash::operator()(const MeshKeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.path);
    for (int i = 0; i < 3; ++i) h = h * 1000003u ^ std::hash<float>{}(k.size[i]);
    return h;
}

void SceneRenderSystem::OnSceneUnloading(Engine&, Scene&) {
    batches_.Clear();
    drawnPoses_.clear();
    detailLevel_.clear();
}

glm::mat4 SceneRenderSystem::Settled(ObjectId id, const glm::mat4& world, float tolerance) {
    auto [it, fresh] = drawnPoses_.try_emplace(id.Key(), world);
    if (fresh) return world;
    float largest = 0.0f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) largest = std::max(largest, std::fabs(world[c][r] - it->second[c][r]));
    if (largest > tolerance) it->second = world;
    return it->second;
}

void SceneRenderSystem::LetGoOfUpload(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        renderer_.DestroyTexture(it->second);
        textures_.erase(it);
    }
}

void SceneRenderSystem::AddTexture(const std::string& name, const Image& image, const TextureDef& def) {
    unsent_.erase(name);
    LetGoOfUpload(name);
    textures_[name] = renderer_.UploadTexture(image, def);
}

void SceneRenderSystem::AddTexture(const std::string& name, std::shared_ptr<const Image> image,
                                   const TextureDef& def) {
    if (!image) return;
    LetGoOfUpload(name);
    unsent_[name] = {{}, std::move(image), def};
}

void SceneRenderSystem::AddTexture(const std::string& name, std::function<Image()> make,
                                   const TextureDef& def) {
    if (!make) return;
    LetGoOfUpload(name);
    unsent_[name] = {std::move(make), nullptr, def};
}

TextureId SceneRenderSystem::TextureFor(const std::string& name) {
    if (name.empty()) return {};
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    auto offered = unsent_.find(name);
    if (offered == unsent_.end()) return {};
    UnsentTexture& unsent = offered->second;
    const TextureId id = unsent.image ? renderer_.UploadTexture(*unsent.image, unsent.def)
                                      : renderer_.UploadTexture(unsent.make(), unsent.def);
    unsent_.erase(offered);
    textures_[name] = id;
    return id;
}

const SceneRenderSystem::DrawnMesh* SceneRenderSystem::MeshFor(const std::string& path, glm::vec3 size) {
    if (library_.revision() != libraryRevision_) ForgetMeshes();
    auto it = meshes_.find(MeshKeyView{path, size});
    if (it != meshes_.end()) return it->second.resource ? &it->second : nullptr;
    DrawnMesh drawn;
    drawn.resource = library_.Find(path, size);
    if (drawn.resource) {
        for (const auto& [name, image] : drawn.resource->textures)
            if (!HasTexture(name)) AddTexture(name, image);
        Bounds box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
        for (const Submesh& sub : drawn.resource->submeshes) {
            if (!sub.data.positions.empty()) {
                const Bounds b = ComputeBounds(sub.data);
                box = {glm::min(box.min, b.min), glm::max(box.max, b.max)};
            }
            const MeshId id = renderer_.UploadMesh(sub.data);
            drawn.submeshes.push_back(id);
            if (!id.IsNull()) meshData_.emplace(id.index, sub.data);
        }
        if (box.min.x <= box.max.x) {
            drawn.centre = box.Centre();
            drawn.radius_m = 0.5f * glm::length(box.Size());
        }
    }
    // A miss is kept too, so a missing path is looked up (and logged) once.
    const DrawnMesh& kept = meshes_.emplace(MeshKey{path, size}, std::move(drawn)).first->second;
    return kept.resource ? &kept : nullptr;
}

// The library changed (a path registered again): every mesh is built and uploaded anew.
void SceneRenderSystem::ForgetMeshes() {
    batches_.Clear();
    for (auto& [key, drawn] : meshes_)
        for (MeshId id : drawn.submeshes) renderer_.DestroyMesh(id);
    meshes_.clear();
    meshData_.clear();
    libraryRevision_ = library_.revision();
}

DrawMaterial SceneRenderSystem::Resolve(const engine::Material& m) {
    DrawMaterial out;
    static_cast<MaterialParams&>(out) = m;
    out.mainTexture = TextureFor(m.mainTexture);
    if (m.emissionEnabled) out.emissionMap = TextureFor(m.emissionMap);
    return out;
}

void SceneRenderSystem::FixedStep(Engine&, float) {
    // Record where every mover the last frame drew stands after this step. A mover made since is
    // drawn where it is until its first step; the scene is not walked again for each step.
    for (ObjectId id : movers_) {
        const Object* object = FindObject(id);
        if (!object) continue;
        const glm::mat4 now = WorldMatrix(static_cast<const GameObject&>(*object));
        auto [it, fresh] = stepPoses_.try_emplace(id.Key(), StepPoses{now, now});
        if (!fresh) it->second = {it->second.current, now};
    }
}

void SceneRenderSystem::FindMovers(Engine& engine) {
    movers_.clear();
    moverObjects_.clear();
    for (FixedStepMotion* m : engine.FindObjectsOfType<FixedStepMotion>()) {
        if (m->IsDestroyRequested()) continue;
        movers_.push_back(m->gameObject().id());
        moverObjects_.push_back(&m->gameObject());
    }
    std::sort(moverObjects_.begin(), moverObjects_.end());
    // Poses of movers gone (destroyed, switched off, another level) are dropped now and then.
    if (stepPoses_.size() > 2 * movers_.size() + 16) {
        std::erase_if(stepPoses_, [&](const auto& entry) {
            return std::none_of(movers_.begin(), movers_.end(),
                                [&](ObjectId id) { return id.Key() == entry.first; });
        });
    }
}

const GameObject* SceneRenderSystem::MotionRoot(const GameObject& object) const {
    for (const GameObject* p = &object; p; p = p->parent())
        if (std::binary_search(moverObjects_.begin(), moverObjects_.end(), p)) return p;
    return nullptr;
}

glm::mat4 SceneRenderSystem::DrawMatrix(const GameObject& object, const GameObject* root, float blend) {
    const glm::mat4 world = WorldMatrix(object);
    if (!root) return world;
    auto it = stepPoses_.find(root->id().Key());
    if (it == stepPoses_.end()) return world;
    const glm::mat4& a = it->second.previous;
    const glm::mat4& b = it->second.current;
    // Blend position linearly and rotation by quaternion slerp.
    const glm::vec3 pa(a[3]), pb(b[3]);
    const glm::quat qa = glm::quat_cast(glm::mat3(a)), qb = glm::quat_cast(glm::mat3(b));
    glm::mat4 blended = glm::mat4_cast(glm::slerp(qa, qb, blend));
    blended[3] = glm::vec4(glm::mix(pa, pb, blend), 1.0f);
    // The object keeps its place relative to the root as it is now (a part turning, an arrow pointing).
    return blended * glm::inverse(WorldMatrix(*root)) * world;
}

const FrameDesc& SceneRenderSystem::BuildFrame(Engine& engine) {
    frame_.items.clear();
    frame_.occluders.clear();
    frame_.lighting.lights.clear();
    frame_.ui.Clear();
    const float blend = std::clamp(engine.time().fixedStepFraction(), 0.0f, 1.0f);

    // Camera: the highest active one that draws the screen. Targeted ones get their targets now,
    // so that the UI below finds their textures by name.
    engine::Camera* best = nullptr;
    const std::vector<engine::Camera*> cameras = engine.FindObjectsOfType<engine::Camera>();
    for (engine::Camera* c : cameras)
        if (c->isActiveAndEnabled() && c->targetTexture.empty() && (!best || c->depth > best->depth)) best = c;
    frame_.scene = best != nullptr;
    if (best) frame_.camera = ViewOf(*best);
    targetCameras_.Prepare(engine, cameras, renderer_, textures_);

    // Sky, sun and fog of the active scene.
    if (Scene* scene = engine.activeScene()) {
        const engine::RenderSettings& rs = scene->renderSettings;
        if (const SkyMaterial* sky = rs.skybox.get()) {
            frame_.sky.top = sky->top;
            frame_.sky.horizon = sky->horizon;
            frame_.sky.bottom = sky->bottom;
            frame_.sky.stars = sky->stars ? 1.0f : 0.0f;
            frame_.sky.sun_disc_size = sky->sunIntensity > 0.5f && !sky->stars ? 0.03f : 0.0f;
            frame_.sky.clouds = sky->clouds;
            frame_.sky.cloud_colour = sky->cloudColor;
            const bool moon = glm::length(sky->moonDirection) > 0.0f;
            frame_.sky.moon_disc_size = moon ? 0.04f : 0.0f;
            if (moon) frame_.sky.moon_direction = glm::normalize(sky->moonDirection);
            frame_.lighting.sun.direction = -glm::normalize(sky->sunDirection);
            frame_.lighting.sun.colour = sky->sunColor;
            frame_.lighting.sun.intensity = sky->sunIntensity;
            frame_.lighting.ambient_sky = sky->ambient;
            frame_.lighting.ambient_ground = sky->ambient * 0.5f;
            frame_.lighting.fog.density = sky->fogDensity;
            frame_.lighting.fog.colour = sky->fogColor;
        }
        frame_.lighting.flash = rs.flash;
        frame_.shadows.strength = rs.shadowStrength;
    }

    // Falling particles, while an emitter is active.
    frame_.particles.fall.count = 0;
    for (FallingParticles* f : engine.FindObjectsOfType<FallingParticles>())
        if (f->isActiveAndEnabled()) frame_.particles.fall = f->fall;
    frame_.particles.time_s = static_cast<float>(engine.time().time());

    FindMovers(engine);
    // Detail levels are picked for the nearest view, target views (a showroom's) included.
    views_.clear();
    if (frame_.scene) views_.push_back(frame_.camera);
    for (const TargetView& view : targetCameras_.views()) views_.push_back(view.camera);
    batches_.BeginFrame();
    for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>())
        if (r->isActiveAndEnabled()) AddItems(*r, MotionRoot(r->gameObject()), blend);
    stillLights_.clear();
    for (Light* l : engine.FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        const GameObject* root = MotionRoot(l->gameObject());
        LocalLight light;
        glm::mat4 world = DrawMatrix(l->gameObject(), root, blend);
        // A lamp on a car's nose swings further than the car's middle as it pitches; a light a
        // centimetre off lights the same pixels to within a shade.
        if (root) world = Settled(l->id(), world, kSettledLightTolerance);
        light.position = glm::vec3(world[3]);
        light.colour = l->color;
        light.intensity = l->intensity;
        light.range = l->range;
        if (l->kind == LightKind::Spot) {
            light.direction = root ? glm::normalize(glm::vec3(world[2])) : l->transform().forward();
            light.spot_outer_deg = l->spotAngle_deg * 0.5f;
            light.spot_inner_deg = l->spotAngle_deg * 0.3f;
        }
        frame_.lighting.lights.push_back(light);
        if (!root) stillLights_.push_back(light);
    }
    batches_.EndFrame(frame_.items, stillLights_, views_);
    AddUi(engine);
    targetCameras_.Plan(uiTextures_);
    return frame_;
}

void SceneRenderSystem::AddItems(const MeshRenderer& r, const GameObject* root, float blend) {
    const DrawnMesh* drawn = MeshFor(r.mesh, r.size);
    if (!drawn) return;
    glm::mat4 world = DrawMatrix(r.gameObject(), root, blend);
    if (root) world = Settled(r.id(), world);
    const std::uint64_t key = r.id().Key() << kSubmeshKeyBits;
    const bool proxy = r.castShadows && !r.casterMesh.empty();
    const bool casts_itself = r.castShadows && !proxy;
    const int level = PickDetail(r, *drawn, world);
    const DrawnMesh* shown = level > 0 ? detailMeshes_[static_cast<std::size_t>(level - 1)] : drawn;
    for (std::size_t i = 0; i < drawn->submeshes.size(); ++i) {
        const engine::Material* m = i < r.sharedMaterials.size() ? r.sharedMaterials[i].get() : nullptr;
        if (!m) m = drawn->resource->submeshes[i].material.get();
        DrawItem item{drawn->submeshes[i], Resolve(m ? *m : kPlainMaterial), world, casts_itself};
        if (Occluder o; i == 0 && AsOccluder(r, item.material, item.world, o)) frame_.occluders.push_back(o);
        // Fixed-step movers never settle; anything else may, until it moves.
        if (!root && i < kCasterSubmeshKey) {
            // Batches pick their own levels: they are offered every level's submesh.
            offeredDetails_.clear();
            for (std::size_t l = 0; l < detailMeshes_.size(); ++l) {
                const DrawnMesh& d = *detailMeshes_[l];
                offeredDetails_.push_back({i < d.submeshes.size() ? d.submeshes[i] : MeshId{}, detailBelow_[l]});
            }
            if (batches_.Offer(key | i, item, offeredDetails_)) continue;
        }
        if (shown != drawn) {
            if (i >= shown->submeshes.size()) continue;  // left out at this level
            item.mesh = shown->submeshes[i];
        }
        frame_.items.push_back(item);
    }
    if (!proxy) return;
    const DrawnMesh* caster = MeshFor(r.casterMesh, r.size);
    if (!caster) return;
    for (std::size_t i = 0; i < caster->submeshes.size(); ++i) {
        DrawItem item{caster->submeshes[i], Resolve(kPlainMaterial), world, true, true};
        const std::size_t caster_key = kCasterSubmeshKey + i;
        if (!root && caster_key < kBatchedSubmeshes && batches_.Offer(key | caster_key, item)) continue;
        frame_.items.push_back(item);
    }
}

int SceneRenderSystem::PickDetail(const MeshRenderer& r, const DrawnMesh& drawn, const glm::mat4& world) {
    detailMeshes_.clear();
    detailBelow_.clear();
    if (r.detailLevels.empty()) return 0;
    for (const DetailLevel& level : r.detailLevels) {
        if (const DrawnMesh* d = MeshFor(level.mesh, r.size)) {
            detailMeshes_.push_back(d);
            detailBelow_.push_back(level.belowScreenShare);
        }
    }
    const glm::vec3 centre(world * glm::vec4(drawn.centre, 1.0f));
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))});
    float share = views_.empty() ? INFINITY : 0.0f;
    for (const CameraView& view : views_)
        share = std::max(share, ScreenHeightShare(view, glm::length(centre - view.position), drawn.radius_m * scale));
    int& level = detailLevel_[r.id().Key()];
    level = PickDetailLevel(level, share, detailBelow_);
    return level;
}

void SceneRenderSystem::Render(Engine& engine) {
    drewLastFrame_ = false;
    if (renderer_.IsNull()) return;
    // A scene frozen under a full-screen overlay stands still as well: its last picture stays
    // beneath the overlay.
    const bool still = engine.applicationPaused() || engine.sceneFrozen() || engine.time().timeScale() == 0.0f;
    const RenderQuality& quality = renderer_.Quality();
    if (still && stillSceneDrawn_ && quality == drawnQuality_) {
        // Nothing in the scene moves: the last picture's scene part stands; only a changed UI
        // (a pause panel's hover, a toggled setting) is worth drawing again.
        frame_.ui.Clear();
        AddUi(engine);
        if (SameUi(frame_.ui, drawnFrame_.ui)) return;
        targetCameras_.Plan(uiTextures_);  // an image may have come into view
    } else {
        BuildFrame(engine);
        // A running scene where nothing moved or changed (a menu waiting for the player) keeps
        // its picture as well: on software GL every redraw of a still screen costs a core.
        if (drawnAny_ && quality == drawnQuality_ && SameFrame(frame_, drawnFrame_) &&
            targetCameras_.views() == drawnTargets_) {
            stillSceneDrawn_ = stillSceneDrawn_ || still;  // the kept picture is this scene's
            return;
        }
    }
    for (const TargetView& view : targetCameras_.views()) renderer_.RenderToTarget(view.target, frame_, view.camera);
    renderer_.Render(frame_);
    drewLastFrame_ = true;
    drawnAny_ = true;
    stillSceneDrawn_ = still;
    drawnQuality_ = quality;
    drawnFrame_ = frame_;
    drawnTargets_ = targetCameras_.views();
}

}  // namespace engine::render
