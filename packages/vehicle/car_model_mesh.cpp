// The car models' meshes: a lofted body and greenhouse, trim, lights and wheels (see car_model.h).
//
// The body is a stack of cross-sections along Z. Each section is a rounded rectangle whose bottom
// follows the sill line (lifted into an arch over each axle), whose top follows the body's top line
// (boot, deck, bonnet) and whose half-width follows the plan outline (full width, rounded at the
// corners of nose and tail). Normals are averaged over the section grid, so the shell shades
// smooth. The greenhouse is a second loft on top of the body, its faces split into glass and paint
// (pillars, roof). Lights, grille, plates and bumper lips are ribbons laid on the body's surface a
// few millimetres proud of it, so they follow its curves round the corners.

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"
#include "packages/vehicle/car_model.h"

namespace pkg::vehicle {

using engine::render::AppendMesh;
using engine::render::MeshData;

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kProfileRounding =
    0.18f;                         // m: radius of the nose's and tail's edges seen from the side
constexpr float kTipDrop = 0.10f;  // the top comes down this much at the very tip...
constexpr float kTipLift = 0.12f;  // ...and the bottom goes up this much
constexpr float kTumblehome =
    0.035f;  // the flank leans in by this share of the half-width at the top
constexpr float kArchClearance = 0.06f;  // m between the tyre and its arch

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 1 at the tip of an end, 0 from `radius` in: a quarter circle's depth.
float EndRounding(float distance_from_tip, float radius) {
    if (distance_from_tip >= radius) return 0.0f;
    const float t = 1.0f - std::max(distance_from_tip, 0.0f) / radius;
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}

// The body in its own frame (z from the body's middle), as curves over z.
class BodyShape {
  public:
    BodyShape(const CarModelDef& def, CarDetail detail) : def_(def), detail_(detail) {}

    float Front() const { return def_.length * 0.5f; }
    float Rear() const { return -def_.length * 0.5f; }
    float DistanceFromTip(float z) const { return std::min(Front() - z, z - Rear()); }

    float HalfWidth(float z) const {
        return def_.width * 0.5f -
               def_.corner_radius * EndRounding(DistanceFromTip(z), def_.corner_radius);
    }

    // The body's top line: boot lid to deck, the belt through the cabin, bonnet down to the nose.
    float Top(float z) const {
        float y;
        const float belt = def_.belt_height;
        if (z <= def_.rear_screen_base_z) {
            const float t = (z - Rear()) / std::max(def_.rear_screen_base_z - Rear(), 1e-3f);
            y = def_.tail_height + (belt - def_.tail_height) * Smooth(t);
        } else if (z < def_.windscreen_base_z - 0.25f) {
            y = belt;
        } else if (z < def_.windscreen_base_z) {
            y = belt +
                (def_.bonnet_height - belt) * Smooth((z - def_.windscreen_base_z + 0.25f) / 0.25f);
        } else {
            const float t =
                (z - def_.windscreen_base_z) / std::max(Front() - def_.windscreen_base_z, 1e-3f);
            y = def_.bonnet_height - (def_.bonnet_height - def_.nose_height) * std::pow(t, 2.2f);
        }
        return y - kTipDrop * EndRounding(DistanceFromTip(z), kProfileRounding);
    }

    // The underside: the sill, lifted into a round arch over each wheel.
    float Bottom(float z) const {
        float y = def_.sill_height + kTipLift * EndRounding(DistanceFromTip(z), kProfileRounding);
        const float arch = def_.wheel_radius + kArchClearance;
        for (float axle : {def_.wheelbase * 0.5f, -def_.wheelbase * 0.5f}) {
            const float dz = z - (axle - def_.body_centre_z);
            if (std::fabs(dz) < arch)
                y = std::max(y, def_.wheel_radius + std::sqrt(arch * arch - dz * dz));
        }
        return y;
    }

    // Half a cross-section, from the bottom's middle round the left (+X) flank to the top's middle.
    std::vector<glm::vec2> HalfSection(float z) const {
        const float yb = Bottom(z), yt = Top(z), hw = HalfWidth(z);
        const float h = std::max(yt - yb, 0.02f);
        const float rb = std::min(0.06f, h * 0.25f), rt = std::min(0.16f, h * 0.45f);
        const float hw_top = hw * (1.0f - kTumblehome);
        const float crown = 0.015f;
        std::vector<glm::vec2> ring;
        ring.push_back({0.0f, yb});
        const std::vector<float> lower = detail_ != CarDetail::Full
                                             ? std::vector<float>{-90.0f, 0.0f}
                                             : std::vector<float>{-90.0f, -45.0f, 0.0f};
        const std::vector<float> upper =
            detail_ == CarDetail::Distant ? std::vector<float>{0.0f, 90.0f}
            : detail_ == CarDetail::Far   ? std::vector<float>{0.0f, 45.0f, 90.0f}
                                          : std::vector<float>{0.0f, 30.0f, 60.0f, 90.0f};
        for (float a : lower) {
            const float r = glm::radians(a);
            ring.push_back({hw - rb + rb * std::cos(r), yb + rb + rb * std::sin(r)});
        }
        for (float a : upper) {
            const float r = glm::radians(a);
            ring.push_back({hw_top - rt + rt * std::cos(r), yt - rt + rt * std::sin(r)});
        }
        ring.push_back({0.0f, yt + crown});
        return ring;
    }

    // Where the left flank is at height y (inside the body's height range at z).
    float SurfaceX(float z, float y) const {
        const std::vector<glm::vec2> ring = HalfSection(z);
        for (std::size_t i = 1; i < ring.size(); ++i) {
            const glm::vec2 a = ring[i - 1], b = ring[i];
            if ((y >= a.y && y <= b.y) && b.y - a.y > 1e-5f)
                return glm::mix(a.x, b.x, (y - a.y) / (b.y - a.y));
        }
        return y < ring.front().y ? ring[1].x : 0.0f;
    }

    // Stations along z: close together at the rounded ends and over the arches.
    std::vector<float> Stations() const {
        std::vector<float> z;
        const float r = std::max(def_.corner_radius, kProfileRounding);
        const int rounding = detail_ == CarDetail::Full ? 5 : detail_ == CarDetail::Far ? 2 : 1;
        for (int k = 0; k <= rounding; ++k)
            z.push_back(Rear() + r * (1.0f - std::cos(static_cast<float>(k) /
                                                      static_cast<float>(rounding) * kPi * 0.5f)));
        const float inner_from = Rear() + r, inner_to = Front() - r;
        const float spacing = detail_ == CarDetail::Full  ? 0.2f
                              : detail_ == CarDetail::Far ? 0.45f
                                                          : 0.9f;
        const int inner = std::max(2, static_cast<int>((inner_to - inner_from) / spacing));
        for (int k = 1; k < inner; ++k)
            z.push_back(inner_from + (inner_to - inner_from) * static_cast<float>(k) /
                                         static_cast<float>(inner));
        for (int k = rounding; k >= 0; --k)
            z.push_back(Front() - r * (1.0f - std::cos(static_cast<float>(k) /
                                                       static_cast<float>(rounding) * kPi * 0.5f)));
        // The arches' feet, so the cut starts on a station.
        const float arch = def_.wheel_radius + kArchClearance;
        for (float axle : {def_.wheelbase * 0.5f, -def_.wheelbase * 0.5f})
            for (float side : {-1.0f, 1.0f}) z.push_back(axle - def_.body_centre_z + side * arch);
        std::sort(z.begin(), z.end());
        z.erase(std::unique(z.begin(), z.end(),
                            [](float a, float b) { return std::fabs(a - b) < 0.02f; }),
                z.end());
        return z;
    }

    const CarModelDef& def() const { return def_; }

  private:
    const CarModelDef& def_;
    CarDetail detail_;
};

// A grid of points (stations x ring points) made into triangles with smooth normals. `closed_ring`
// joins each ring's last point to its first.
struct Grid {
    std::vector<std::vector<glm::vec3>> rows;
    bool closed_ring = false;

    std::size_t Columns() const { return rows.front().size(); }
    std::size_t Segments() const { return closed_ring ? Columns() : Columns() - 1; }

    std::vector<std::vector<glm::vec3>> Normals(bool flip) const {
        std::vector<std::vector<glm::vec3>> n(rows.size(),
                                              std::vector<glm::vec3>(Columns(), glm::vec3(0.0f)));
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            for (std::size_t j = 0; j < Segments(); ++j) {
                const std::size_t k = (j + 1) % Columns();
                const glm::vec3 a = rows[i][j], b = rows[i][k], c = rows[i + 1][k],
                                d = rows[i + 1][j];
                glm::vec3 f = glm::cross(c - a, d - b);
                if (flip) f = -f;
                n[i][j] += f;
                n[i][k] += f;
                n[i + 1][k] += f;
                n[i + 1][j] += f;
            }
        }
        for (auto& row : n)
            for (auto& v : row)
                v = glm::length(v) > 1e-9f ? glm::normalize(v) : glm::vec3(0.0f, 1.0f, 0.0f);
        return n;
    }
};

// Adds the grid's quads that `keep(i, j)` picks to `mesh`, each with its own four vertices.
template <typename Keep, typename Uv>
void EmitGrid(MeshData& mesh, const Grid& grid, bool flip, Keep keep, Uv uv) {
    const auto normals = grid.Normals(flip);
    for (std::size_t i = 0; i + 1 < grid.rows.size(); ++i) {
        for (std::size_t j = 0; j < grid.Segments(); ++j) {
            if (!keep(i, j)) continue;
            const std::size_t k = (j + 1) % grid.Columns();
            const auto base = static_cast<std::uint32_t>(mesh.positions.size());
            for (auto [r, c] :
                 {std::pair{i, j}, std::pair{i, k}, std::pair{i + 1, k}, std::pair{i + 1, j}}) {
                mesh.positions.push_back(grid.rows[r][c]);
                mesh.normals.push_back(normals[r][c]);
                mesh.uvs.push_back(uv(grid.rows[r][c]));
            }
            if (flip)
                mesh.indices.insert(mesh.indices.end(),
                                    {base, base + 2, base + 1, base, base + 3, base + 2});
            else
                mesh.indices.insert(mesh.indices.end(),
                                    {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

// Whether the grid's quads wind clockwise seen from outside: checked on the quad nearest the top
// of the middle row, whose outside is up.
bool NeedsFlip(const Grid& grid) {
    const std::size_t i = grid.rows.size() / 2;
    std::size_t top = 0;
    for (std::size_t j = 0; j < grid.Columns(); ++j)
        if (grid.rows[i][j].y > grid.rows[i][top].y) top = j;
    const std::size_t j = top == 0 ? 0 : top - 1;
    const std::size_t k = (j + 1) % grid.Columns();
    const glm::vec3 f =
        glm::cross(grid.rows[i + 1][k] - grid.rows[i][j], grid.rows[i + 1][j] - grid.rows[i][k]);
    return f.y < 0.0f;
}

// A flat fan closing an end of the body, facing `facing` (+1 front, -1 rear).
void AddCap(MeshData& mesh, const std::vector<glm::vec3>& ring, float facing,
            const std::function<glm::vec2(glm::vec3)>& uv) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : ring) centre += p;
    centre /= static_cast<float>(ring.size());
    const glm::vec3 n(0.0f, 0.0f, facing);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.push_back(centre);
    for (const glm::vec3& p : ring) mesh.positions.push_back(p);
    for (std::size_t i = 0; i <= ring.size(); ++i) {
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv(i == 0 ? centre : ring[i - 1]));
    }
    const auto count = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t a = base + 1 + i, b = base + 1 + (i + 1) % count;
        const glm::vec3 f = glm::cross(mesh.positions[a] - centre, mesh.positions[b] - centre);
        if (glm::dot(f, n) >= 0.0f)
            mesh.indices.insert(mesh.indices.end(), {base, a, b});
        else
            mesh.indices.insert(mesh.indices.end(), {base, b, a});
    }
}

// Full ring from a half section: the left half, then its mirror back down the right.
std::vector<glm::vec3> FullRing(const std::vector<glm::vec2>& half, float z, bool closed) {
    std::vector<glm::vec3> ring;
    for (const glm::vec2& p : half) ring.push_back({p.x, p.y, z});
    const std::size_t last = closed ? 1 : 0;
    for (std::size_t i = half.size() - 1; i-- > last;) ring.push_back({-half[i].x, half[i].y, z});
    return ring;
}

// Turns every triangle to face the way its vertices' normals point.
void WindAlongNormals(MeshData& mesh) {
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 p0 = mesh.positions[mesh.indices[t]],
                        p1 = mesh.positions[mesh.indices[t + 1]],
                        p2 = mesh.positions[mesh.indices[t + 2]];
        const glm::vec3 n = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                            mesh.normals[mesh.indices[t + 2]];
        if (glm::dot(glm::cross(p1 - p0, p2 - p0), n) < 0.0f)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
}

// --- Ribbons on the body's surface ------------------------------------------------------------

// A strip on the left flank's outline at nose (end = +1) or tail (end = -1), between heights y0 and
// y1, from s0 to s1 metres along the outline from the end's middle, `lift` m proud; mirrored onto
// the right when `both_sides`. The strip's normals point out of the body, level.
MeshData Ribbon(const BodyShape& body, float end, float y0, float y1, float s0, float s1,
                float lift, bool both_sides = true) {
    const float tip = end > 0 ? body.Front() : body.Rear();
    // The outline at height y as (x, z) points from the end's middle outwards and back along the
    // flank.
    auto outline = [&](float y) {
        std::vector<glm::vec2> pts;
        const float x_tip = body.SurfaceX(tip, y);
        for (int k = 0; k <= 8; ++k) pts.push_back({x_tip * static_cast<float>(k) / 8.0f, tip});
        for (int k = 1; k <= 14; ++k) {
            const float d = 0.6f * std::pow(static_cast<float>(k) / 14.0f, 1.6f);
            const float z = tip - end * d;
            pts.push_back({body.SurfaceX(z, y), z});
        }
        return pts;
    };
    auto at = [](const std::vector<glm::vec2>& pts, float s, glm::vec2& normal) {
        float walked = 0.0f;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const float len = glm::length(pts[i] - pts[i - 1]);
            if (walked + len >= s || i + 1 == pts.size()) {
                const float t = len > 1e-6f ? std::clamp((s - walked) / len, 0.0f, 1.0f) : 0.0f;
                const glm::vec2 dir =
                    len > 1e-6f ? (pts[i] - pts[i - 1]) / len : glm::vec2(1.0f, 0.0f);
                normal = {dir.y, -dir.x};
                return glm::mix(pts[i - 1], pts[i], t);
            }
            walked += len;
        }
        return pts.back();
    };
    const auto low = outline(y0), high = outline(y1);
    const int steps = std::max(1, static_cast<int>((s1 - s0) / 0.08f));
    MeshData strip;
    for (int k = 0; k <= steps; ++k) {
        const float s = s0 + (s1 - s0) * static_cast<float>(k) / static_cast<float>(steps);
        glm::vec2 n_low(1.0f, 0.0f), n_high(1.0f, 0.0f);
        const glm::vec2 a = at(low, s, n_low), b = at(high, s, n_high);
        // The outline runs +X from the middle then back along the flank: its left normal points out
        // at the nose, in at the tail.
        const glm::vec2 n = glm::normalize(n_low + n_high) * (end > 0 ? -1.0f : 1.0f);
        const glm::vec3 normal(n.x, 0.0f, n.y);
        strip.positions.push_back(glm::vec3(a.x, y0, a.y) + normal * lift);
        strip.positions.push_back(glm::vec3(b.x, y1, b.y) + normal * lift);
        strip.normals.insert(strip.normals.end(), {normal, normal});
        const float u = static_cast<float>(k) / static_cast<float>(steps);
        strip.uvs.insert(strip.uvs.end(), {{u, 0.0f}, {u, 1.0f}});
    }
    for (int k = 0; k < steps; ++k) {
        const auto b = static_cast<std::uint32_t>(k * 2);
        strip.indices.insert(strip.indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    WindAlongNormals(strip);
    if (!both_sides) return strip;
    MeshData mirrored = strip;
    for (auto& p : mirrored.positions) p.x = -p.x;
    for (auto& n : mirrored.normals) n.x = -n.x;
    for (std::size_t t = 0; t < mirrored.indices.size(); t += 3)
        std::swap(mirrored.indices[t + 1], mirrored.indices[t + 2]);
    AppendMesh(strip, mirrored);
    return strip;
}

// A vertical strip on both flanks at z from y0 to y1, `width` wide along z (door lines, handles).
MeshData FlankStrip(const BodyShape& body, float z, float y0, float y1, float width, float lift) {
    MeshData strip;
    const int steps = 4;
    for (float side : {1.0f, -1.0f}) {
        const auto base = static_cast<std::uint32_t>(strip.positions.size());
        for (int k = 0; k <= steps; ++k) {
            const float y = y0 + (y1 - y0) * static_cast<float>(k) / static_cast<float>(steps);
            const float x = body.SurfaceX(z, y) + lift;
            const glm::vec3 n(side, 0.0f, 0.0f);
            strip.positions.push_back({side * x, y, z - width * 0.5f});
            strip.positions.push_back({side * x, y, z + width * 0.5f});
            strip.normals.insert(strip.normals.end(), {n, n});
            strip.uvs.insert(strip.uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}});
        }
        for (int k = 0; k < steps; ++k) {
            const std::uint32_t b = base + static_cast<std::uint32_t>(k * 2);
            strip.indices.insert(strip.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    WindAlongNormals(strip);
    return strip;
}

// --- Wheels -----------------------------------------------------------------------------------

// A surface of revolution about X from a profile of (radius, x) points; normals smooth round, and
// along the profile. The surface faces left of the profile's direction in the (radius, x) plane:
// a profile running towards -x at constant radius faces outwards.
MeshData Revolve(const std::vector<glm::vec2>& profile, int segments) {
    MeshData mesh;
    const auto columns = static_cast<std::uint32_t>(profile.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        for (std::size_t p = 0; p < profile.size(); ++p) {
            const glm::vec2 prev = profile[p == 0 ? 0 : p - 1],
                            next = profile[std::min(p + 1, profile.size() - 1)];
            const glm::vec2 tangent = next - prev;  // (dr, dx)
            // Outward normal in the (r, x) plane: the profile runs with the body on its right.
            const glm::vec2 n = glm::normalize(glm::vec2(-tangent.y, tangent.x));
            mesh.positions.push_back({profile[p].y, profile[p].x * c, profile[p].x * s});
            mesh.normals.push_back(glm::normalize(glm::vec3(n.y, n.x * c, n.x * s)));
            mesh.uvs.push_back({static_cast<float>(i) / static_cast<float>(segments),
                                static_cast<float>(p) / static_cast<float>(columns - 1)});
        }
    }
    for (int i = 0; i < segments; ++i) {
        for (std::uint32_t p = 0; p + 1 < columns; ++p) {
            const std::uint32_t a = static_cast<std::uint32_t>(i) * columns + p, b = a + columns;
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    WindAlongNormals(mesh);
    return mesh;
}

MeshData Tyre(float radius, float width, int segments, bool square_shoulders) {
    const float h = width * 0.5f, bead = radius * 0.66f;
    if (square_shoulders)
        return Revolve(
            {{bead, -h * 0.9f}, {bead, h * 0.9f}, {radius, h}, {radius, -h}, {bead, -h * 0.9f}},
            segments);
    // (radius, x) round the section: inner bead, inner sidewall, tread with rounded shoulders,
    // outer sidewall, outer bead.
    return Revolve({{bead, -h * 0.9f},
                    {bead, h * 0.9f},
                    {radius * 0.9f, h},
                    {radius, h * 0.5f},
                    {radius, -h * 0.5f},
                    {radius * 0.9f, -h},
                    {bead, -h * 0.9f}},
                   segments);
}

MeshData Rim(float radius, float width, int segments, int spokes) {
    const float h = width * 0.5f, lip = radius * 0.66f;
    const float face = h * 0.75f;  // the spokes' plane, inside the tyre's outer bead
    // The flange round the spokes, facing out, and the barrel behind it, facing the axle.
    MeshData rim =
        Revolve({{lip * 0.8f, face}, {lip * 0.86f, h * 0.9f}, {lip, h * 0.85f}}, segments);
    AppendMesh(rim, Revolve({{lip * 0.93f, -h * 0.6f}, {lip * 0.97f, h * 0.85f}}, segments));
    // Hub: a shallow dome on the axle.
    AppendMesh(rim, Revolve({{0.0f, face + 0.027f},
                             {radius * 0.07f, face + 0.025f},
                             {radius * 0.16f, face + 0.015f},
                             {radius * 0.2f, face}},
                            segments));
    // Spokes: flat bars from the hub to the lip, each with two bevelled sides.
    for (int k = 0; k < spokes; ++k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(spokes);
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), a, glm::vec3(1.0f, 0.0f, 0.0f));
        const float r0 = radius * 0.17f, r1 = lip * 0.84f, w0 = radius * 0.13f, w1 = radius * 0.09f,
                    depth = 0.02f;
        MeshData bar;
        const glm::vec3 p[8] = {{face + 0.01f, r0, -w0 * 0.5f}, {face + 0.01f, r0, w0 * 0.5f},
                                {face + 0.01f, r1, w1 * 0.5f},  {face + 0.01f, r1, -w1 * 0.5f},
                                {face - depth, r0, -w0 * 0.7f}, {face - depth, r0, w0 * 0.7f},
                                {face - depth, r1, w1 * 0.7f},  {face - depth, r1, -w1 * 0.7f}};
        const glm::vec3 middle(face - depth * 0.5f, (r0 + r1) * 0.5f, 0.0f);
        // One flat face, its normal turned out of the bar's middle.
        auto quad = [&](int a0, int a1, int a2, int a3) {
            const auto base = static_cast<std::uint32_t>(bar.positions.size());
            glm::vec3 n = glm::normalize(glm::cross(p[a1] - p[a0], p[a2] - p[a0]));
            if (glm::dot(n, (p[a0] + p[a2]) * 0.5f - middle) < 0.0f) n = -n;
            for (int i : {a0, a1, a2, a3}) {
                bar.positions.push_back(p[i]);
                bar.normals.push_back(n);
                bar.uvs.push_back({0.0f, 0.0f});
            }
            bar.indices.insert(bar.indices.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
        };
        quad(0, 3, 2, 1);  // the face, towards +X
        quad(0, 4, 7, 3);  // one bevel
        quad(1, 2, 6, 5);  // the other
        WindAlongNormals(bar);
        AppendMesh(rim, bar, turn);
    }
    // A dark disc behind the spokes (the brake), so the gaps read as depth.
    MeshData disc = engine::render::MakeDisc(lip * 0.8f, 0.0f, true, segments);
    engine::render::PaintMesh(disc, {0.18f, 0.18f, 0.2f, 1.0f});
    const glm::mat4 disc_to_x =
        glm::rotate(glm::translate(glm::mat4(1.0f), {face - 0.05f, 0.0f, 0.0f}), -kPi * 0.5f,
                    glm::vec3(0.0f, 0.0f, 1.0f));
    AppendMesh(rim, disc, disc_to_x);
    return rim;
}

// A rim from afar: a shallow cone in the spokes' plane, domed like the hub so that it catches the
// light the spokes' bevels would (they blur into one there).
MeshData PlainRim(float radius, float width, int segments) {
    const float lip = radius * 0.66f, face = width * 0.5f * 0.75f;
    return Revolve({{0.0f, face + 0.03f}, {lip * 0.5f, face + 0.015f}, {lip * 0.86f, face}},
                   segments);
}

MeshData Box(glm::vec3 size, glm::vec3 at) {
    MeshData box;
    AppendMesh(box, engine::render::MakeBox(size), glm::translate(glm::mat4(1.0f), at));
    return box;
}

}  // namespace

CarModelParts BuildCarModelParts(const CarModelDef& def, CarDetail detail) {
    const bool far = detail != CarDetail::Full;
    const bool distant = detail == CarDetail::Distant;
    const BodyShape body(def, detail);
    CarModelParts parts;
    const float roof_top = def.roof_height + 0.02f;
    auto side_uv = [&](glm::vec3 p) {
        return glm::vec2((p.z - body.Rear()) / def.length, p.y / roof_top);
    };

    // Lower body.
    Grid shell;
    shell.closed_ring = true;
    const std::vector<float> stations = body.Stations();
    for (float z : stations) shell.rows.push_back(FullRing(body.HalfSection(z), z, true));
    const bool flip = NeedsFlip(shell);
    EmitGrid(
        parts.paint, shell, flip, [](std::size_t, std::size_t) { return true; }, side_uv);
    AddCap(parts.paint, shell.rows.back(), 1.0f, side_uv);
    AddCap(parts.paint, shell.rows.front(), -1.0f, side_uv);

    // Greenhouse: stations from the rear screen's foot to the windscreen's, with the pillars'
    // edges.
    const float pillar = 0.07f;
    std::vector<float> gz;
    const int count = distant ? 3 : far ? 5 : 12;
    for (int k = 0; k <= count; ++k)
        gz.push_back(
            glm::mix(def.rear_screen_base_z, def.windscreen_base_z, static_cast<float>(k) / count));
    for (float z : {def.roof_front_z, def.roof_rear_z, def.b_pillar_z - pillar * 0.5f,
                    def.b_pillar_z + pillar * 0.5f, def.side_glass_rear_z})
        gz.push_back(z);
    std::sort(gz.begin(), gz.end());
    gz.erase(std::unique(gz.begin(), gz.end(),
                         [](float a, float b) { return std::fabs(a - b) < 0.015f; }),
             gz.end());
    auto roof_line = [&](float z) {
        const float base = body.Top(z) - 0.01f;
        if (z >= def.roof_front_z) {
            const float t = (def.windscreen_base_z - z) /
                            std::max(def.windscreen_base_z - def.roof_front_z, 1e-3f);
            return base + (def.roof_height - base) *
                              std::pow(std::clamp(2.0f * t - t * t, 0.0f, 1.0f), 0.9f);
        }
        if (z <= def.roof_rear_z) {
            const float t = (z - def.rear_screen_base_z) /
                            std::max(def.roof_rear_z - def.rear_screen_base_z, 1e-3f);
            return base + (def.roof_height - base) * std::clamp(2.0f * t - t * t, 0.0f, 1.0f);
        }
        const float s = (z - (def.roof_front_z + def.roof_rear_z) * 0.5f) /
                        std::max((def.roof_front_z - def.roof_rear_z) * 0.5f, 1e-3f);
        return def.roof_height + 0.02f * (1.0f - s * s);
    };
    Grid cabin;
    constexpr std::size_t kHalf = 9;  // points in half a greenhouse section
    for (float z : gz) {
        const float base = body.Top(z) - 0.01f, top = std::max(roof_line(z), base);
        const float hb = body.HalfWidth(z) * (1.0f - kTumblehome) - 0.13f;
        const float ht = hb * def.roof_half_width_share;
        const float rr = std::min(0.09f, (top - base) * 0.4f);
        std::vector<glm::vec2> half;
        half.push_back({hb, base});
        half.push_back({glm::mix(hb, ht, 0.35f), glm::mix(base, top - rr, 0.35f)});
        half.push_back({glm::mix(hb, ht, 0.7f), glm::mix(base, top - rr, 0.7f)});
        for (float a : {0.0f, 30.0f, 60.0f, 90.0f}) {
            const float r = glm::radians(a);
            half.push_back({ht - rr + rr * std::cos(r), top - rr + rr * std::sin(r)});
        }
        half.push_back({(ht - rr) * 0.5f, top + 0.01f});
        half.push_back({0.0f, top + 0.012f});
        cabin.rows.push_back(FullRing(half, z, false));
    }
    const bool cabin_flip = NeedsFlip(cabin);
    // Which segments of a section are flank (window height) and which are roof.
    auto is_flank = [&](std::size_t j) { return j < 3 || j >= 2 * kHalf - 5; };
    auto is_top = [&](std::size_t j) { return j >= kHalf - 3 && j < kHalf + 1; };
    auto glass_quad = [&](std::size_t i, std::size_t j) {
        const float z0 = gz[i], z1 = gz[i + 1], zm = 0.5f * (z0 + z1);
        if (is_top(j)) return zm > def.roof_front_z || zm < def.roof_rear_z;
        if (!is_flank(j)) return false;
        const bool in_b_pillar =
            zm > def.b_pillar_z - pillar * 0.5f && zm < def.b_pillar_z + pillar * 0.5f;
        return zm > def.side_glass_rear_z && zm < def.windscreen_base_z - 0.08f && !in_b_pillar;
    };
    EmitGrid(parts.glass, cabin, cabin_flip, glass_quad, side_uv);
    EmitGrid(
        parts.paint, cabin, cabin_flip,
        [&](std::size_t i, std::size_t j) { return !glass_quad(i, j); }, side_uv);

    // Nose and tail: the heights of their flat faces.
    const float f0 = body.Bottom(body.Front()), f1 = body.Top(body.Front());
    const float t0 = body.Bottom(body.Rear()), t1 = body.Top(body.Rear());
    const float nose_x = body.SurfaceX(body.Front(), 0.5f * (f0 + f1));
    const float tail_x = body.SurfaceX(body.Rear(), 0.5f * (t0 + t1));
    AppendMesh(parts.head_lights,
               Ribbon(body, 1.0f, f1 - 0.12f, f1 - 0.02f, nose_x - 0.3f, nose_x + 0.2f, 0.006f));
    // Dark housings round the lamp clusters, so a lamp reads on any paint; a grille. In the
    // distance, where a lamp is a pixel or two, the paint round it does.
    if (!distant) {
        AppendMesh(parts.trim, Ribbon(body, 1.0f, f1 - 0.14f, f1 - 0.005f, nose_x - 0.32f,
                                      nose_x + 0.23f, 0.003f));
        AppendMesh(parts.trim, Ribbon(body, -1.0f, t1 - 0.17f, t1 - 0.015f, tail_x - 0.4f,
                                      tail_x + 0.25f, 0.003f));
        AppendMesh(parts.trim,
                   Ribbon(body, 1.0f, f0 + 0.06f, f1 - 0.05f, 0.0f, nose_x - 0.36f, 0.004f));
    }
    AppendMesh(parts.chrome,
               Ribbon(body, 1.0f, f1 - 0.075f, f1 - 0.055f, 0.0f, nose_x - 0.34f, 0.008f));
    AppendMesh(parts.trim,
               Ribbon(body, 1.0f, f0, f0 + 0.05f, 0.0f, nose_x + 0.5f, 0.004f));  // lower lip
    AppendMesh(parts.plates, Ribbon(body, 1.0f, f0 + 0.065f, f0 + 0.175f, 0.0f, 0.26f, 0.01f));
    AppendMesh(parts.tail_lights,
               Ribbon(body, -1.0f, t1 - 0.15f, t1 - 0.03f, tail_x - 0.08f, tail_x + 0.22f, 0.006f));
    AppendMesh(parts.brake_lights,
               Ribbon(body, -1.0f, t1 - 0.15f, t1 - 0.03f, tail_x - 0.26f, tail_x - 0.08f, 0.006f));
    AppendMesh(parts.reverse_lights,
               Ribbon(body, -1.0f, t1 - 0.15f, t1 - 0.03f, tail_x - 0.38f, tail_x - 0.26f, 0.006f));
    AppendMesh(parts.trim, Ribbon(body, -1.0f, t0, t0 + 0.06f, 0.0f, tail_x + 0.5f, 0.004f));
    AppendMesh(parts.plates, Ribbon(body, -1.0f, t0 + 0.08f, t0 + 0.19f, 0.0f, 0.26f, 0.01f));
    // Plates: a white field inside a dark border (the border is the outer tenth of each ribbon).
    parts.plates.colours.assign(parts.plates.positions.size(),
                                glm::vec4(0.92f, 0.92f, 0.88f, 1.0f));

    // Door lines, handles and mirrors on the flanks: a few pixels from afar, left out there.
    const float line_bottom = def.sill_height + 0.1f, line_top = def.belt_height - 0.04f;
    for (float z : {def.windscreen_base_z - 0.12f, def.b_pillar_z, def.rear_door_z}) {
        if (z <= -9.0f || far) continue;
        AppendMesh(parts.trim, FlankStrip(body, z, std::max(line_bottom, body.Bottom(z) + 0.04f),
                                          line_top, 0.012f, 0.003f));
    }
    for (float z : {def.b_pillar_z + 0.16f, def.rear_door_z + 0.16f}) {
        if (z <= -9.0f || far) continue;
        AppendMesh(parts.chrome,
                   FlankStrip(body, z, line_top - 0.1f, line_top - 0.07f, 0.14f, 0.008f));
    }
    const float mirror_z = def.windscreen_base_z - 0.16f;
    const float mirror_x = body.HalfWidth(mirror_z) * (1.0f - kTumblehome);
    const float belt = body.Top(mirror_z);
    for (float side : {1.0f, -1.0f}) {
        if (far) break;
        // A foot on the door's top corner, and the housing out beside the window.
        AppendMesh(parts.trim,
                   Box({0.14f, 0.05f, 0.1f}, {side * (mirror_x - 0.08f), belt + 0.015f, mirror_z}));
        AppendMesh(parts.paint,
                   Box({0.15f, 0.1f, 0.11f}, {side * (mirror_x + 0.02f), belt + 0.07f, mirror_z}));
        AppendMesh(parts.glass, Box({0.12f, 0.075f, 0.01f},
                                    {side * (mirror_x + 0.02f), belt + 0.07f, mirror_z - 0.056f}));
    }
    if (def.spoiler) {
        const float z = body.Rear() + 0.14f;
        const float top = body.Top(z);
        const float half = body.HalfWidth(z) - 0.12f;
        AppendMesh(parts.paint, Box({2.0f * half, 0.03f, 0.18f}, {0.0f, top + 0.05f, z}));
        for (float side : {1.0f, -1.0f})
            AppendMesh(parts.trim,
                       Box({0.04f, 0.06f, 0.07f}, {side * (half - 0.15f), top + 0.02f, z}));
    }
    // Everything above was drawn in the body's frame; the car's origin is the wheelbase's middle.
    const glm::mat4 to_car = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, def.body_centre_z});
    for (MeshData* part :
         {&parts.paint, &parts.glass, &parts.chrome, &parts.trim, &parts.plates, &parts.head_lights,
          &parts.tail_lights, &parts.brake_lights, &parts.reverse_lights}) {
        MeshData moved;
        AppendMesh(moved, *part, to_car);
        *part = std::move(moved);
    }

    const int wheel_segments = distant ? 6 : far ? 8 : 12;
    parts.tyre = Tyre(def.wheel_radius, def.wheel_width, wheel_segments, distant);
    parts.rim = far ? PlainRim(def.wheel_radius, def.wheel_width, wheel_segments)
                    : Rim(def.wheel_radius, def.wheel_width, wheel_segments, def.spokes);
    return parts;
}

}  // namespace pkg::vehicle
