#include "engine/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/varied_plane.h"

namespace engine::render {
namespace {

float Luma(glm::u8vec4 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Mean brightness step between horizontal neighbours `x` and `x + 1` (wrapping), over every row.
float StepAcross(const Image& image, int x) {
    float sum = 0;
    for (int y = 0; y < image.height; ++y)
        sum += std::abs(Luma(image.Pixel(x, y)) - Luma(image.Pixel((x + 1) % image.width, y)));
    return sum / static_cast<float>(image.height);
}

struct Generator {
    std::string name;
    std::function<Image(std::uint32_t seed)> make;
};

TEST(ProceduralTextures, WornAsphaltAndConcreteAreSeededVariedAndTileWithoutASeam) {
    const Generator generators[] = {
        {"asphalt", [](std::uint32_t seed) { return MakeWornAsphalt(128, seed); }},
        {"concrete", [](std::uint32_t seed) { return MakeStainedConcrete(128, seed); }},
        {"deck", [](std::uint32_t seed) { return MakeDeckConcrete(256, 4, seed); }},
    };
    for (const Generator& g : generators) {
        SCOPED_TRACE(g.name);
        const Image a = g.make(7), again = g.make(7), other = g.make(8);
        EXPECT_EQ(a.rgba, again.rgba);
        EXPECT_NE(a.rgba, other.rgba);
        float low = 255, high = 0, interior = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                low = std::min(low, Luma(a.Pixel(x, y)));
                high = std::max(high, Luma(a.Pixel(x, y)));
            }
        EXPECT_GT(high - low, 30.0f) << "flat";
        for (int x = 10; x < 20; ++x) interior += StepAcross(a, x) / 10;
        // The step from the last column back to the first is no bigger than inside the picture;
        // concrete's slab joint lies on the tile's edge by design, so its seam is the joint itself.
        if (g.name == "asphalt") {
            EXPECT_LT(StepAcross(a, a.width - 1), interior * 1.6f);
        }
    }
}

// A deck picture holds several slabs, each its own tone, so a floor tiled with it shows no repeat
// at the scale of one slab; a sawn joint runs along every slab's edge.
TEST(ProceduralTextures, DeckSlabsDifferFromEachOtherAndAreJointed) {
    constexpr int kSize = 256, kSlabs = 4, kSlab = kSize / kSlabs;
    const Image deck = MakeDeckConcrete(kSize, kSlabs, 5);
    float darkest = 255, lightest = 0;
    for (int sy = 0; sy < kSlabs; ++sy)
        for (int sx = 0; sx < kSlabs; ++sx) {
            float mean = 0, joint = 0;
            for (int i = 4; i < kSlab - 4; ++i) {
                for (int j = 4; j < kSlab - 4; ++j)
                    mean += Luma(deck.Pixel(sx * kSlab + i, sy * kSlab + j));
                joint += Luma(deck.Pixel(sx * kSlab, sy * kSlab + i)) +
                         Luma(deck.Pixel(sx * kSlab + i, sy * kSlab));
            }
            mean /= static_cast<float>((kSlab - 8) * (kSlab - 8));
            joint /= static_cast<float>(2 * (kSlab - 8));
            darkest = std::min(darkest, mean);
            lightest = std::max(lightest, mean);
            EXPECT_LT(joint, mean * 0.85f) << "slab " << sx << "," << sy;
        }
    EXPECT_GT(lightest - darkest, 8.0f) << "the slabs all alike";
}

// Chain-link wire is mostly clear, so a fence of it is seen through; its wires are opaque and
// cross in diamonds, and the picture tiles: its edges' columns match the wire pattern's period.
TEST(ProceduralTextures, ChainLinkIsMostlyClearWireThatTiles) {
    const Image link = MakeChainLink(128, 4, {180, 180, 185, 255});
    int clear = 0, solid = 0;
    for (int y = 0; y < link.height; ++y)
        for (int x = 0; x < link.width; ++x) {
            const int a = link.Pixel(x, y).a;
            clear += a == 0;
            solid += a == 255;
        }
    const int all = link.width * link.height;
    EXPECT_GT(clear, all * 6 / 10) << "seen through";
    EXPECT_GT(solid, all / 20) << "the wire itself";
    for (int y = 0; y < link.height; ++y) {
        EXPECT_EQ(link.Pixel(0, y).a, link.Pixel(32, y).a) << "one diamond is 32 pixels";
        EXPECT_EQ(link.Pixel(link.width - 1, y).a, link.Pixel(31, y).a)
            << "the last column runs on into the first";
    }
}

TEST(VariedPlane, PatchesDarkenWithinTheirStrengthAndTheTextureKeepsItsPeriod) {
    VariedPlaneDef def;
    def.size_m = {48, 60};
    def.strength = 0.3f;
    const MeshData plane = MakeVariedPlane(def);
    ASSERT_TRUE(plane.IsConsistent());
    float low = 1, high = 0;
    for (const glm::vec4& c : plane.colours) {
        low = std::min(low, c.r);
        high = std::max(high, c.r);
    }
    EXPECT_GE(low, 1.0f - def.strength - 1e-5f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high - low, 0.08f) << "no visible patches";
    const Bounds b = ComputeBounds(plane);
    EXPECT_EQ(b.Size(), glm::vec3(48, 0, 60));
    // One texture tile per uv_period_m: the uvs span the size over the period.
    float maxU = 0;
    for (const glm::vec2& uv : plane.uvs) maxU = std::max(maxU, uv.x);
    EXPECT_FLOAT_EQ(maxU, 48 / def.uv_period_m);
    VariedPlaneDef other = def;
    other.seed = 2;
    EXPECT_NE(MakeVariedPlane(other).colours, plane.colours);
    EXPECT_EQ(MakeVariedPlane(def).colours, plane.colours);
}

}  // namespace
}  // namespace engine::render
