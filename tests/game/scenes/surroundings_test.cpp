// The land round every shipped level: its verges, bushes and trees all stand clear of the ground a
// car drives on and of the rim round it, every kind of plant is a whole plant of the size asked
// for, and a level's surroundings come out the same on every build.

#include "game/scenes/surroundings.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "game/scenes/level_boundary.h"
#include "game/scenes/tree_meshes.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

// The corners lie on the ground plane, so the y of each vector holds the world's z.
struct Footprint {
    glm::vec2 lo, hi;
};

// Every mesh of the level's surroundings as a rectangle on the ground (plants are round, so
// their turn doesn't change it).
std::vector<Footprint> SurroundingsOf(const GroundRecord& ground, float rim_m,
                                      const SurroundingsDef& def) {
    // The engine lives only for this call and the footprints are plain values, so the result stays
    // valid after the shutdown. Every mesh in the scene is collected, which is why the scene holds
    // nothing but the surroundings.
    engine::Engine engine;
    std::vector<Footprint> prints;
    engine.AddSceneToBuild("Land", [&](engine::Scene& scene) {
        BuildSurroundings(scene.CreateObject("Level"), ground, rim_m, def);
    });
    engine.LoadSceneNow("Land");
    for (const engine::MeshRenderer* mesh : engine.FindObjectsOfType<engine::MeshRenderer>()) {
        const glm::vec3 at = mesh->gameObject().transform().position();
        // The position is taken as the middle of the mesh, so half the size goes to each side: a
        // bush 2 m wide at x = 10 covers 9 to 11.
        const glm::vec2 half{mesh->size.x / 2, mesh->size.z / 2};
        prints.push_back({glm::vec2(at.x, at.z) - half, glm::vec2(at.x, at.z) + half});
    }
    engine.Shutdown();
    return prints;
}

TEST(Surroundings, NothingStandsOnTheGroundOrItsRimInAnyLevel) {
    const GameContent& content = testing::ShippedContent();
    // Visits the list kinds numbered 0 to 4; a kind added after them needs a higher bound to be
    // covered.
    for (int list = 0; list < 5; ++list) {
        const auto kind = static_cast<LevelListKind>(list);
        for (int index = 0; index < content.Count(kind); ++index) {
            const auto& plan = content.Slot(kind, index).plan;
            // A slot may have no plan, and then there is no ground to compare with.
            if (!plan) continue;
            SCOPED_TRACE(std::string(ToString(kind)) + " " + std::to_string(index));
            const float rim = BoundaryLookFor(kind).thickness_m;
            // The forbidden rectangle is the ground widened by the rim on every side. Along an
            // axis with centre 10, size 50 and a rim of 0.6 it runs from -15.6 to 35.6.
            const glm::vec2 lo = plan->ground.center - plan->ground.size * 0.5f - glm::vec2(rim);
            const glm::vec2 hi = plan->ground.center + plan->ground.size * 0.5f + glm::vec2(rim);
            const std::vector<Footprint> prints =
                SurroundingsOf(plan->ground, rim, SurroundingsFor(kind, index));
            // Without a minimum count, a level with no scenery at all would pass the loop below.
            EXPECT_GT(prints.size(), 40u) << "trees, bushes and verges round the level";
            for (const Footprint& p : prints) {
                // Two rectangles are clear of each other when a gap separates them along at least
                // one axis. The millimetre of tolerance lets scenery touch the edge of the rim and
                // absorbs rounding.
                const bool apart = p.hi.x <= lo.x + 1e-3f || p.lo.x >= hi.x - 1e-3f ||
                                   p.hi.y <= lo.y + 1e-3f || p.lo.y >= hi.y - 1e-3f;
                ASSERT_TRUE(apart) << "scenery over the drivable area at (" << (p.lo.x + p.hi.x) / 2
                                   << ", " << (p.lo.y + p.hi.y) / 2 << ")";
            }
        }
    }
}

TEST(Surroundings, ALevelGetsTheSameLandEveryTimeAndNeighboursDiffer) {
    const GroundRecord ground{{0, 10}, {40, 50}};
    const auto first = SurroundingsOf(ground, 0.6f, SurroundingsFor(LevelListKind::Easy, 3));
    const auto again = SurroundingsOf(ground, 0.6f, SurroundingsFor(LevelListKind::Easy, 3));
    const auto next = SurroundingsOf(ground, 0.6f, SurroundingsFor(LevelListKind::Easy, 4));
    // The sizes must agree before the loop below may index both lists.
    ASSERT_EQ(first.size(), again.size());
    // Compared exactly, with no tolerance, because the same ground and definition must repeat the
    // same arithmetic.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].lo, again[i].lo);
    // A different number of meshes already counts as different land. The loop runs only when the
    // counts match, so it can't read past the end of the shorter list.
    bool differs = first.size() != next.size();
    for (size_t i = 0; !differs && i < first.size(); ++i) differs = first[i].lo != next[i].lo;
    EXPECT_TRUE(differs);
}

TEST(PlantMeshes, EachKindFillsItsSizeWithATrunkUnderItsLeaves) {
    struct Case {
        PlantKind kind;
        glm::vec3 size;
        bool trunk;
    };
    // Sizes are width, height and depth in metres. The bush is the one kind expected to have no
    // trunk.
    for (const Case c : {Case{PlantKind::Broadleaf, {5.5f, 7.5f, 5.5f}, true},
                         Case{PlantKind::Conifer, {3.8f, 9.0f, 3.8f}, true},
                         Case{PlantKind::Poplar, {2.8f, 10.0f, 2.8f}, true},
                         Case{PlantKind::Bush, {1.9f, 1.3f, 1.9f}, false}}) {
        SCOPED_TRACE(PlantMeshPath(c.kind));
        const engine::render::MeshData mesh = MakePlantMesh(c.kind, c.size);
        ASSERT_TRUE(mesh.IsConsistent());
        // The count of bark and leaves below looks up a colour for each vertex, so there must be
        // exactly one per position.
        ASSERT_EQ(mesh.colours.size(), mesh.positions.size());
        const engine::render::Bounds b = engine::render::ComputeBounds(mesh);
        EXPECT_NEAR(b.min.y, 0.0f, 0.05f) << "stands on the ground";
        // The margins grow with the plant: the 7.5 m broadleaf may be 0.9 m off in height and,
        // being 5.5 m wide, 1.1 m off in width.
        EXPECT_NEAR(b.max.y, c.size.y, c.size.y * 0.12f) << "as tall as asked";
        EXPECT_NEAR(b.Size().x, c.size.x, c.size.x * 0.2f) << "as wide as asked";
        // Bark is brown (more red than green), leaves are green.
        int bark = 0, leaves = 0;
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const glm::vec4 colour = mesh.colours[i];
            (colour.r > colour.g ? bark : leaves) += 1;
        }
        // This works in both directions: a tree needs some bark, and a single vertex redder than
        // it is green would fail the bush.
        EXPECT_EQ(bark > 0, c.trunk);
        EXPECT_GT(leaves, bark) << "mostly leaves";
    }
    // A larger size must change the vertices, so a mesh that ignored the size asked for would
    // fail.
    EXPECT_NE(MakePlantMesh(PlantKind::Broadleaf, {5.5f, 7.5f, 5.5f}).positions,
              MakePlantMesh(PlantKind::Broadleaf, {6.5f, 9.0f, 6.5f}).positions);
}

TEST(PlantMeshes, EachPlantHasSimplerVersionsOfItsOwnShapeFarOffAndForItsShadow) {
    for (int k = 0; k < kPlantKindCount; ++k) {
        const auto kind = static_cast<PlantKind>(k);
        SCOPED_TRACE(PlantMeshPath(kind));
        // One size serves all kinds, since only versions of the same plant are compared with each
        // other.
        const glm::vec3 size{3.0f, 6.0f, 3.0f};
        const engine::render::MeshData seen = MakePlantMesh(kind, size);
        const engine::render::MeshData far = MakePlantFar(kind, size);
        const engine::render::MeshData caster = MakePlantCaster(kind, size);
        ASSERT_TRUE(far.IsConsistent());
        ASSERT_TRUE(caster.IsConsistent());
        EXPECT_LT(far.indices.size(), seen.indices.size());
        // Multiplying both sides keeps the comparison in whole numbers: if the full mesh has 1000
        // indices, the shadow mesh may have at most 600.
        EXPECT_LE(caster.indices.size() * 5, seen.indices.size() * 3)
            << "at most 60% of the triangles";
        EXPECT_EQ(far.colours.size(), far.positions.size()) << "far off it keeps its colours";
        // The shadow mesh needs colours because it is also drawn as the coarsest detail level, as
        // the end of this test checks.
        EXPECT_EQ(caster.colours.size(), caster.positions.size()) << "and in the distance";
        // The same crown in the same place: it keeps its outline, and so does its shadow.
        const engine::render::Bounds a = engine::render::ComputeBounds(seen);
        for (const engine::render::MeshData* simpler : {&far, &caster}) {
            const engine::render::Bounds b = engine::render::ComputeBounds(*simpler);
            for (int axis = 0; axis < 3; ++axis) {
                // A tenth of the size on each axis: 0.3 m sideways and 0.6 m in height. Comparing
                // both ends of the bounds catches a simpler mesh that has the right size but has
                // shifted.
                EXPECT_NEAR(b.min[axis], a.min[axis], 0.1f * size[axis]) << "axis " << axis;
                EXPECT_NEAR(b.max[axis], a.max[axis], 0.1f * size[axis]) << "axis " << axis;
            }
        }
    }
    // The second half checks that a plant placed in a scene is wired to these meshes.
    engine::Engine engine;
    engine.AddSceneToBuild("Plants", [](engine::Scene& scene) {
        AddPlant(scene.CreateObject("Row"), PlantKind::Conifer, {}, 0.0f, 3.0f, 8.0f);
    });
    engine.LoadSceneNow("Plants");
    const auto renderers = engine.FindObjectsOfType<engine::MeshRenderer>();
    // One plant must be one renderer, with its simpler versions attached as detail levels and not
    // as objects of their own.
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_TRUE(renderers[0]->castShadows);
    EXPECT_EQ(renderers[0]->casterMesh, PlantCasterPath(PlantKind::Conifer));
    ASSERT_EQ(renderers[0]->detailLevels.size(), 2u);
    EXPECT_EQ(renderers[0]->detailLevels[0].mesh, PlantFarPath(PlantKind::Conifer));
    EXPECT_EQ(renderers[0]->detailLevels[1].mesh, PlantCasterPath(PlantKind::Conifer))
        << "in the distance, as coarse as its shadow";
    // The thresholds must fall from one level to the next, so the far mesh takes over first and
    // the coarsest one only when the plant is smaller still on screen.
    EXPECT_GT(renderers[0]->detailLevels[0].belowScreenShare,
              renderers[0]->detailLevels[1].belowScreenShare);
}

}  // namespace
}  // namespace game
