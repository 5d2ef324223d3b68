#include "game/scenes/surroundings.h"

#include <array>
#include <cmath>

#include "engine/render/basic_meshes.h"
#include "engine/render/noise_hash.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/scenery_assets.h"
#include "game/scenes/tree_meshes.h"

namespace game {
namespace {

using engine::GameObject;

class Dice {
  public:
    explicit Dice(std::uint32_t seed)
        : state_(engine::render::NoiseHash(seed * 2654435761U + 1U)) {}
    float Next() {
        state_ = engine::render::NoiseHash(state_ + 0x9e3779b9U);
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }
    template <typename T, std::size_t N>
    T Pick(const std::array<T, N>& choices) {
        return choices[static_cast<std::size_t>(Next() * N) % N];
    }

  private:
    std::uint32_t state_;
};

// Sizes come from short lists: each distinct size is a mesh of its own, so a few of them give
// plenty of variety while the renderer keeps few uploads.
void PlantTree(GameObject& parent, glm::vec3 at, Dice& dice) {
    const float roll = dice.Next();
    if (roll < 0.45f)
        AddPlant(parent, PlantKind::Broadleaf, at, dice.Between(0, 360),
                 dice.Pick(std::array{4.5f, 5.5f, 6.5f}), dice.Pick(std::array{6.0f, 7.5f, 9.0f}));
    else if (roll < 0.75f)
        AddPlant(parent, PlantKind::Conifer, at, dice.Between(0, 360),
                 dice.Pick(std::array{3.0f, 3.8f}), dice.Pick(std::array{7.0f, 9.0f, 11.0f}));
    else
        AddPlant(parent, PlantKind::Poplar, at, dice.Between(0, 360),
                 dice.Pick(std::array{2.2f, 2.8f}), dice.Pick(std::array{8.0f, 10.0f}));
}

// One side of the rectangle: `along` runs the side's length, `out` points away from the ground.
struct Side {
    glm::vec2 start;  // the side's first corner, on the rim's outer face
    glm::vec2 along;
    glm::vec2 out;
    float length_m;
};

void Verge(GameObject& parent, const Side& side, const SurroundingsDef& def) {
    // Each strip runs past both corners by the verge's width, so the corners are covered.
    const float length = side.length_m + 2 * def.verge_m;
    const glm::vec2 middle =
        side.start + side.along * (side.length_m / 2) + side.out * (def.verge_m / 2);
    const bool alongX = std::abs(side.along.x) > 0.5f;
    const glm::vec3 size =
        alongX ? glm::vec3(length, 0, def.verge_m) : glm::vec3(def.verge_m, 0, length);
    style::AddMesh(parent, "Verge", engine::render::kPlaneMesh, size, {middle.x, 0.004f, middle.y},
                   style::Paint({0.8f, 0.86f, 0.78f}, scenery::kVerge, {size.x / 4, size.z / 4}));
}

void Bushes(GameObject& parent, const Side& side, const SurroundingsDef& def, Dice& dice) {
    for (float t = 2.0f; t < side.length_m - 1.0f; t += 4.0f) {
        if (dice.Next() >= def.bush_chance) continue;
        const float width = dice.Pick(std::array{1.4f, 1.9f, 2.4f});
        const float away = width / 2 + dice.Between(0.3f, def.verge_m - width / 2);
        const glm::vec2 p =
            side.start + side.along * t + side.out * std::max(away, width / 2 + 0.2f);
        AddPlant(parent, PlantKind::Bush, {p.x, 0, p.y}, dice.Between(0, 360), width,
                 dice.Pick(std::array{1.0f, 1.3f}));
    }
}

void Trees(GameObject& parent, const Side& side, const SurroundingsDef& def, Dice& dice) {
    // Loose rows, each behind the last and offset; trees run on past the corners to close the belt.
    for (int row = 0; row < def.tree_rows; ++row) {
        const float depth = def.verge_m + 3.5f + static_cast<float>(row) * def.belt_m * 0.5f;
        const float overrun = def.verge_m + def.belt_m * 0.5f;
        for (float t = -overrun + static_cast<float>(row) * def.tree_spacing_m * 0.5f;
             t < side.length_m + overrun; t += def.tree_spacing_m * dice.Between(0.8f, 1.3f)) {
            const float out = depth + dice.Between(0.0f, def.belt_m * 0.4f);
            const glm::vec2 p = side.start + side.along * t + side.out * out;
            PlantTree(parent, {p.x, 0, p.y}, dice);
        }
    }
}

}  // namespace

SurroundingsDef SurroundingsFor(LevelListKind list, int index) {
    SurroundingsDef def;
    def.seed = static_cast<std::uint32_t>(list) * 97U + static_cast<std::uint32_t>(index) + 1U;
    if (list == LevelListKind::Tricky) def.bush_chance = 0.5f;  // the fence wants softening
    if (list == LevelListKind::Multi) {
        // The garage's walls hide most of its surroundings from inside: a lighter belt draws less
        // for the same look from above and from the approach.
        def.bush_chance = 0.2f;
        def.tree_rows = 1;
        def.tree_spacing_m = 8.0f;
    }
    return def;
}

void BuildSurroundings(GameObject& root, const GroundRecord& ground, float rim_m,
                       const SurroundingsDef& def) {
    if (ground.size.x <= 0 || ground.size.y <= 0) return;
    GameObject& land = root.CreateChild("Surroundings");
    const glm::vec2 lo = ground.center - ground.size * 0.5f - glm::vec2(rim_m);
    const glm::vec2 hi = ground.center + ground.size * 0.5f + glm::vec2(rim_m);
    const glm::vec2 span = hi - lo;
    const Side sides[4] = {
        {{lo.x, lo.y}, {1, 0}, {0, -1}, span.x},
        {{hi.x, lo.y}, {0, 1}, {1, 0}, span.y},
        {{hi.x, hi.y}, {-1, 0}, {0, 1}, span.x},
        {{lo.x, hi.y}, {0, -1}, {-1, 0}, span.y},
    };
    Dice dice(def.seed);
    for (const Side& side : sides) {
        Verge(land, side, def);
        Bushes(land, side, def, dice);
        Trees(land, side, def, dice);
    }
}

}  // namespace game
