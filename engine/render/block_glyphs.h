#pragma once
// A blocky 5 x 7 dot font drawn as flat meshes: painted bay numbers, LED price boards, pump
// displays. Each run of lit dots in a row is one quad, so a glyph costs 2 to 14 triangles, and the
// glyphs of a still sign merge with the rest of the still geometry of their material.
//
// Digits, upper-case letters and ". - / : &" have glyphs; lower-case letters draw as upper case,
// anything else (a space included) draws nothing but still advances.

#include <string>
#include <string_view>

#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"

namespace engine::render {

inline constexpr int kBlockGlyphColumns = 5;
inline constexpr int kBlockGlyphRows = 7;

// True when `c` has dots (lower case counts as its upper case).
bool HasBlockGlyph(char c);
// Which dots of `c` are lit: row 0 is the top, column 0 the left.
bool BlockGlyphDot(char c, int column, int row);

// Glyph `c` in the XY plane facing +Z, `height_m` tall (seven rows of square dots), its
// bottom-left corner at the origin. Empty for a character without dots.
MeshData MakeBlockGlyph(char c, float height_m);
// From one glyph's left edge to the next: six dot columns (five and a gap).
float BlockGlyphAdvance(float height_m);
// Across a line of text: the advances less the trailing gap.
float BlockTextWidth(std::string_view text, float height_m);
// The whole line as one mesh, laid out as MakeBlockGlyph lays a glyph.
MeshData MakeBlockText(std::string_view text, float height_m);

// "Glyphs/<c>": the glyph mesh, built for a size whose y is the glyph's height.
std::string BlockGlyphMeshPath(char c);
void RegisterBlockGlyphs(MeshLibrary& library);

}  // namespace engine::render
