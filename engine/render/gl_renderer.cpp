#include "engine/render/gl_renderer_internal.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/log.h"
#include "engine/render/colour_space.h"
#include "engine/render/gl_shaders_internal.h"
#include "engine/render/renderer_backends_internal.h"

namespace engine::render {
namespace {

constexpr int kSceneFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

glm::ivec2 ClampResolution(glm::ivec2 r) {
    return glm::clamp(r, glm::ivec2(16), glm::ivec2(8192));
}

// Keeps the lights nearest to the camera when a frame brings more than the renderer handles.
void NearestLights(const std::vector<LocalLight>& all, glm::vec3 camera, std::vector<LocalLight>& out) {
    out = all;
    if (out.size() > static_cast<std::size_t>(kMaxLights)) {
        auto d2 = [&](const LocalLight& l) { return glm::dot(l.position - camera, l.position - camera); };
        std::partial_sort(out.begin(), out.begin() + kMaxLights, out.end(),
                          [&](const LocalLight& a, const LocalLight& b) { return d2(a) < d2(b); });
        out.resize(kMaxLights);
    }
}

}  // namespace

GlRenderer::GlRenderer(const RendererDef& def, GlslDialect dialect)
    : dialect_(dialect), program_cache_dir_(def.program_cache_dir), quality_(def.quality), text_([&] {
          TextCacheDef text;
          text.regular_font = def.regular_font;
          text.bold_font = def.bold_font;
          text.symbol_font = def.symbol_font;
          text.upload = [this](const AtlasPage& page) { return UploadAtlasPage(page); };
          text.update = [this](TextureId id, const AtlasPage& page, AtlasRegion region) {
              UpdateAtlasRegion(id, page, region);
          };
          text.release = [this](TextureId id) { DestroyTexture(id); };
          return text;
      }()) {}

GlRenderer::~GlRenderer() {
    for (auto& [id, target] : render_targets_) {
        textures_.erase(id);  // the target deletes its own texture
    }
    render_targets_.clear();
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    for (auto& [id, texture] : textures_) {
        glDeleteTextures(1, &texture.id);
    }
    meshes_.clear();
    textures_.clear();  // the text cache releases its lines after this body; they are gone already
    glDeleteTextures(1, &white_texture_);
    glDeleteVertexArrays(1, &empty_vao_);
    glDeleteVertexArrays(1, &particle_vao_);
    glDeleteBuffers(1, &particle_vbo_);
    glDeleteVertexArrays(1, &ui_vao_);
    glDeleteBuffers(1, &ui_vbo_);
}

bool GlRenderer::Start() {
    log::Info("render", std::string("GL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Only the programs every frame may use are built here; the scene, sky and particle programs
    // are built as a frame first needs them (each variant the driver keeps costs memory: about a
    // megabyte on software GL, several for the fullest), and one that doesn't build is logged
    // then and its items left out. Building the fullest ones ahead, only to prove they build,
    // delayed the first frame and kept their memory taken; the tests draw them instead.
    program_cache_ = GlProgramCache(program_cache_dir_);
    if (!depth_program_.Build("depth", dialect_, shaders::kShadowVertex, shaders::kDepthFragment, {},
                              &program_cache_) ||
        !ui_program_.Build("ui", dialect_, shaders::kUiVertex, shaders::kUiFragment,
                           "#define TEXTURED 1\n", &program_cache_) ||
        !ui_plain_program_.Build("ui", dialect_, shaders::kUiVertex, shaders::kUiFragment,
                                 "#define TEXTURED 0\n", &program_cache_)) {
        return false;
    }
    ui_program_.Use();
    glUniform1i(ui_program_.Uniform("u_texture"), 0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_texture_);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &empty_vao_);

    glGenVertexArrays(1, &particle_vao_);
    glGenBuffers(1, &particle_vbo_);
    glBindVertexArray(particle_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(7 * sizeof(float)));

    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, colour)));
    glBindVertexArray(0);

    Apply(quality_);
    return target_.Size().x > 0;
}

// ---- resources -------------------------------------------------------------------------------

MeshId GlRenderer::UploadMesh(const MeshData& mesh) {
    if (!mesh.IsConsistent() || mesh.indices.empty()) {
        log::Warn("render", "mesh data is empty or inconsistent; not uploaded");
        return {};
    }
    std::vector<float> interleaved;
    interleaved.reserve(mesh.VertexCount() * kSceneFloatsPerVertex);
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        // Decoded once here rather than per vertex per frame (colour_space.h).
        const glm::vec4 c = mesh.colours.empty() ? glm::vec4(1.0f)
                                                 : glm::vec4(SrgbToLinear(glm::vec3(mesh.colours[i])), mesh.colours[i].a);
        const float v[kSceneFloatsPerVertex] = {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z,
                                                mesh.normals[i].x,   mesh.normals[i].y,   mesh.normals[i].z,
                                                mesh.uvs[i].x,       mesh.uvs[i].y,       c.r, c.g, c.b, c.a};
        interleaved.insert(interleaved.end(), std::begin(v), std::end(v));
    }
    GlMesh gl;
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ibo);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kSceneFloatsPerVertex * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[attribute]);
    }
    glBindVertexArray(0);
    gl.index_count = static_cast<GLsizei>(mesh.indices.size());
    const Bounds box = ComputeBounds(mesh);
    gl.box = box;
    gl.bounds.centre = box.Centre();
    for (const glm::vec3& p : mesh.positions) {
        gl.bounds.radius = std::max(gl.bounds.radius, glm::length(p - gl.bounds.centre));
    }
    const MeshId id{++next_id_};
    meshes_.emplace(id.index, gl);
    return id;
}

void GlRenderer::DestroyMesh(MeshId id) {
    auto it = meshes_.find(id.index);
    if (it == meshes_.end()) {
        return;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
}

// Levels 1.. of the bound texture, made on the CPU: the driver's own generation compiles a blit
// program on its first use (and again for other sizes), which on software GL costs more than a
// whole frame and delays the first one; the result is the same (image.h).
void GlRenderer::UploadMipLevels(const Image& image) {
    Image level = MipLevelBelow(image);
    for (GLint index = 1;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
        if (level.width == 1 && level.height == 1) {
            break;
        }
        level = MipLevelBelow(level);
    }
}

TextureId GlRenderer::UploadTexture(const Image& image, const TextureDef& def) {
    if (image.IsEmpty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        log::Warn("render", "texture image is empty or has the wrong byte count; not uploaded");
        return {};
    }
    GlTexture texture{0, {image.width, image.height}};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    const GLint wrap = def.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint mag = def.smooth ? GL_LINEAR : GL_NEAREST;
    GLint min = mag;
    if (def.mipmaps) {
        UploadMipLevels(image);
        min = def.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    bound_textures_[0] = bound_textures_[1] = 0;  // the bind above disturbed our cache of unit state
    const TextureId id{++next_id_};
    textures_.emplace(id.index, texture);
    return id;
}

TextureId GlRenderer::UploadAtlasPage(const AtlasPage& page) {
    GlTexture texture{0, {page.width, page.height}};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 page.alpha.data());
    // Sampled as (1, 1, 1, coverage), as an RGBA page of white would be.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    bound_textures_[0] = bound_textures_[1] = 0;  // the bind above disturbed our cache of unit state
    const TextureId id{++next_id_};
    textures_.emplace(id.index, texture);
    return id;
}

void GlRenderer::UpdateAtlasRegion(TextureId id, const AtlasPage& page, AtlasRegion region) {
    auto it = textures_.find(id.index);
    if (it == textures_.end() || it->second.size != glm::ivec2(page.width, page.height)) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, page.width);
    const std::size_t first = static_cast<std::size_t>(region.y) * page.width + region.x;
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RED,
                    GL_UNSIGNED_BYTE, page.alpha.data() + first);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    bound_textures_[0] = bound_textures_[1] =
        0;  // the bind above disturbed our cache of unit state
}

void GlRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id.index);
    if (it == textures_.end()) {
        return;
    }
    if (render_targets_.erase(id.index) == 0) {
        glDeleteTextures(1, &it->second.id);
    }
    textures_.erase(it);
    bound_textures_[0] = bound_textures_[1] = 0;
}

void GlRenderer::Apply(const RenderQuality& quality) {
    quality_ = quality;
    quality_.resolution = ClampResolution(quality.resolution);
    quality_.particle_density = std::clamp(quality.particle_density, 0.0f, 1.0f);
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    quality_.msaa_samples = std::clamp(quality.msaa_samples, 0, static_cast<int>(max_samples));
    // The picture is a texture: PresentTo draws it into the window (see there).
    if (!target_.Ensure(quality_.resolution, quality_.msaa_samples, true) &&
        quality_.msaa_samples > 0) {
        quality_.msaa_samples = 0;
        target_.Ensure(quality_.resolution, 0, true);
    }
}

TextureId GlRenderer::CreateRenderTarget(glm::ivec2 size_px) {
    auto made = std::make_unique<RenderTarget>();
    made->size = ClampResolution(size_px);
    // Its buffers come with its first drawing (RenderToTarget): a target no view draws yet (the
    // car screen's, while the main menu shows) costs no memory.
    const TextureId id{++next_id_};
    textures_[id.index] = GlTexture{0, made->size};
    render_targets_.emplace(id.index, std::move(made));
    bound_textures_[0] = bound_textures_[1] = 0;
    return id;
}

glm::ivec2 GlRenderer::RenderTargetSize(TextureId target) const {
    auto it = render_targets_.find(target.index);
    return it == render_targets_.end() ? glm::ivec2(0) : it->second->size;
}

glm::ivec2 GlRenderer::MeasureText(std::string_view text, int size_px, FontStyle style) {
    return text_.Measure(text, size_px, style);
}

bool GlRenderer::CanDrawText(std::string_view text, FontStyle style) {
    return text_.CanDraw(text, style);
}

std::string GlRenderer::SkyDefines(int variant) {
    return std::string("#define SUN ") + ((variant & 1) ? "1" : "0") + "\n#define STARS " +
           ((variant & 2) ? "1" : "0") + "\n#define HAZE " + ((variant & 4) ? "1" : "0") +
           "\n#define CLOUDS " + ((variant & 8) ? "1" : "0") + "\n#define MOON " +
           ((variant & 16) ? "1" : "0") + "\n";
}

GlProgram* GlRenderer::SkyProgramFor(int variant) {
    const auto index = static_cast<std::size_t>(variant);
    GlProgram& program = sky_programs_[index];
    if (program.IsValid() || sky_program_failed_[index]) {
        return program.IsValid() ? &program : nullptr;
    }
    if (!program.Build("sky", dialect_, shaders::kSkyVertex, shaders::kSkyFragment,
                       SkyDefines(variant), &program_cache_)) {
        sky_program_failed_[index] = true;  // Build logged why
        return nullptr;
    }
    return &program;
}

SceneProgram* GlRenderer::SceneProgramFor(const shaders::SceneFeatures& features) {
    const auto index = static_cast<std::size_t>(features.Index());
    if (scene_programs_[index] || scene_program_failed_[index]) {
        return scene_programs_[index].get();
    }
    auto p = std::make_unique<SceneProgram>();
    GlProgram& program = p->program;
    if (!program.Build("scene", dialect_, shaders::kSceneVertex, shaders::kSceneFragment, features.Defines(),
                       &program_cache_)) {
        scene_program_failed_[index] = true;  // Build logged why
        return nullptr;
    }
    program.Use();
    glUniform1i(program.Uniform("u_albedo"), 0);
    glUniform1i(program.Uniform("u_emission_map"), 1);
    glUniform1i(program.Uniform("u_shadow_map"), kShadowMapUnit);
    p->model = program.Uniform("u_model");
    p->normal = program.Uniform("u_normal_matrix");
    p->colour = program.Uniform("u_colour");
    p->uv = program.Uniform("u_uv_transform");
    p->emission = program.Uniform("u_emission");
    p->specular = program.Uniform("u_specular");
    p->reflection = program.Uniform("u_reflection");
    p->rim = program.Uniform("u_rim");
    p->unlit = program.Uniform("u_unlit");
    p->fog_density = program.Uniform("u_fog_density");
    p->light_pos = program.Uniform("u_light_pos");
    p->light_colour = program.Uniform("u_light_colour");
    p->light_dir = program.Uniform("u_light_dir");
    p->shadow_matrix = program.Uniform("u_shadow_matrix");
    p->shadow_params = program.Uniform("u_shadow_params");
    p->shadow_normal_offset = program.Uniform("u_shadow_normal_offset");
    p->shadow_area = program.Uniform("u_shadow_area");
    scene_programs_[index] = std::move(p);
    return scene_programs_[index].get();
}

const GlMesh* GlRenderer::FindMesh(MeshId id) const {
    auto it = meshes_.find(id.index);
    return it == meshes_.end() ? nullptr : &it->second;
}

void GlRenderer::BindTexture(int unit, TextureId texture) {
    GLuint gl = white_texture_;
    if (!texture.IsNull()) {
        if (auto it = textures_.find(texture.index); it != textures_.end()) {
            gl = it->second.id;
        }
    }
    if (bound_textures_[unit] != gl) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, gl);
        bound_textures_[unit] = gl;
    }
}

void GlRenderer::CountDraw(GLsizei vertices_or_indices) {
    ++stats_.draw_calls;
    stats_.triangles += vertices_or_indices / 3;
}

// ---- frame -----------------------------------------------------------------------------------

void GlRenderer::OpenStats() {
    if (!stats_open_) {
        stats_ = {};
        stats_open_ = true;
    }
}

void GlRenderer::CloseStats(std::chrono::steady_clock::time_point started) {
    stats_.cpu_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void GlRenderer::RenderToTarget(TextureId id, const FrameDesc& frame, const CameraView& view) {
    const auto started = std::chrono::steady_clock::now();
    OpenStats();
    auto it = render_targets_.find(id.index);
    if (it == render_targets_.end()) {
        return;
    }
    RenderTarget& t = *it->second;
    // Made again when the MSAA setting changed since the last draw.
    if (!t.target.Ensure(t.size, quality_.msaa_samples, true)) {
        textures_[id.index].id = 0;
        return;
    }
    textures_[id.index].id = t.target.ColourTexture();
    DrawView(frame, view, t.target, true);
    CloseStats(started);
}

void GlRenderer::Render(const FrameDesc& frame) {
    const auto started = std::chrono::steady_clock::now();
    OpenStats();
    stats_open_ = false;
    if (target_.Size().x == 0) {
        return;
    }
    DrawView(frame, frame.camera, target_, false);
    text_.EndFrame();
    CloseStats(started);
}

void GlRenderer::DrawView(const FrameDesc& frame, const CameraView& view, GlTarget& target, bool into_texture) {
    FrameContext context;
    const glm::vec2 size(target.Size());
    context.view = ViewMatrix(view);
    context.projection = ProjectionMatrix(view, size.x / size.y);
    if (into_texture) {
        context.projection = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * context.projection;
    }
    context.view_proj = context.projection * context.view;
    context.camera_position = view.position;
    context.camera_forward = CameraForward(view);
    const glm::vec3 sun = frame.lighting.sun.direction;
    context.to_sun = glm::dot(sun, sun) > 0.0f ? -glm::normalize(sun) : glm::vec3(0.0f, 1.0f, 0.0f);
    NearestLights(frame.lighting.lights, view.position, context.lights);
    // A screen no camera draws (menus of pictures and buttons) is its UI on black: none of the
    // scene's programs is built or run for it.
    const bool scene = into_texture || frame.scene;

    // Visible items split by blending; transparent far to near (correct blending), opaque near to
    // far (cheap early depth rejects on a fill-bound GPU), except that flat wide items (ground,
    // field, floor slabs) come after the rest: they hide little but lie under much, and a field's
    // centre says nothing of where its pixels are. Items inside the view but wholly behind a slab
    // or wall are left out: on software GL every vertex costs main-thread time.
    opaque_.clear();
    transparent_.clear();
    depth_.assign(frame.items.size(), 0.0f);
    spheres_.assign(frame.items.size(), Sphere{});
    boxes_.assign(frame.items.size(), Bounds{});
    const Frustum frustum(context.view_proj);
    const bool perspective = !view.lens.orthographic;
    // Twice the near distance clears the near plane's corners at any usual field of view.
    static const std::vector<Occluder> kNone;  // rays of an orthographic view don't start at the camera
    occlusion_.Reset(perspective ? frame.occluders : kNone, context.camera_position, 2.0f * view.lens.nearClip);
    for (int i = 0; scene && i < static_cast<int>(frame.items.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const DrawItem& item = frame.items[at];
        const GlMesh* mesh = FindMesh(item.mesh);
        if (mesh == nullptr) {
            continue;
        }
        spheres_[at] = TransformSphere(mesh->bounds, item.world);
        if (item.shadow_only || !frustum.Touches(spheres_[at])) {
            continue;
        }
        const BoxCorners corners = TransformBox(mesh->box, item.world);
        if (occlusion_.Hides(corners)) {
            continue;
        }
        boxes_[at] = EnclosingBounds(corners);
        depth_[at] = OpaqueOrder(boxes_[at], spheres_[at], context.camera_position, context.camera_forward);
        (item.material.blended() ? transparent_ : opaque_).push_back(i);
    }
    auto by_depth = [this](int a, int b) { return depth_[static_cast<std::size_t>(a)] < depth_[static_cast<std::size_t>(b)]; };
    std::sort(opaque_.begin(), opaque_.end(), by_depth);
    for (int i : transparent_) {  // blending wants the true distance
        const auto at = static_cast<std::size_t>(i);
        depth_[at] = glm::dot(spheres_[at].centre - context.camera_position, context.camera_forward);
    }
    std::sort(transparent_.begin(), transparent_.end(), [&](int a, int b) { return by_depth(b, a); });

    glDisable(GL_SCISSOR_TEST);
    bound_textures_[0] = bound_textures_[1] = 0;
    const bool sunlit = frame.lighting.sun.intensity > 0.0f;
    if (scene && quality_.shadows && frame.shadows.strength > 0.0f && sunlit) {
        DrawShadowMap(frame, view, size.x / size.y, context);
    }
    if (scene) {
        target.EnsureDepth();
    }
    target.BindForDrawing();
    glFrontFace(into_texture ? GL_CW : GL_CCW);  // mirroring the picture turns the windings over
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (scene) {
        DrawItems(frame, context, opaque_);
        DrawSky(frame, context);
        DrawItems(frame, context, transparent_);
        DrawParticles(frame, context);
    }
    if (into_texture) {
        // The alpha the passes leave is a blending by-product; drawn as a texture, the picture
        // must be opaque.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
        DrawUi(frame, size);
    }

    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    target.Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::PresentTo(glm::ivec2 window_px) {
    if (target_.Size().x == 0 || window_px.x <= 0 || window_px.y <= 0) {
        return;
    }
    // Drawn as one textured quad with the UI's program, not blitted: software GL compiles a
    // program of its own for a blit's first use, which cost more than the whole first frame.
    // Blending stays off: the picture's alpha is no coverage.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_px.x, window_px.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const glm::vec2 w(window_px);
    const glm::vec4 white(1.0f);
    // Window pixels run top down, the picture's rows bottom up.
    const UiVertex quad[6] = {{{0, 0}, {0, 1}, white},     {{0, w.y}, {0, 0}, white},
                              {{w.x, w.y}, {1, 0}, white}, {{0, 0}, {0, 1}, white},
                              {{w.x, w.y}, {1, 0}, white}, {{w.x, 0}, {1, 1}, white}};
    ui_program_.Use();
    glUniform2f(ui_program_.Uniform("u_target_size"), w.x, w.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.ColourTexture());
    bound_textures_[0] = 0;
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

Image GlRenderer::ReadFrame() {
    Image image = ReadPixels(target_);
    // GL rows run bottom to top; ours run top to bottom.
    const glm::ivec2 size(image.width, image.height);
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = &image.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &image.rgba[static_cast<std::size_t>(size.y - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

Image GlRenderer::ReadTarget(TextureId id) {
    auto it = render_targets_.find(id.index);
    // Drawn upside down, so its GL rows already run top to bottom.
    return it == render_targets_.end() ? Image{} : ReadPixels(it->second->target);
}

Image GlRenderer::ReadPixels(const GlTarget& target) {
    const glm::ivec2 size = target.Size();
    if (size.x == 0) {
        return {};
    }
    Image image{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.ResolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;  // the target's alpha is a blending by-product, not transparency
    }
    return image;
}

std::unique_ptr<Renderer> CreateGlRenderer(const RendererDef& def, GlslDialect dialect) {
    auto renderer = std::make_unique<GlRenderer>(def, dialect);
    if (!renderer->Start()) {
        return nullptr;
    }
    return renderer;
}

}  // namespace engine::render
