#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/render/fill_math.h"
#include "engine/render/ui_geometry_internal.h"

namespace engine::render {
namespace {

UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t),
            glm::mix(a.colour, b.colour, t)};
}

// Keeps the part of a convex polygon on the inner side of one clip edge (Sutherland-Hodgman):
// `axis` 0 is x, 1 is y; `keep_below` keeps coordinates <= `edge`, else >= `edge`.
void ClipPolygon(std::vector<UiVertex>& polygon, std::vector<UiVertex>& scratch, int axis,
                 float edge, bool keep_below) {
    auto inside = [&](const UiVertex& v) {
        return keep_below ? v.position[axis] <= edge : v.position[axis] >= edge;
    };
    scratch.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UiVertex& a = polygon[i];
        const UiVertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) scratch.push_back(a);
        if (inside(a) != inside(b)) {
            scratch.push_back(
                Lerp(a, b, (edge - a.position[axis]) / (b.position[axis] - a.position[axis])));
        }
    }
    polygon.swap(scratch);
}

class Writer {
  public:
    Writer(std::vector<UiVertex>& vertices, std::vector<UiBatch>& batches)
        : vertices_(vertices), batches_(batches) {}

    void Clip(const UiClip& clip) { clip_ = clip; }
    bool FullyClipped(UiRect r) const { return clip_.on && Intersect(r, clip_.rect).IsEmpty(); }
    std::size_t VertexCount() const { return vertices_.size(); }

    void Use(TextureId texture, bool opaque = false) {
        const UiBatch next{texture, static_cast<int>(vertices_.size()), 0, opaque};
        if (batches_.empty() || !batches_.back().SameState(next)) {
            batches_.push_back(next);
        }
    }
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        if (!clip_.on || (Inside(a) && Inside(b) && Inside(c))) {
            Emit(a, b, c);
            return;
        }
        polygon_.assign({a, b, c});
        const UiRect& r = clip_.rect;
        ClipPolygon(polygon_, scratch_, 0, r.min.x, false);
        ClipPolygon(polygon_, scratch_, 0, r.max.x, true);
        ClipPolygon(polygon_, scratch_, 1, r.min.y, false);
        ClipPolygon(polygon_, scratch_, 1, r.max.y, true);
        for (std::size_t i = 1; i + 1 < polygon_.size(); ++i) {
            Emit(polygon_[0], polygon_[i], polygon_[i + 1]);
        }
    }
    // An axis-aligned quad is clipped as a rect, its uvs cut in proportion.
    void Quad(UiRect r, glm::vec4 uv, glm::vec4 colour) {
        if (clip_.on) {
            const UiRect kept = Intersect(r, clip_.rect);
            if (kept.IsEmpty()) {
                return;
            }
            const glm::vec2 size = r.Size();
            const glm::vec2 t0 = (kept.min - r.min) / size;
            const glm::vec2 t1 = (kept.max - r.min) / size;
            uv = {glm::mix(uv.x, uv.z, t0.x), glm::mix(uv.y, uv.w, t0.y),
                  glm::mix(uv.x, uv.z, t1.x), glm::mix(uv.y, uv.w, t1.y)};
            r = kept;
        }
        const UiVertex tl{r.min, {uv.x, uv.y}, colour};
        const UiVertex tr{{r.max.x, r.min.y}, {uv.z, uv.y}, colour};
        const UiVertex br{r.max, {uv.z, uv.w}, colour};
        const UiVertex bl{{r.min.x, r.max.y}, {uv.x, uv.w}, colour};
        Emit(tl, tr, br);
        Emit(tl, br, bl);
    }

  private:
    bool Inside(const UiVertex& v) const {
        const UiRect& r = clip_.rect;
        return v.position.x >= r.min.x && v.position.x <= r.max.x && v.position.y >= r.min.y &&
               v.position.y <= r.max.y;
    }
    void Emit(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        vertices_.insert(vertices_.end(), {a, b, c});
        batches_.back().count += 3;
    }

    std::vector<UiVertex>& vertices_;
    std::vector<UiBatch>& batches_;
    UiClip clip_;
    std::vector<UiVertex> polygon_;
    std::vector<UiVertex> scratch_;
};

constexpr int kCornerSteps = 6;
const glm::vec4 kSolidUv(0.0f, 0.0f, 1.0f, 1.0f);

// Corner `corner` (0 top-left, then clockwise) of a rounded rect: its centre and the angle its
// quarter arc starts at.
glm::vec2 CornerCentre(glm::vec2 a, glm::vec2 b, float r, int corner) {
    const glm::vec2 centres[4] = {
        {a.x + r, a.y + r}, {b.x - r, a.y + r}, {b.x - r, b.y - r}, {a.x + r, b.y - r}};
    return centres[corner];
}
glm::vec2 OnArc(glm::vec2 centre, float r, int corner, int step) {
    const float angle = glm::pi<float>() + glm::half_pi<float>() * static_cast<float>(corner) +
                        glm::half_pi<float>() * static_cast<float>(step) / kCornerSteps;
    return centre + glm::vec2(std::cos(angle), std::sin(angle)) * r;
}

void AddFill(Writer& out, UiRect rect, float r, glm::vec4 colour) {
    if (r < 0.5f) {
        out.Quad(rect, kSolidUv, colour);
        return;
    }
    const glm::vec2 a = rect.min;
    const glm::vec2 b = rect.max;
    // A cross of three rects plus a quarter fan in each corner.
    out.Quad({{a.x + r, a.y}, {b.x - r, b.y}}, kSolidUv, colour);
    out.Quad({{a.x, a.y + r}, {a.x + r, b.y - r}}, kSolidUv, colour);
    out.Quad({{b.x - r, a.y + r}, {b.x, b.y - r}}, kSolidUv, colour);
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec2 c = CornerCentre(a, b, r, corner);
        for (int i = 0; i < kCornerSteps; ++i)
            out.Triangle({c, {0.5f, 0.5f}, colour}, {OnArc(c, r, corner, i), {0.5f, 0.5f}, colour},
                         {OnArc(c, r, corner, i + 1), {0.5f, 0.5f}, colour});
    }
}

// A band `w` wide just inside the edge: four sides and, where the corners are rounded, a quarter
// ring in each corner (each piece covered once, so a see-through colour stays even).
void AddOutline(Writer& out, UiRect rect, float r, float w, glm::vec4 colour) {
    const glm::vec2 a = rect.min;
    const glm::vec2 b = rect.max;
    if (r < w) r = 0.0f;
    const float side = std::max(r, w);  // where the top and bottom bands give way to the sides
    out.Quad({{a.x + r, a.y}, {b.x - r, a.y + w}}, kSolidUv, colour);
    out.Quad({{a.x + r, b.y - w}, {b.x - r, b.y}}, kSolidUv, colour);
    out.Quad({{a.x, a.y + side}, {a.x + w, b.y - side}}, kSolidUv, colour);
    out.Quad({{b.x - w, a.y + side}, {b.x, b.y - side}}, kSolidUv, colour);
    if (r == 0.0f) return;  // square corners: the top and bottom bands ran the whole width
    // Between the bands' ends and the sides' ends lies each corner's ring, radius r down to r - w.
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec2 c = CornerCentre(a, b, r, corner);
        for (int i = 0; i < kCornerSteps; ++i) {
            const UiVertex o0{OnArc(c, r, corner, i), {0.5f, 0.5f}, colour};
            const UiVertex o1{OnArc(c, r, corner, i + 1), {0.5f, 0.5f}, colour};
            const UiVertex i0{OnArc(c, r - w, corner, i), {0.5f, 0.5f}, colour};
            const UiVertex i1{OnArc(c, r - w, corner, i + 1), {0.5f, 0.5f}, colour};
            out.Triangle(o0, o1, i1);
            out.Triangle(o0, i1, i0);
        }
    }
}

void AddSolid(Writer& out, const UiSolid& solid) {
    out.Use({}, solid.colour.a >= 1.0f);
    const glm::vec2 size = solid.rect.Size();
    const float r = std::clamp(solid.corner_radius_px, 0.0f, std::min(size.x, size.y) * 0.5f);
    AddFill(out, solid.rect, r, solid.colour);
    const float w = std::min(solid.outline_px, std::min(size.x, size.y) * 0.5f);
    if (w > 0.0f && solid.outline_colour.a > 0.0f)
        AddOutline(out, solid.rect, r, w, solid.outline_colour);
}

// A point of the image's rect turned about its centre (the identity when it isn't turned).
class Turn {
  public:
    Turn(UiRect rect, float angle_rad)
        : centre_(rect.Centre()), cos_(std::cos(angle_rad)), sin_(std::sin(angle_rad)) {}
    glm::vec2 operator()(glm::vec2 p) const {
        const glm::vec2 d = p - centre_;
        return centre_ + glm::vec2(d.x * cos_ - d.y * sin_, d.x * sin_ + d.y * cos_);
    }

  private:
    glm::vec2 centre_;
    float cos_;
    float sin_;
};

// An image quad: axis-aligned when the image isn't turned (clipped as a rect), else two
// triangles with turned corners.
void ImageQuad(Writer& out, const UiImage& image, UiRect r, glm::vec4 uv) {
    if (image.rotation_rad == 0.0f) {
        out.Quad(r, uv, image.tint);
        return;
    }
    const Turn turn(image.rect, image.rotation_rad);
    const UiVertex tl{turn(r.min), {uv.x, uv.y}, image.tint};
    const UiVertex tr{turn({r.max.x, r.min.y}), {uv.z, uv.y}, image.tint};
    const UiVertex br{turn(r.max), {uv.z, uv.w}, image.tint};
    const UiVertex bl{turn({r.min.x, r.max.y}), {uv.x, uv.w}, image.tint};
    out.Triangle(tl, tr, br);
    out.Triangle(tl, br, bl);
}

void AddImage(Writer& out, const UiImage& image) {
    out.Use(image.texture);
    switch (image.fill) {
        case FillMethod::None:
            ImageQuad(out, image, image.rect, image.uv);
            break;
        case FillMethod::Horizontal: {
            if (image.fill_amount <= 0.0f) {
                break;
            }
            const FilledQuad part =
                HorizontalFill(image.rect, image.uv, image.fill_amount, image.fill_reversed);
            ImageQuad(out, image, part.rect, part.uv);
            break;
        }
        case FillMethod::Radial360: {
            const std::vector<glm::vec2> fan =
                RadialFillFan(image.fill_amount, image.fill_reversed);
            const Turn turn(image.rect, image.rotation_rad);
            auto vertex = [&](glm::vec2 p) {
                return UiVertex{
                    turn(glm::mix(image.rect.min, image.rect.max, p)),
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
    const int wrap_px = text.wrap ? static_cast<int>(text.rect.Size().x) : 0;
    const TextRun& run = cache.Layout(text.text, text.size_px, text.style, wrap_px);
    const glm::vec2 size(run.size_px);
    // Whole pixels keep glyph edges crisp: each atlas texel lands on one screen pixel.
    const glm::vec2 origin =
        glm::floor(AlignInRect(text.rect, size, text.h_align, text.v_align) + 0.5f);
    if (run.glyphs.empty() || out.FullyClipped({origin, origin + size})) {
        return;
    }
    for (const GlyphQuad& glyph : run.glyphs) {
        out.Use(glyph.texture);
        out.Quad({origin + glyph.rect.min, origin + glyph.rect.max}, glyph.uv, text.colour);
    }
}

// Draws that don't overlap may swap places, so runs of one texture that nothing of another texture
// covers in between merge into one batch: a grid's buttons then cost one draw for all their
// rectangles instead of one per button. Overlapping runs keep their order, so the picture is the
// same.
void MergeBatches(std::vector<UiVertex>& vertices, std::vector<UiBatch>& batches) {
    struct Run {
        UiBatch batch;
        glm::vec2 min;
        glm::vec2 max;
        int group;
    };
    std::vector<Run> runs;
    runs.reserve(batches.size());
    for (const UiBatch& b : batches) {
        Run run{b, glm::vec2(std::numeric_limits<float>::max()),
                glm::vec2(std::numeric_limits<float>::lowest()), 0};
        for (int i = b.first; i < b.first + b.count; ++i) {
            run.min = glm::min(run.min, vertices[static_cast<std::size_t>(i)].position);
            run.max = glm::max(run.max, vertices[static_cast<std::size_t>(i)].position);
        }
        runs.push_back(run);
    }
    std::vector<UiBatch> groups;  // each group's state, in drawing order
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run& run = runs[i];
        // The earliest group it may join: not before anything earlier that it overlaps.
        int earliest = 0;
        for (std::size_t j = 0; j < i; ++j) {
            const Run& other = runs[j];
            const bool overlaps = run.min.x < other.max.x && other.min.x < run.max.x &&
                                  run.min.y < other.max.y && other.min.y < run.max.y;
            if (overlaps)
                earliest = std::max(
                    earliest, other.batch.SameState(run.batch) ? other.group : other.group + 1);
        }
        int group = earliest;
        while (group < static_cast<int>(groups.size()) &&
               !groups[static_cast<std::size_t>(group)].SameState(run.batch))
            ++group;
        if (group == static_cast<int>(groups.size())) groups.push_back(run.batch);
        run.group = group;
    }
    if (groups.size() == runs.size()) return;  // nothing merges
    std::vector<UiVertex> merged;
    merged.reserve(vertices.size());
    batches.clear();
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        UiBatch batch = groups[static_cast<std::size_t>(g)];
        batch.first = static_cast<int>(merged.size());
        batch.count = 0;
        for (const Run& run : runs) {
            if (run.group != g) continue;
            merged.insert(merged.end(), vertices.begin() + run.batch.first,
                          vertices.begin() + run.batch.first + run.batch.count);
            batch.count += run.batch.count;
        }
        batches.push_back(batch);
    }
    vertices.swap(merged);
}

}  // namespace

int BuildUiGeometry(const UiDrawList& list, TextCache* text, std::vector<UiVertex>& vertices,
                    std::vector<UiBatch>& batches) {
    vertices.clear();
    batches.clear();
    Writer out(vertices, batches);
    int drawn = 0;
    for (const UiCommand& command : list.commands) {
        const std::size_t before = out.VertexCount();
        if (const auto* clip = std::get_if<UiClip>(&command)) {
            out.Clip(*clip);
        } else if (const auto* solid = std::get_if<UiSolid>(&command)) {
            if (!out.FullyClipped(solid->rect)) AddSolid(out, *solid);
        } else if (const auto* image = std::get_if<UiImage>(&command)) {
            if (!out.FullyClipped(image->rect)) AddImage(out, *image);
        } else if (const auto* line = std::get_if<UiText>(&command); line && text) {
            // Texts may overflow their rect, so only the drawn line is tested against the clip.
            AddText(out, *line, *text);
        }
        drawn += out.VertexCount() > before ? 1 : 0;
    }
    std::erase_if(batches, [](const UiBatch& b) { return b.count == 0; });
    MergeBatches(vertices, batches);
    return drawn;
}

}  // namespace engine::render
