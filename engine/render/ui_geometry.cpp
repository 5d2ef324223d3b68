#include "engine/render/ui_geometry_internal.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/fill_math.h"

namespace engine::render {
namespace {

class Writer {
public:
    Writer(std::vector<UiVertex>& vertices, std::vector<UiBatch>& batches) : vertices_(vertices), batches_(batches) {}

    void Use(TextureId texture) {
        if (batches_.empty() || batches_.back().texture != texture) {
            batches_.push_back({texture, static_cast<int>(vertices_.size()), 0});
        }
    }
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        vertices_.insert(vertices_.end(), {a, b, c});
        batches_.back().count += 3;
    }
    void Quad(UiRect r, glm::vec4 uv, glm::vec4 colour) {
        const UiVertex tl{r.min, {uv.x, uv.y}, colour};
        const UiVertex tr{{r.max.x, r.min.y}, {uv.z, uv.y}, colour};
        const UiVertex br{r.max, {uv.z, uv.w}, colour};
        const UiVertex bl{{r.min.x, r.max.y}, {uv.x, uv.w}, colour};
        Triangle(tl, tr, br);
        Triangle(tl, br, bl);
    }

private:
    std::vector<UiVertex>& vertices_;
    std::vector<UiBatch>& batches_;
};

void AddSolid(Writer& out, const UiSolid& solid) {
    out.Use({});
    const glm::vec2 size = solid.rect.Size();
    const float r = std::clamp(solid.corner_radius_px, 0.0f, std::min(size.x, size.y) * 0.5f);
    const glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (r < 0.5f) {
        out.Quad(solid.rect, uv, solid.colour);
        return;
    }
    const glm::vec2 a = solid.rect.min;
    const glm::vec2 b = solid.rect.max;
    // A cross of three rects plus a quarter fan in each corner.
    out.Quad({{a.x + r, a.y}, {b.x - r, b.y}}, uv, solid.colour);
    out.Quad({{a.x, a.y + r}, {a.x + r, b.y - r}}, uv, solid.colour);
    out.Quad({{b.x - r, a.y + r}, {b.x, b.y - r}}, uv, solid.colour);
    const glm::vec2 centres[4] = {{a.x + r, a.y + r}, {b.x - r, a.y + r}, {b.x - r, b.y - r}, {a.x + r, b.y - r}};
    constexpr int kSteps = 6;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = glm::pi<float>() + glm::half_pi<float>() * static_cast<float>(corner);
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = start + glm::half_pi<float>() * static_cast<float>(i) / kSteps;
            const float a1 = start + glm::half_pi<float>() * static_cast<float>(i + 1) / kSteps;
            const glm::vec2 c = centres[corner];
            out.Triangle({c, {0.5f, 0.5f}, solid.colour},
                         {c + glm::vec2(std::cos(a0), std::sin(a0)) * r, {0.5f, 0.5f}, solid.colour},
                         {c + glm::vec2(std::cos(a1), std::sin(a1)) * r, {0.5f, 0.5f}, solid.colour});
        }
    }
}

void AddImage(Writer& out, const UiImage& image) {
    out.Use(image.texture);
    switch (image.fill) {
        case FillMode::Whole:
            out.Quad(image.rect, image.uv, image.tint);
            break;
        case FillMode::Horizontal: {
            if (image.fill_amount <= 0.0f) {
                break;
            }
            const FilledQuad part = HorizontalFill(image.rect, image.uv, image.fill_amount, image.fill_reversed);
            out.Quad(part.rect, part.uv, image.tint);
            break;
        }
        case FillMode::Radial360: {
            const std::vector<glm::vec2> fan = RadialFillFan(image.fill_amount, image.fill_reversed);
            auto vertex = [&](glm::vec2 p) {
                return UiVertex{glm::mix(image.rect.min, image.rect.max, p),
                                {glm::mix(image.uv.x, image.uv.z, p.x), glm::mix(image.uv.y, image.uv.w, p.y)},
                                image.tint};
            };
            for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
                out.Triangle(vertex(fan[0]), vertex(fan[i]), vertex(fan[i + 1]));
            }
            break;
        }
    }
}

void AddText(Writer& out, const UiText& text, TextCache& cache) {
    const TextTexture line = cache.Get(text.text, text.size_px, text.style);
    if (line.texture.IsNull()) {
        return;
    }
    const glm::vec2 size(line.size_px);
    // Whole pixels keep glyph edges crisp.
    const glm::vec2 origin = glm::floor(AlignInRect(text.rect, size, text.h_align, text.v_align) + 0.5f);
    out.Use(line.texture);
    out.Quad({origin, origin + size}, {0.0f, 0.0f, 1.0f, 1.0f}, text.colour);
}

}  // namespace

void BuildUiGeometry(const UiDrawList& list, TextCache* text, std::vector<UiVertex>& vertices,
                     std::vector<UiBatch>& batches) {
    vertices.clear();
    batches.clear();
    Writer out(vertices, batches);
    for (const UiCommand& command : list.commands) {
        if (const auto* solid = std::get_if<UiSolid>(&command)) {
            AddSolid(out, *solid);
        } else if (const auto* image = std::get_if<UiImage>(&command)) {
            AddImage(out, *image);
        } else if (const auto* line = std::get_if<UiText>(&command); line && text) {
            AddText(out, *line, *text);
        }
    }
    std::erase_if(batches, [](const UiBatch& b) { return b.count == 0; });
}

}  // namespace engine::render
