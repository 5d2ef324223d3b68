#include "engine/render/block_glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::render {
namespace {

TEST(BlockGlyphs, EveryDigitAndLetterFillsItsCellAndFacesTheReader) {
    const std::string all = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-/:&";
    for (char c : all) {
        SCOPED_TRACE(std::string(1, c));
        const MeshData glyph = MakeBlockGlyph(c, 0.7f);
        ASSERT_TRUE(glyph.IsConsistent());
        ASSERT_GT(glyph.TriangleCount(), 0u);
        // No more than one quad per run of dots: at most three runs in a row of five.
        EXPECT_LE(glyph.TriangleCount(), 2u * 3 * kBlockGlyphRows);
        const Bounds b = ComputeBounds(glyph);
        EXPECT_GE(b.min.x, 0.0f);
        EXPECT_GE(b.min.y, 0.0f);
        EXPECT_LE(b.max.x, 0.5f + 1e-5f);  // five dots of 0.1 m
        EXPECT_LE(b.max.y, 0.7f + 1e-5f);
        for (const glm::vec3& n : glyph.normals) EXPECT_EQ(n, glm::vec3(0, 0, 1));
        for (std::size_t t = 0; t < glyph.indices.size(); t += 3) {
            const glm::vec3 a = glyph.positions[glyph.indices[t]],
                            p = glyph.positions[glyph.indices[t + 1]],
                            q = glyph.positions[glyph.indices[t + 2]];
            EXPECT_GT(glm::cross(p - a, q - a).z, 0.0f) << "triangle " << t / 3 << " faces away";
        }
    }
}

TEST(BlockGlyphs, DotsSpellTheCharacterAndLowerCaseReadsAsUpper) {
    // The "1": its stem is the middle column all the way down, its foot the whole bottom row but
    // the outer dots.
    for (int row = 0; row < kBlockGlyphRows; ++row) EXPECT_TRUE(BlockGlyphDot('1', 2, row)) << row;
    EXPECT_FALSE(BlockGlyphDot('1', 0, 6));
    EXPECT_TRUE(BlockGlyphDot('1', 1, 6));
    EXPECT_EQ(MakeBlockGlyph('p', 1).positions, MakeBlockGlyph('P', 1).positions);
    EXPECT_FALSE(HasBlockGlyph(' '));
    EXPECT_EQ(MakeBlockGlyph('#', 1).TriangleCount(), 0u);
}

TEST(BlockGlyphs, ALineAdvancesSixDotsAGlyphAndIsAsWideAsMeasured) {
    const float height = 0.7f;
    EXPECT_FLOAT_EQ(BlockGlyphAdvance(height), 0.6f);
    EXPECT_FLOAT_EQ(BlockTextWidth("12", height), 1.1f);
    const Bounds b = ComputeBounds(MakeBlockText("10", height));
    EXPECT_NEAR(b.max.x - b.min.x, BlockTextWidth("10", height) - 0.1f,
                1e-5f);  // the 1's left dot is dark
    MeshLibrary library;
    RegisterBlockGlyphs(library);
    ASSERT_TRUE(library.Contains(BlockGlyphMeshPath('7')));
    EXPECT_EQ(BlockGlyphMeshPath('a'), "Glyphs/A");
    const auto built = library.Find(BlockGlyphMeshPath('7'), {1, 2.1f, 1});
    ASSERT_TRUE(built);
    EXPECT_NEAR(ComputeBounds(built->submeshes[0].data).max.y, 2.1f, 1e-5f);
}

}  // namespace
}  // namespace engine::render
