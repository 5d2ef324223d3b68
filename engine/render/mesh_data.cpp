/*
 * Checks, measures, joins, cuts and recolours triangle meshes held as parallel arrays. Whatever
 * adds a position must also add a normal and a uv, and a colour when the mesh has colours. Joining
 * copies vertices and shifts the new indices past those already there. Cutting tests each
 * triangle's bounding rectangle first and sends only those it can't settle through four one-plane
 * clips. AppendMesh and ClipToColumn index the arrays unchecked, so their input should already
 * pass IsConsistent.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>

namespace engine::render {

// An empty mesh passes. Colours may be absent, but a partly filled array fails.
bool MeshData::IsConsistent() const {
    const std::size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || (!colours.empty() && colours.size() != n)) {
        return false;
    }
    if (indices.size() % 3 != 0) {
        return false;
    }
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

Bounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) {
        return {};
    }
    // Starts from a real vertex, not the default zero box, which would pull the origin in: x
    // values 3 and 5 must give 3..5, not 0..5.
    Bounds bounds{mesh.positions.front(), mesh.positions.front()};
    for (const glm::vec3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

void AppendMesh(MeshData& mesh, const MeshData& part, const glm::mat4& transform) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // The inverse transpose keeps normals at right angles to their surfaces under uneven scaling,
    // where the plain matrix would tilt them. The transform must be invertible, so no axis may be
    // scaled to 0.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool with_colours = !mesh.colours.empty() || !part.colours.empty();
    // Vertices already there get white before new ones are added, so colour i still belongs to
    // position i.
    if (with_colours && mesh.colours.size() != mesh.positions.size()) {
        mesh.colours.resize(mesh.positions.size(), glm::vec4(1.0f));
    }
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        mesh.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        mesh.normals.push_back(glm::normalize(normal_matrix * part.normals[i]));
        mesh.uvs.push_back(part.uvs[i]);
        if (with_colours) {
            mesh.colours.push_back(part.colours.empty() ? glm::vec4(1.0f) : part.colours[i]);
        }
    }
    // A mirroring transform turns the winding inside out; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        mesh.indices.push_back(base + part.indices[i]);
        mesh.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        mesh.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
}

namespace {

// A vertex being clipped. Positions in double: a cut vertex then comes out as the same float
// whichever neighbouring column computed it, though each reached it through other earlier cuts.
struct ClipVertex {
    glm::dvec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 colour;
};

// The normal comes out shorter than unit length when the two ends differ; ClipToColumn normalises
// it after the last cut.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, double t) {
    const float tf = static_cast<float>(t);
    return {a.position + (b.position - a.position) * t, a.normal + (b.normal - a.normal) * tf,
            a.uv + (b.uv - a.uv) * tf, a.colour + (b.colour - a.colour) * tf};
}

// Keeps the part of `polygon` where sign * (p[axis] - plane) >= 0 (or > 0 when `open`).
void ClipPolygon(std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& scratch, int axis, double plane,
                 double sign, bool open) {
    auto inside = [&](const ClipVertex& v) {
        const double d = sign * (v.position[axis] - plane);
        return open ? d > 0.0 : d >= 0.0;
    };
    // Walks the edges in order, keeping inside corners and adding a point where an edge crosses
    // the plane, so the winding survives. An empty polygon stays empty.
    scratch.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % polygon.size()];
        const bool a_in = inside(a);
        if (a_in) scratch.push_back(a);
        if (a_in != inside(b)) {
            // Always from the lower endpoint, so both columns meeting here compute the same point.
            const bool a_low = a.position[axis] < b.position[axis];
            const ClipVertex& lo = a_low ? a : b;
            const ClipVertex& hi = a_low ? b : a;
            // The ends lie on different sides, so the divisor is never 0: a plane at 3 between 2
            // and 6 gives t = 0.25. Setting the coordinate to the plane afterwards removes any
            // rounding.
            ClipVertex cut = Lerp(lo, hi, (plane - lo.position[axis]) / (hi.position[axis] - lo.position[axis]));
            cut.position[axis] = plane;
            scratch.push_back(cut);
        }
    }
    polygon.swap(scratch);
}

}  // namespace

MeshData ClipToColumn(const MeshData& mesh, glm::vec2 min_xz, glm::vec2 max_xz) {
    MeshData out;
    const bool coloured = !mesh.colours.empty();
    std::vector<std::uint32_t> copied(mesh.VertexCount(), UINT32_MAX);  // whole triangles share their vertices
    auto copy = [&](std::uint32_t i) {
        if (copied[i] == UINT32_MAX) {
            copied[i] = static_cast<std::uint32_t>(out.positions.size());
            out.positions.push_back(mesh.positions[i]);
            out.normals.push_back(mesh.normals[i]);
            out.uvs.push_back(mesh.uvs[i]);
            if (coloured) out.colours.push_back(mesh.colours[i]);
        }
        return copied[i];
    };
    std::vector<ClipVertex> polygon, scratch;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t idx[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        glm::vec2 lo(mesh.positions[idx[0]].x, mesh.positions[idx[0]].z), hi = lo;
        for (std::uint32_t i : idx) {
            lo = glm::min(lo, glm::vec2(mesh.positions[i].x, mesh.positions[i].z));
            hi = glm::max(hi, glm::vec2(mesh.positions[i].x, mesh.positions[i].z));
        }
        // The y of these vectors holds z. Lower sides count as inside and upper ones don't, so a
        // wall lying exactly at x = 10 goes to the column 10..20 and not also to 0..10.
        if (hi.x < min_xz.x || lo.x >= max_xz.x || hi.y < min_xz.y || lo.y >= max_xz.y) continue;
        if (lo.x >= min_xz.x && hi.x < max_xz.x && lo.y >= min_xz.y && hi.y < max_xz.y) {
            for (std::uint32_t i : idx) out.indices.push_back(copy(i));
            continue;
        }
        polygon.clear();
        for (std::uint32_t i : idx) {
            polygon.push_back({glm::dvec3(mesh.positions[i]), mesh.normals[i], mesh.uvs[i],
                               coloured ? mesh.colours[i] : glm::vec4(1.0f)});
        }
        ClipPolygon(polygon, scratch, 0, min_xz.x, 1.0, false);
        ClipPolygon(polygon, scratch, 0, max_xz.x, -1.0, true);
        ClipPolygon(polygon, scratch, 2, min_xz.y, 1.0, false);
        ClipPolygon(polygon, scratch, 2, max_xz.y, -1.0, true);
        if (polygon.size() < 3) continue;
        glm::dvec3 twice_area(0.0);  // a triangle touching the column only along a side leaves a sliver
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            twice_area += glm::cross(polygon[i].position - polygon[0].position, polygon[i + 1].position - polygon[0].position);
        }
        // The fan's cross products add up to a vector whose length is twice the polygon's area.
        // Its squared length is compared, so the limit is 1e-9 square metres for twice the area.
        if (glm::dot(twice_area, twice_area) < 1e-18) continue;
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        for (const ClipVertex& v : polygon) {
            out.positions.emplace_back(v.position);
            out.normals.push_back(glm::normalize(v.normal));
            out.uvs.push_back(v.uv);
            if (coloured) out.colours.push_back(v.colour);
        }
        // Each of the four clips adds at most one corner, so a triangle ends with seven or fewer,
        // and a fan from the first corner covers the convex result.
        for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) {
            out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
        }
    }
    return out;
}

void PaintMesh(MeshData& mesh, glm::vec4 colour) {
    mesh.colours.assign(mesh.positions.size(), colour);
}

}  // namespace engine::render
