#include "game/scenes/block_text.h"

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
    const float left = -r::BlockTextWidth(text, height_m) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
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

}  // namespace game
