#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/colour_space.h"
#include "engine/render/gl_renderer_internal.h"
#include "engine/render/gl_shaders_internal.h"
#include "engine/render/sun_shadow_fit.h"

namespace engine::render {
namespace {

// Light arrays as the scene shader reads them (see gl_shaders.cpp).
struct PackedLights {
    glm::vec4 position[kMaxLightsPerItem];
    glm::vec4 colour[kMaxLightsPerItem];
    glm::vec4 direction[kMaxLightsPerItem];
};

// Fills `slots` entries; those past the picked lights get zero colour and light nothing.
void Pack(const std::vector<LocalLight>& lights, const std::vector<int>& picked, int slots, PackedLights& out) {
    for (int i = static_cast<int>(picked.size()); i < slots; ++i) {
        out.position[i] = glm::vec4(0.0f, -1e4f, 0.0f, 1.0f);
        out.colour[i] = glm::vec4(0.0f, 0.0f, 0.0f, -2.0f);
        out.direction[i] = glm::vec4(0.0f, -1.0f, 0.0f, 1.0f);
    }
    for (int i = 0; i < static_cast<int>(picked.size()); ++i) {
        const LocalLight& l = lights[static_cast<std::size_t>(picked[static_cast<std::size_t>(i)])];
        const float range = std::max(l.range, 0.01f);
        out.position[i] = glm::vec4(l.position, 1.0f / (range * range));
        const bool spot = l.spot_outer_deg < 179.0f;
        const float cos_outer = std::cos(glm::radians(l.spot_outer_deg));
        const float cos_inner = std::cos(glm::radians(std::min(l.spot_inner_deg, l.spot_outer_deg)));
        out.colour[i] = glm::vec4(SrgbToLinear(l.colour) * l.intensity, spot ? cos_outer : -2.0f);
        const glm::vec3 dir = glm::dot(l.direction, l.direction) > 0.0f ? glm::normalize(l.direction) : glm::vec3(0, -1, 0);
        out.direction[i] = glm::vec4(dir, spot ? 1.0f / std::max(cos_inner - cos_outer, 1e-3f) : 1.0f);
    }
}

// Depth map coordinates 0..1 from its clip space -1..1.
const glm::mat4 kClipToMap = glm::mat4(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f,
                                       0.5f, 0.5f, 0.5f, 1.0f);

// Casters off the map still throw shadows onto it from up to this far towards the sun (metres).
constexpr float kCasterReachM = 40.0f;

// The map is wider than the fit by this share of the fit's side, and moves in steps as long: the
// kept map of still casters then holds while the view moves less than a step (a quarter of 1024
// texels is several metres at the chase camera's texel size).
constexpr int kMapMarginShare = 4;

}  // namespace

void GlRenderer::DrawSky(const FrameDesc& frame, const FrameContext& context) {
    const Sky& sky = frame.sky;
    const float flash = std::clamp(frame.lighting.flash, 0.0f, 1.0f);
    glm::mat4 rotation_only = context.view;
    rotation_only[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::mat4 inverse = glm::inverse(context.projection * rotation_only);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const Fog& fog = frame.lighting.fog;
    const bool sun = sky.sun_disc_size > 0.0f;
    const bool moon = sky.moon_disc_size > 0.0f;
    GlProgram* sky_program =
        SkyProgramFor((sun ? 1 : 0) + (sky.stars > 0.0f ? 2 : 0) + (fog.density > 0.0f ? 4 : 0) +
                      (sky.clouds > 0.0f ? 8 : 0) + (moon ? 16 : 0));
    if (!sky_program) {
        return;
    }
    GlProgram& program = *sky_program;
    program.Use();
    glUniformMatrix4fv(program.Uniform("u_inverse_view_proj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(program.Uniform("u_top"), 1, glm::value_ptr(SrgbToLinear(sky.top)));
    glUniform3fv(program.Uniform("u_horizon"), 1, glm::value_ptr(SrgbToLinear(sky.horizon)));
    glUniform3fv(program.Uniform("u_bottom"), 1, glm::value_ptr(SrgbToLinear(sky.bottom)));
    glUniform3fv(program.Uniform("u_to_sun"), 1, glm::value_ptr(context.to_sun));
    const float disc_cos = sun ? std::cos(sky.sun_disc_size) : 1.0f;
    const glm::vec3 disc = SrgbToLinear(sky.sun_disc_colour);
    glUniform4f(program.Uniform("u_sun_disc"), disc.r, disc.g, disc.b, disc_cos);
    glUniform2f(program.Uniform("u_stars"), sky.stars, static_cast<float>(sky.star_seed % 1000U) * 0.001f);
    const glm::vec3 clouds = SrgbToLinear(sky.cloud_colour);
    glUniform4f(program.Uniform("u_clouds"), clouds.r, clouds.g, clouds.b, sky.clouds);
    const glm::vec3 to_moon =
        glm::length(sky.moon_direction) > 0.0f ? glm::normalize(sky.moon_direction) : glm::vec3(0, 1, 0);
    glUniform4f(program.Uniform("u_moon"), to_moon.x, to_moon.y, to_moon.z,
                moon ? std::cos(sky.moon_disc_size) : 1.0f);
    const glm::vec3 fog_colour = SrgbToLinear(fog.colour);
    glUniform4f(program.Uniform("u_fog"), fog_colour.r, fog_colour.g, fog_colour.b, fog.density);
    glUniform1f(program.Uniform("u_flash"), flash);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
}

void GlRenderer::DrawItems(const FrameDesc& frame, const FrameContext& context, const std::vector<int>& order) {
    if (order.empty()) {
        return;
    }
    const bool blended = frame.items[static_cast<std::size_t>(order.front())].material.blended();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    bool culling = true;

    // Frame-wide uniforms go to each program once a pass, when it first draws; per-item ones to
    // whichever program draws the item.
    const Lighting& lighting = frame.lighting;
    const float flash = std::clamp(lighting.flash, 0.0f, 1.0f);
    // Colours as authored, decoded to the linear light the shaders add up (colour_space.h).
    const glm::vec3 flash_light = SrgbToLinear(glm::vec3(0.8f, 0.85f, 1.0f)) * (flash * 1.6f);
    const glm::vec3 ambient_sky = SrgbToLinear(lighting.ambient_sky) + flash_light;
    const glm::vec3 ambient_ground = SrgbToLinear(lighting.ambient_ground) + flash_light * 0.5f;
    const glm::vec3 sun_colour = SrgbToLinear(lighting.sun.colour) * lighting.sun.intensity;
    const glm::vec3 fog_colour = SrgbToLinear(lighting.fog.colour);
    const bool foggy = lighting.fog.density > 0.0f;
    ++scene_pass_;
    auto begin_pass = [&](SceneProgram& p) {
        GlProgram& program = p.program;
        glUniformMatrix4fv(program.Uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(context.view_proj));
        glUniform3fv(program.Uniform("u_to_sun"), 1, glm::value_ptr(context.to_sun));
        glUniform3fv(program.Uniform("u_sun_colour"), 1, glm::value_ptr(sun_colour));
        glUniform3fv(program.Uniform("u_ambient_sky"), 1, glm::value_ptr(ambient_sky));
        glUniform3fv(program.Uniform("u_ambient_ground"), 1, glm::value_ptr(ambient_ground));
        glUniform3fv(program.Uniform("u_camera_pos"), 1, glm::value_ptr(context.camera_position));
        glUniform3fv(program.Uniform("u_fog_colour"), 1, glm::value_ptr(fog_colour));
        glUniform1f(p.fog_density, lighting.fog.density);
        if (context.shadows) {
            glUniformMatrix4fv(p.shadow_matrix, 1, GL_FALSE, glm::value_ptr(context.shadow_matrix));
            glUniform2f(p.shadow_params, context.shadow_texel, context.shadow_strength);
            glUniform1f(p.shadow_normal_offset, context.shadow_normal_offset_m);
            glUniform3fv(p.shadow_area, 1, glm::value_ptr(context.shadow_area));
        }
        p.pass = scene_pass_;
    };

    SceneProgram* current = nullptr;
    PackedLights packed;
    const Frustum sun_box(context.shadow_view_proj);
    for (int index : order) {
        const DrawItem& item = frame.items[static_cast<std::size_t>(index)];
        const GlMesh* mesh = FindMesh(item.mesh);
        const DrawMaterial& m = item.material;
        if (m.unlit) {
            picked_lights_.clear();  // unlit items take no local light either
        } else {
            PickLights(context.lights, boxes_[static_cast<std::size_t>(index)], kMaxLightsPerItem, picked_lights_);
        }
        shaders::SceneFeatures features;
        features.lights = static_cast<int>(picked_lights_.size());
        features.spots = std::any_of(picked_lights_.begin(), picked_lights_.end(), [&](int i) {
            return context.lights[static_cast<std::size_t>(i)].spot_outer_deg < 179.0f;
        });
        features.fog = foggy && !m.unlit;
        features.emission_map = m.emissionEnabled && !m.emissionMap.IsNull();
        // Beyond the sun's view box shadows have faded out: no lookups there.
        features.shadow =
            context.shadows && !m.unlit && sun_box.Touches(spheres_[static_cast<std::size_t>(index)]);
        SceneProgram* p = SceneProgramFor(features);
        if (p == nullptr) {
            continue;
        }
        if (p != current) {
            current = p;
            p->program.Use();
            if (p->pass != scene_pass_) {
                begin_pass(*p);
            }
            uploaded_lights_.assign(1, -1);  // this program's light uniforms are not ours yet
        }
        if (m.doubleSided == culling) {
            culling = !m.doubleSided;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(item.world));
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
        glUniformMatrix3fv(p->normal, 1, GL_FALSE, glm::value_ptr(normal_matrix));
        const glm::vec4 colour(SrgbToLinear(glm::vec3(m.color)), m.color.a);
        glUniform4fv(p->colour, 1, glm::value_ptr(colour));
        glUniform4f(p->uv, m.mainTextureTiling.x, m.mainTextureTiling.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
        const glm::vec3 emission = SrgbToLinear(m.emission());
        glUniform3fv(p->emission, 1, glm::value_ptr(emission));
        glUniform1f(p->specular, m.specular);
        glUniform1f(p->reflection, m.reflection);
        const glm::vec3 rim = SrgbToLinear(m.rimColor);
        glUniform3fv(p->rim, 1, glm::value_ptr(rim));
        glUniform1i(p->unlit, m.unlit ? 1 : 0);
        BindTexture(0, m.mainTexture);
        if (features.emission_map) {
            BindTexture(1, m.emissionMap);
        }
        const int slots = features.lights;
        if (slots > 0 && picked_lights_ != uploaded_lights_) {
            Pack(context.lights, picked_lights_, slots, packed);
            glUniform4fv(p->light_pos, slots, glm::value_ptr(packed.position[0]));
            glUniform4fv(p->light_colour, slots, glm::value_ptr(packed.colour[0]));
            glUniform4fv(p->light_dir, slots, glm::value_ptr(packed.direction[0]));
            uploaded_lights_ = picked_lights_;
        }
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->index_count, GL_UNSIGNED_INT, nullptr);
        CountDraw(mesh->index_count);
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawShadowMap(const FrameDesc& frame, const CameraView& view, float aspect,
                               FrameContext& context) {
    const Shadows& shadows = frame.shadows;
    const int size_px = std::clamp(shadows.map_size_px, 256, 4096);
    // The lowest of what the view shows: nothing it sees lies below, so a view looking down needs
    // shadows no farther than its rays take to get there.
    float floor_y = std::numeric_limits<float>::max();
    for (const std::vector<int>* drawn : {&opaque_, &transparent_}) {
        for (int index : *drawn) {
            floor_y = std::min(floor_y, boxes_[static_cast<std::size_t>(index)].min.y);
        }
    }
    const float distance_m = ShadowDistanceAbove(view, aspect, shadows.distance_m, floor_y);
    const SunShadowFit fit =
        FitSunShadow(view, aspect, context.to_sun, distance_m, size_px, kCasterReachM);
    const SunShadowMap map = CoverSunShadow(fit, size_px, size_px / kMapMarginShare);
    if (!kept_shadow_map_.Ensure(map.size_px) || !shadow_map_.Ensure(map.size_px)) {
        still_casters_.Forget();  // what the kept map held is gone with it
        return;
    }
    context.shadows = true;
    context.shadow_matrix = kClipToMap * map.view_proj;
    context.shadow_view_proj = fit.view_proj;
    context.shadow_texel = 1.0f / static_cast<float>(map.size_px);
    context.shadow_normal_offset_m = fit.texel_m * 0.75f;
    context.shadow_strength = std::clamp(shadows.strength, 0.0f, 1.0f);
    // Shadows fade out towards the fit's rim, wherever the fit lies in the map.
    const glm::vec4 fit_centre = context.shadow_matrix * glm::vec4(fit.centre, 1.0f);
    context.shadow_area =
        glm::vec3(fit_centre.x, fit_centre.y,
                  static_cast<float>(size_px) / static_cast<float>(2 * map.size_px));

    // Still casters anywhere in the map go into the kept map, drawn again only when it no longer
    // holds; moving ones, only those the fit's box touches, are drawn each frame over a copy of it.
    // Software GL spends main-thread time on every vertex, so the level's walls, pillars and
    // parked cars are drawn from the sun once, not every frame.
    const Frustum map_box(map.view_proj);
    const Frustum fit_box(fit.view_proj);
    still_casters_.BeginFrame();
    kept_casters_.clear();
    moving_casters_.clear();
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (!item.cast_shadow || item.material.blended() || FindMesh(item.mesh) == nullptr) {
            continue;
        }
        const bool in_map = map_box.Touches(spheres_[i]);
        if (still_casters_.Offer(item.mesh, item.world, in_map)) {
            if (in_map) {
                kept_casters_.push_back(static_cast<int>(i));
            }
        } else if (fit_box.Touches(spheres_[i])) {
            moving_casters_.push_back(static_cast<int>(i));
        }
    }
    const bool redraw_kept = still_casters_.EndFrame(map.view_proj, map.size_px);
    stats_.shadow_casters_kept = redraw_kept ? 0 : static_cast<int>(kept_casters_.size());

    depth_program_.Use();
    const GLint u_mvp = depth_program_.Uniform("u_mvp");
    auto draw = [&](const std::vector<int>& casters) {
        for (int index : casters) {
            const DrawItem& item = frame.items[static_cast<std::size_t>(index)];
            const GlMesh* mesh = FindMesh(item.mesh);
            const glm::mat4 mvp = map.view_proj * item.world;
            glUniformMatrix4fv(u_mvp, 1, GL_FALSE, glm::value_ptr(mvp));
            glBindVertexArray(mesh->vao);
            glDrawElements(GL_TRIANGLES, mesh->index_count, GL_UNSIGNED_INT, nullptr);
            CountDraw(mesh->index_count);
            ++stats_.shadow_casters;
        }
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces: thin casters (sign boards, a car's roof seen edge on) have no back to draw. The
    // slope-scaled offset and the receivers' normal offset keep surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    if (redraw_kept) {
        kept_shadow_map_.BeginDrawing();
        draw(kept_casters_);
    }
    const GlShadowMap* read = &kept_shadow_map_;
    if (!moving_casters_.empty()) {
        if (kept_casters_.empty()) {
            shadow_map_.BeginDrawing();
        } else {
            shadow_map_.BeginDrawingOver(kept_shadow_map_);
        }
        draw(moving_casters_);
        read = &shadow_map_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, read->DepthTexture());
    glActiveTexture(GL_TEXTURE0);  // uploads elsewhere bind to unit 0 without choosing it
}

}  // namespace engine::render
