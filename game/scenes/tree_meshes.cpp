#include "game/scenes/tree_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/render_data.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/noise_hash.h"
#include "game/scenes/scene_style.h"

namespace game {
namespace {

// Below this share of the view's height a plant is drawn far-off (a broadleaf about 30 m away
// under the chase camera), and below the next, as coarsely as it casts (about 75 m away, where
// the whole tree is a few dozen pixels tall).
constexpr float kFarPlantShare = 0.3f;
constexpr float kDistantPlantShare = 0.12f;

using engine::render::MeshData;
using engine::render::NoiseHash;

// A small seeded sequence: the same plant size always grows the same plant.
class Sprouts {
  public:
    explicit Sprouts(std::uint32_t seed) : state_(NoiseHash(seed)) {}
    float Next() {
        state_ = NoiseHash(state_ + 0x9e3779b9U);
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

  private:
    std::uint32_t state_;
};

std::uint32_t SeedOf(PlantKind kind, glm::vec3 size_m) {
    const auto quantised = [](float v) {
        return static_cast<std::uint32_t>(std::lround(v * 20.0f));
    };
    return quantised(size_m.x) * 7919U + quantised(size_m.y) * 104729U +
           static_cast<std::uint32_t>(kind) * 31U;
}

const glm::vec4 kBark{0.34f, 0.24f, 0.16f, 1.0f};

void AddWood(MeshData& mesh, MeshData part, const glm::mat4& place) {
    engine::render::PaintMesh(part, kBark);
    engine::render::AppendMesh(mesh, part, place);
}

// Foliage is shaded as one soft mass: its normals lean out from the crown's middle, and it darkens
// toward the bottom where the light under a real crown is weakest.
struct Crown {
    glm::vec3 centre;
    float bottom_m;
    float top_m;
};

void AddLeaves(MeshData& mesh, MeshData part, const glm::mat4& place, const Crown& crown,
               glm::vec3 green, Sprouts& sprouts) {
    const std::size_t first = mesh.positions.size();
    engine::render::PaintMesh(part, glm::vec4(green * sprouts.Between(0.88f, 1.08f), 1.0f));
    engine::render::AppendMesh(mesh, part, place);
    const float span = std::max(crown.top_m - crown.bottom_m, 0.1f);
    for (std::size_t i = first; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 out = p - crown.centre;
        if (glm::length(out) > 1e-4f)
            mesh.normals[i] = glm::normalize(glm::mix(mesh.normals[i], glm::normalize(out), 0.6f));
        const float up = std::clamp((p.y - crown.bottom_m) / span, 0.0f, 1.0f);
        mesh.colours[i] = glm::vec4(glm::vec3(mesh.colours[i]) * (0.6f + 0.5f * up), 1.0f);
    }
}

glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), float yaw_rad = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, yaw_rad, glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// How finely a plant is made: as seen up close, as seen far off (where a blob is a few dozen pixels
// across and its facets don't show), or as the few triangles that throw its shadow (the depth
// map's soft edges blur the facets away). The shape, from the same seed, is the same.
enum class Detail { Seen, Far, Caster };

// Segments round the plant's cones, and round and from pole to pole of its blobs.
struct Facets {
    int trunk, limb, cone, blob_round, blob_rings;
};

Facets FacetsFor(Detail detail) {
    switch (detail) {
        case Detail::Seen:
            return {7, 5, 9, 7, 5};
        case Detail::Far:
            return {5, 4, 7, 6, 4};
        case Detail::Caster:
            break;
    }
    return {4, 3, 5, 5, 3};
}

// A blob of leaves: a low sphere, flattened a little, its middle at `centre`.
void AddBlob(MeshData& mesh, glm::vec3 centre, float radius_m, float squash, const Crown& crown,
             glm::vec3 green, Sprouts& sprouts, const Facets& facets) {
    AddLeaves(mesh, engine::render::MakeSphere(radius_m, facets.blob_round, facets.blob_rings),
              At(centre, {1.0f, squash, 1.0f}, sprouts.Between(0.0f, 6.28f)), crown, green,
              sprouts);
}

glm::vec3 LeafGreen(Sprouts& sprouts, glm::vec3 base) {
    // Some crowns lean yellow, some blue-green: a row of one kind still varies.
    const float warm = sprouts.Between(-1.0f, 1.0f);
    return base + glm::vec3(0.05f, 0.02f, -0.02f) * warm;
}

void Trunk(MeshData& mesh, float radius_m, float height_m, const Facets& facets) {
    AddWood(mesh,
            engine::render::MakeCone(radius_m * 1.3f, height_m, radius_m * 0.65f, facets.trunk),
            At({0, 0, 0}));
}

MeshData Broadleaf(glm::vec3 size, Sprouts& s, const Facets& facets) {
    MeshData mesh;
    const float w = size.x, h = size.y;
    const float trunkTop = h * 0.45f;
    const float r = std::max(0.1f, w * 0.05f);
    Trunk(mesh, r, trunkTop + h * 0.1f, facets);
    // Two limbs fork from the trunk into the crown.
    for (int i = 0; i < 2; ++i) {
        const float yaw = s.Between(0.0f, 6.28f) + static_cast<float>(i) * 3.14f;
        glm::mat4 limb = At({0, trunkTop * 0.8f, 0}, glm::vec3(1.0f), yaw);
        limb = glm::rotate(limb, 0.7f, glm::vec3(1, 0, 0));
        AddWood(mesh, engine::render::MakeCone(r * 0.55f, w * 0.35f, r * 0.25f, facets.limb), limb);
    }
    const glm::vec3 green = LeafGreen(s, {0.2f, 0.44f, 0.15f});
    const float crownBottom = trunkTop * 0.8f;
    const Crown crown{{0, (crownBottom + h) * 0.5f, 0}, crownBottom, h};
    const float span = h - crownBottom;
    // Three layers, each narrower and higher than the one below.
    struct Layer {
        int blobs;
        float ring, height, radius;
    };
    for (const Layer layer : {Layer{4, 0.27f, 0.3f, 0.29f}, Layer{3, 0.17f, 0.58f, 0.26f},
                              Layer{1, 0.0f, 0.8f, 0.24f}}) {
        const float turn = s.Between(0.0f, 6.28f);
        for (int b = 0; b < layer.blobs; ++b) {
            const float a =
                turn + 6.2831853f * static_cast<float>(b) / static_cast<float>(layer.blobs);
            const float ring = w * layer.ring * s.Between(0.85f, 1.1f);
            const float radius = w * layer.radius * s.Between(0.85f, 1.1f);
            const float y = std::min(crownBottom + span * layer.height, h - radius * 0.8f);
            AddBlob(mesh, {ring * std::cos(a), y, ring * std::sin(a)}, radius, 0.8f, crown, green,
                    s, facets);
        }
    }
    return mesh;
}

MeshData Conifer(glm::vec3 size, Sprouts& s, const Facets& facets) {
    MeshData mesh;
    const float w = size.x, h = size.y;
    Trunk(mesh, std::max(0.08f, w * 0.06f), h * 0.3f, facets);
    const glm::vec3 green = LeafGreen(s, {0.1f, 0.3f, 0.15f});
    const Crown crown{{0, h * 0.55f, 0}, h * 0.15f, h};
    constexpr int kTiers = 4;
    for (int i = 0; i < kTiers; ++i) {
        const float t = static_cast<float>(i) / kTiers;
        const float bottom = h * (0.15f + 0.2f * static_cast<float>(i));
        const float radius =
            w * 0.5f * (1.0f - 0.22f * static_cast<float>(i)) * s.Between(0.92f, 1.05f);
        const float tall = i == kTiers - 1 ? h - bottom : h * 0.34f;
        AddLeaves(mesh,
                  engine::render::MakeCone(radius, tall, radius * 0.12f * (1.0f - t), facets.cone),
                  At({0, bottom, 0}, glm::vec3(1.0f), s.Between(0.0f, 6.28f)), crown, green, s);
    }
    return mesh;
}

MeshData Poplar(glm::vec3 size, Sprouts& s, const Facets& facets) {
    MeshData mesh;
    const float w = size.x, h = size.y;
    Trunk(mesh, std::max(0.08f, w * 0.07f), h * 0.35f, facets);
    const glm::vec3 green = LeafGreen(s, {0.24f, 0.46f, 0.17f});
    const float bottom = h * 0.18f;
    const Crown crown{{0, (bottom + h) * 0.5f, 0}, bottom, h};
    constexpr int kBlobs = 4;
    // Blobs a step apart, each reaching 0.6 of a step above and below its middle: they overlap,
    // and the top one ends at the tree's height.
    const float step = (h - bottom) / (kBlobs + 0.1f);
    for (int i = 0; i < kBlobs; ++i) {
        const float radius =
            w * 0.5f * (1.0f - 0.15f * static_cast<float>(i)) * s.Between(0.9f, 1.05f);
        const float squash = step * 0.6f / radius;
        const glm::vec3 centre{s.Between(-0.1f, 0.1f) * w,
                               bottom + step * (static_cast<float>(i) + 0.5f),
                               s.Between(-0.1f, 0.1f) * w};
        AddBlob(mesh, centre, radius, squash, crown, green, s, facets);
    }
    return mesh;
}

MeshData Bush(glm::vec3 size, Sprouts& s, const Facets& facets) {
    MeshData mesh;
    const float w = size.x, h = size.y;
    const glm::vec3 green = LeafGreen(s, {0.18f, 0.4f, 0.15f});
    const Crown crown{{0, h * 0.35f, 0}, 0.0f, h};
    const int blobs = 3 + static_cast<int>(s.Next() * 2.0f);
    const float turn = s.Between(0.0f, 6.28f);
    for (int b = 0; b < blobs; ++b) {
        const float a = turn + 6.2831853f * static_cast<float>(b) / static_cast<float>(blobs);
        const float radius = w * s.Between(0.26f, 0.33f);
        const float ring = w * 0.5f - radius;
        const float squash = h / (radius * 2.0f) * s.Between(0.88f, 1.0f);
        AddBlob(mesh, {ring * std::cos(a), radius * squash, ring * std::sin(a)}, radius, squash,
                crown, green, s, facets);
    }
    return mesh;
}

}  // namespace

std::string PlantMeshPath(PlantKind kind) {
    switch (kind) {
        case PlantKind::Broadleaf:
            return "Scenery/Broadleaf";
        case PlantKind::Conifer:
            return "Scenery/Conifer";
        case PlantKind::Poplar:
            return "Scenery/Poplar";
        case PlantKind::Bush:
            return "Scenery/Bush";
    }
    return "Scenery/Bush";
}

namespace {

MeshData MakePlant(PlantKind kind, glm::vec3 size_m, Detail detail) {
    Sprouts sprouts(SeedOf(kind, size_m));
    const Facets facets = FacetsFor(detail);
    switch (kind) {
        case PlantKind::Broadleaf:
            return Broadleaf(size_m, sprouts, facets);
        case PlantKind::Conifer:
            return Conifer(size_m, sprouts, facets);
        case PlantKind::Poplar:
            return Poplar(size_m, sprouts, facets);
        case PlantKind::Bush:
            return Bush(size_m, sprouts, facets);
    }
    return {};
}

}  // namespace

std::string PlantCasterPath(PlantKind kind) {
    return PlantMeshPath(kind) + "Caster";
}

std::string PlantFarPath(PlantKind kind) {
    return PlantMeshPath(kind) + "Far";
}

MeshData MakePlantMesh(PlantKind kind, glm::vec3 size_m) {
    return MakePlant(kind, size_m, Detail::Seen);
}

MeshData MakePlantFar(PlantKind kind, glm::vec3 size_m) {
    return MakePlant(kind, size_m, Detail::Far);
}

MeshData MakePlantCaster(PlantKind kind, glm::vec3 size_m) {
    return MakePlant(kind, size_m, Detail::Caster);
}

void RegisterPlantMeshes(engine::render::MeshLibrary& library) {
    for (int k = 0; k < kPlantKindCount; ++k) {
        const auto kind = static_cast<PlantKind>(k);
        library.Register(PlantMeshPath(kind),
                         [kind](glm::vec3 size_m) { return MakePlantMesh(kind, size_m); });
        library.Register(PlantFarPath(kind),
                         [kind](glm::vec3 size_m) { return MakePlantFar(kind, size_m); });
        library.Register(PlantCasterPath(kind),
                         [kind](glm::vec3 size_m) { return MakePlantCaster(kind, size_m); });
    }
}

engine::GameObject& AddPlant(engine::GameObject& parent, PlantKind kind, glm::vec3 position,
                             float yaw_deg, float width_m, float height_m) {
    engine::GameObject& plant =
        style::AddMesh(parent, kind == PlantKind::Bush ? "Bush" : "Tree", PlantMeshPath(kind),
                       {width_m, height_m, width_m}, position, style::Paint({1, 1, 1}), true);
    plant.transform().localRotation = style::Yaw(yaw_deg);
    auto& drawn = *plant.GetComponent<engine::MeshRenderer>();
    drawn.casterMesh = PlantCasterPath(kind);
    drawn.detailLevels = {{PlantFarPath(kind), kFarPlantShare},
                          {PlantCasterPath(kind), kDistantPlantShare}};
    return plant;
}

}  // namespace game
