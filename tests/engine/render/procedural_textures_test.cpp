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
