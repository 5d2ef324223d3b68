/*
 * Builds lines of text as a holder object with one child mesh per drawable character. AddBlockText
 * lays out a single line centred on its holder's origin; AddBoardWords picks a height that fits
 * the board and calls it once per face, with one material shared by both.
 */
#include "game/scenes/block_text.h"

#include <algorithm>

#include "engine/core/render_data.h"
#include "engine/render/block_glyphs.h"

namespace game {

engine::GameObject& AddBlockText(engine::GameObject& parent, const std::string& name,
                                 std::string_view text, float height_m, glm::vec3 position,
                                 TextLie lie, std::shared_ptr<engine::Material> material) {
    namespace r = engine::render;
    engine::GameObject& holder = parent.CreateChild(name);
    holder.transform().localPosition = position;
    if (lie == TextLie::Flat) {
        // Up the glyph (+Y) turns to +Z and its face to +Y; the half turn keeps it unmirrored.
        holder.transform().localRotation =
            glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) *
            glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    }
    // Starts half the line's width to the left, so the holder's origin falls in the middle of the
    // text.
    const float left = -r::BlockTextWidth(text, height_m) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The offset below uses the character's index, not a count of glyphs made, so a skipped
        // character still takes up its advance.
        if (!r::HasBlockGlyph(text[i])) continue;
        engine::GameObject& glyph = holder.CreateChild(std::string(1, text[i]));
        glyph.transform().localPosition = {
            left + r::BlockGlyphAdvance(height_m) * static_cast<float>(i), -height_m / 2, 0};
        auto& renderer = glyph.AddComponent<engine::MeshRenderer>();
        renderer.mesh = r::BlockGlyphMeshPath(text[i]);
        renderer.size = {height_m, height_m, height_m};
        renderer.SetSharedMaterial(material);
    }
    return holder;
}

void AddBoardWords(engine::GameObject& parent, std::string_view text, glm::vec3 board_m,
                   glm::vec3 centre) {
    namespace r = engine::render;
    // Leaves before any child is made, and keeps the width of an empty line out of the division
    // below.
    if (text.empty()) return;
    // The height at which the line takes 90 % of the board's width, at most 45 % of its height.
    const float perMetre = r::BlockTextWidth(text, 1.0f);
    const float height = std::min(board_m.y * 0.45f, board_m.x * 0.9f / perMetre);
    auto white = std::make_shared<engine::Material>();
    white->emissionColor = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    // The words sit 5 mm off each face; the back one is turned half round so it reads correctly
    // from behind.
    for (float side : {1.0f, -1.0f}) {
        engine::GameObject& face = parent.CreateChild("Words");
        face.transform().localPosition = centre + glm::vec3(0, 0, side * (board_m.z / 2 + 0.005f));
        face.transform().localRotation =
            glm::angleAxis(glm::radians(side > 0 ? 0.0f : 180.0f), glm::vec3(0, 1, 0));
        AddBlockText(face, "Line", text, height, {0, 0, 0}, TextLie::Upright, white);
    }
}

}  // namespace game
