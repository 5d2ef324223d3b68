#pragma once
// The OpenGL backend of Renderer. Passes, in drawing order:
//   sun depth map (shadow casters seen from the sun) -> opaque items (front to back) -> sky (where
//   nothing was drawn) -> transparent items (back to front)
//   -> falling particles -> UI, all into the off-screen target; PresentTo stretches it to the window.
// gl_renderer.cpp holds resources and the frame; gl_scene_pass.cpp and gl_overlay_pass.cpp the passes.

#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_program_internal.h"
#include "engine/render/gl_shadow_map_internal.h"
#include "engine/render/gl_shaders_internal.h"
#include "engine/render/gl_target_internal.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_culling_internal.h"
#include "engine/render/still_casters.h"
#include "engine/render/text_cache.h"
#include "engine/render/ui_geometry_internal.h"

namespace engine::render {

inline constexpr int kShadowMapUnit = 2;  // texture unit of the sun's depth map (0, 1: item textures)

struct GlMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei index_count = 0;
    Sphere bounds;  // model space
    Bounds box;     // model space
};

struct GlTexture {
    GLuint id = 0;
    glm::ivec2 size{0};
};

// Per-frame values every pass reads.
struct FrameContext {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 view_proj{1.0f};
    glm::vec3 camera_position{0.0f};
    glm::vec3 camera_forward{0.0f, 0.0f, 1.0f};
    glm::vec3 to_sun{0.0f, 1.0f, 0.0f};
    std::vector<LocalLight> lights;  // at most kMaxLights, nearest to the camera
    // Sun shadows, when on: world -> depth map coordinates 0..1, one texel in those coordinates,
    // how far receivers look up the map off their surface, and the share of sunlight a shadow takes.
    bool shadows = false;
    glm::mat4 shadow_matrix{1.0f};
    glm::mat4 shadow_view_proj{1.0f};  // the sun's view box; items wholly outside it take no lookups
    float shadow_texel = 0.0f;
    float shadow_normal_offset_m = 0.0f;
    float shadow_strength = 0.0f;
    glm::vec3 shadow_area{0.5f, 0.5f, 0.5f};  // the fit's square in the map: centre x, y, half side
};

// A scene program and the locations of what each item sets.
struct SceneProgram {
    GlProgram program;
    GLint model, normal, colour, uv, emission, specular, reflection, rim, unlit, fog_density, light_pos, light_colour, light_dir;
    GLint shadow_matrix, shadow_params, shadow_normal_offset, shadow_area;
    int pass = -1;  // the DrawItems pass that last gave it the frame-wide uniforms
};

class GlRenderer final : public Renderer {
public:
    GlRenderer(const RendererDef& def, GlslDialect dialect);
    ~GlRenderer() override;
    bool Start();

    bool IsNull() const override { return false; }
    MeshId UploadMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshId mesh) override;
    TextureId UploadTexture(const Image& image, const TextureDef& def) override;
    void DestroyTexture(TextureId texture) override;
    void Apply(const RenderQuality& quality) override;
    const RenderQuality& Quality() const override { return quality_; }
    TextureId CreateRenderTarget(glm::ivec2 size_px) override;
    glm::ivec2 RenderTargetSize(TextureId target) const override;
    void RenderToTarget(TextureId target, const FrameDesc& frame, const CameraView& view) override;
    Image ReadTarget(TextureId target) override;
    void Render(const FrameDesc& frame) override;
    void PresentTo(glm::ivec2 window_px) override;
    Image ReadFrame() override;
    void Finish() override { glFinish(); }
    glm::ivec2 MeasureText(std::string_view text, int size_px, FontStyle style) override;
    bool CanDrawText(std::string_view text, FontStyle style) override;
    const RenderStats& Stats() const override { return stats_; }

private:
    // Draws the scene of `frame` seen by `camera` into `target`; the screen's view adds the UI. A
    // texture's view is drawn upside down, so that its rows run top to bottom like an uploaded
    // picture's and it needs no special case where it is drawn.
    void DrawView(const FrameDesc& frame, const CameraView& view, GlTarget& target, bool into_texture);
    void OpenStats();
    void CloseStats(std::chrono::steady_clock::time_point started);
    Image ReadPixels(const GlTarget& target);
    // gl_scene_pass.cpp
    void DrawSky(const FrameDesc& frame, const FrameContext& context);
    void DrawItems(const FrameDesc& frame, const FrameContext& context, const std::vector<int>& order);
    // Fits the sun's view to `view` and draws the casters it sees into the depth map, the still
    // ones into a kept map only when it no longer holds them; fills the context's shadow fields
    // (shadows stay off when the maps can't be made).
    void DrawShadowMap(const FrameDesc& frame, const CameraView& view, float aspect, FrameContext& context);
    // gl_overlay_pass.cpp
    void DrawParticles(const FrameDesc& frame, const FrameContext& context);
    void DrawUi(const FrameDesc& frame, glm::vec2 target_size);

    // By sun disc (1), stars (2), haze (4), clouds (8) and moon (16). Built on first use; null
    // (logged once) when the driver refuses it.
    static constexpr int kSkyProgramCount = 32;
    GlProgram* SkyProgramFor(int variant);
    static std::string SkyDefines(int variant);
    void UploadMipLevels(const Image& image);
    // The text atlas's pages: one-channel textures read as white with the page's coverage as alpha.
    TextureId UploadAtlasPage(const AtlasPage& page);
    // Sends `region` of `page` to the texture made from it.
    void UpdateAtlasRegion(TextureId texture, const AtlasPage& page, AtlasRegion region);
    // Built on first use; null (logged once) when the driver refuses it.
    SceneProgram* SceneProgramFor(const shaders::SceneFeatures& features);
    void BindTexture(int unit, TextureId texture);
    const GlMesh* FindMesh(MeshId id) const;
    void CountDraw(GLsizei vertices_or_indices);

    GlslDialect dialect_;
    std::filesystem::path program_cache_dir_;
    GlProgramCache program_cache_;  // opened in Start, with the context current
    RenderQuality quality_;
    RenderStats stats_;
    bool stats_open_ = false;  // render targets were drawn since the last Render
    GlTarget target_;
    struct RenderTarget {
        GlTarget target;
        glm::ivec2 size{0};
    };
    std::unordered_map<std::uint32_t, std::unique_ptr<RenderTarget>> render_targets_;
    std::array<std::unique_ptr<SceneProgram>, shaders::kSceneProgramCount> scene_programs_;
    std::array<bool, shaders::kSceneProgramCount> scene_program_failed_{};
    int scene_pass_ = 0;
    GlProgram depth_program_;  // draws shadow casters into the depth map
    GlShadowMap shadow_map_;       // the frame's: the kept map with the moving casters over it
    GlShadowMap kept_shadow_map_;  // the still casters alone
    StillCasters still_casters_;
    std::vector<int> kept_casters_;
    std::vector<int> moving_casters_;
    std::array<GlProgram, kSkyProgramCount> sky_programs_;
    std::array<bool, kSkyProgramCount> sky_program_failed_{};
    GlProgram particle_program_;  // built when particles first fall
    bool particle_program_failed_ = false;
    GlProgram ui_program_;        // textured UI batches
    GlProgram ui_plain_program_;  // batches of plain colour
    GLuint white_texture_ = 0;
    GLuint empty_vao_ = 0;
    GLuint particle_vao_ = 0;
    GLuint particle_vbo_ = 0;
    GLuint ui_vao_ = 0;
    GLuint ui_vbo_ = 0;
    std::unordered_map<std::uint32_t, GlMesh> meshes_;
    std::unordered_map<std::uint32_t, GlTexture> textures_;
    std::uint32_t next_id_ = 0;
    GLuint bound_textures_[2] = {0, 0};
    TextCache text_;

    // Scratch kept between frames so a steady scene allocates nothing.
    std::vector<int> opaque_;
    std::vector<int> transparent_;
    std::vector<float> depth_;
    std::vector<Sphere> spheres_;
    std::vector<Bounds> boxes_;  // world axis-aligned, of the items drawn this frame
    Occlusion occlusion_;
    std::vector<int> picked_lights_;
    std::vector<int> uploaded_lights_;
    std::vector<Particle> particles_;
    std::vector<float> particle_vertices_;
    std::vector<UiVertex> ui_vertices_;
    std::vector<UiBatch> ui_batches_;
};

}  // namespace engine::render
