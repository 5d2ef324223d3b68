/*
 * Draws what lies over a view's solid geometry: falling particles blended into the 3D scene, then
 * the flat UI. Both passes rebuild their triangles on the CPU into reused member vectors, stream
 * them through a vertex buffer of their own and add their draws to stats_. DrawView runs the
 * particles after the transparent items, when the scene's depth is already there to test against,
 * and the UI last, for the screen's view but not for render targets. Each pass sets the depth,
 * culling and blending switches it needs itself.
 */
#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_renderer_internal.h"

namespace engine::render {
namespace {

// Must match the stride and attribute offsets Start gives particle_vao_; PushVertex writes the
// floats in this order.
constexpr int kParticleFloats = 9;  // position 3, colour 4, uv 2
// A particle moving at 10 units a second gets a streak of 10 * 0.045 = 0.45 units.
constexpr float kStreakSeconds = 0.045f;  // streak length as the distance fallen in this time

void PushVertex(std::vector<float>& out, glm::vec3 p, glm::vec4 c, glm::vec2 uv) {
    out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
}

// a-b is one edge (colour ca), d-c the other (colour cb); uv runs -1..1 across for soft edges.
void PushQuad(std::vector<float>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 ca, glm::vec4 cb) {
    // Two triangles, a-b-c and a-c-d, with no index buffer: 6 vertices, so 54 floats a quad.
    PushVertex(out, a, ca, {-1.0f, -1.0f});
    PushVertex(out, b, ca, {1.0f, -1.0f});
    PushVertex(out, c, cb, {1.0f, 1.0f});
    PushVertex(out, a, ca, {-1.0f, -1.0f});
    PushVertex(out, c, cb, {1.0f, 1.0f});
    PushVertex(out, d, cb, {-1.0f, 1.0f});
}

}  // namespace

void GlRenderer::DrawParticles(const FrameDesc& frame, const FrameContext& context) {
    const ParticleBox& desc = frame.particles;
    const bool streaks = desc.fall.shape == engine::ParticleFall::Shape::Streaks;
    // Apply clamps the density to 0..1, so quality can only thin the fall; the cast drops the
    // fraction, and 5 particles at 0.5 become 2.
    const int count = static_cast<int>(static_cast<float>(desc.fall.count) * quality_.particle_density);
    GenerateParticles(desc, count, context.camera_position, particles_);
    stats_.particles = static_cast<int>(particles_.size());
    if (particles_.empty()) {
        return;
    }
    const glm::vec4 colour = desc.fall.color;
    const glm::vec4 faded(colour.r, colour.g, colour.b, 0.0f);
    // The rows of the view matrix's rotation are the camera's right and up axes in world space;
    // GLM indexes the column first, so one row is read across three columns.
    const glm::vec3 right(context.view[0][0], context.view[1][0], context.view[2][0]);
    const glm::vec3 up(context.view[0][1], context.view[1][1], context.view[2][1]);
    particle_vertices_.clear();
    for (const Particle& p : particles_) {
        if (streaks) {
            // Where the particle was a moment ago; the quad fades from full colour at the particle
            // to zero alpha here.
            const glm::vec3 tail = p.position - p.velocity * kStreakSeconds;
            // Perpendicular to both the motion and the line of sight, so the flat streak turns its
            // width towards the camera.
            glm::vec3 side = glm::cross(p.velocity, p.position - context.camera_position);
            const float length = glm::length(side);
            // Scales the side to half the particle's size. For a particle at rest or moving
            // straight along the line of sight the cross product is near zero and gives no
            // direction, so the camera's right axis replaces a division by almost nothing.
            side = length > 1e-5f ? side * (p.size * 0.5f / length) : right * (p.size * 0.5f);
            PushQuad(particle_vertices_, p.position - side, p.position + side, tail + side, tail - side, colour, faded);
        } else {
            const glm::vec3 r = right * (p.size * 0.5f);
            const glm::vec3 u = up * (p.size * 0.5f);
            PushQuad(particle_vertices_, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u,
                     colour, colour);
        }
    }
    // Built when first needed; once it has failed, the flag ends later calls here without
    // compiling again.
    if (!particle_program_.IsValid() &&
        (particle_program_failed_ ||
         !particle_program_.Build("particle", dialect_, shaders::kParticleVertex,
                                  shaders::kParticleFragment, {}, &program_cache_))) {
        particle_program_failed_ = true;  // Build logged why, once
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer scene depth but write none, so the soft edge of one can't cut
    // out another drawn later behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    particle_program_.Use();
    glUniformMatrix4fv(particle_program_.Uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(context.view_proj));
    glBindVertexArray(particle_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particle_vertices_.size() * sizeof(float)),
                 particle_vertices_.data(), GL_STREAM_DRAW);
    glUniform1f(particle_program_.Uniform("u_round"), streaks ? 0.0f : 1.0f);
    // 100 particles give 5400 floats, so 600 vertices, which CountDraw records as 200 triangles.
    const auto vertices = static_cast<GLsizei>(particle_vertices_.size() / kParticleFloats);
    glDrawArrays(GL_TRIANGLES, 0, vertices);
    CountDraw(vertices);
    // glClear obeys this mask as well, so leaving it off would stop later depth clears.
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawUi(const FrameDesc& frame, glm::vec2 size) {
    stats_.ui_drawn = BuildUiGeometry(frame.ui, &text_, ui_vertices_, ui_batches_);
    text_.Flush();  // glyphs first seen in this frame's text
    if (ui_batches_.empty()) {
        return;
    }
    // Without a depth test, later batches cover earlier ones, so the order of ui_batches_ is the
    // stacking order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Keeps the target's alpha at one so screenshots and presents stay opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Uniforms belong to a program, so each needs the size. The plain program comes last and stays
    // in use, which is the state `current` starts from below; swapping the two would draw leading
    // plain batches with the textured program.
    for (GlProgram* program : {&ui_program_, &ui_plain_program_}) {
        program->Use();
        glUniform2f(program->Uniform("u_target_size"), size.x, size.y);
    }
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_vertices_.size() * sizeof(UiVertex)), ui_vertices_.data(),
                 GL_STREAM_DRAW);
    const GlProgram* current = &ui_plain_program_;
    for (const UiBatch& batch : ui_batches_) {
        const GlProgram* wanted = batch.texture.IsNull() ? &ui_plain_program_ : &ui_program_;
        if (wanted != current) {
            current = wanted;
            current->Use();
        }
        if (!batch.texture.IsNull()) {
            BindTexture(0, batch.texture);
        }
        // An opaque batch simply replaces what is under it, with no need to blend with the target.
        if (batch.opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
        }
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        CountDraw(batch.count);
    }
    // The last batch decides whether blending is still on, so it is switched off here for whatever
    // draws next.
    glDisable(GL_BLEND);
}

}  // namespace engine::render
