// levels_preview: loads every level list, checks it, and draws each level from above.
//   example_levels_preview [--content DIR] [--out DIR] [--cards DIR] [--verbose] [--headless]
// With --cards it writes the level grids' pictures there instead: <imageLink>.png, 256x144, the
// plan without the workings (no grid, route, hints or point chain), named by the tables' records.
// DIR defaults to the game's content folder. With --out it writes <list>_<n>.png (n from 1) there:
// ground, floors by height, ramps, obstacles, painted bays, props, the point chain (checkpoints
// blue, fuel orange, parking green), traffic loops, hints, the reference drive (yellow forward,
// magenta reverse, white rings where it waits), the car's start, and red crosses where the drive
// runs into something. Image right is +X, image down is +Z.

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "game/content_paths.h"
#include "game/gameplay/level_file.h"
#include "game/gameplay/level_file_geometry.h"
#include "game/progress/initial_tables.h"

namespace {

// Turns level plans into top-down PNG pictures in plain memory, with no window or renderer. main
// loads and checks the level lists, then either writes grid pictures through DrawCard or prints a
// line per level and, when asked, draws it through DrawLevel. Both of those size a Canvas around
// the level's ground and hand it to DrawPlan. Shapes are given in metres, turned into pixels by
// Scan and mixed in by Blend, so a later shape covers an earlier one and the order of calls in
// DrawPlan decides what stays visible. In the plan's 2D vectors x is world X and y is world Z.
struct Rgb {
    float r, g, b;
};

// ---- A small software canvas, in metres
class Canvas {
  public:
    // Row 0 lies at min.y and rows run towards max.y. The pixel size is cut down to whole pixels,
    // so 48 m at 14 px per metre gives 672, while 10.9 pixels would give 10. The buffer holds
    // three bytes a pixel, red, green and blue, with no padding between rows.
    Canvas(glm::vec2 min, glm::vec2 max, float px_per_m)
        : min_(min),
          scale_(px_per_m),
          width_(static_cast<int>((max.x - min.x) * px_per_m)),
          height_(static_cast<int>((max.y - min.y) * px_per_m)),
          pixels_(static_cast<std::size_t>(width_ * height_) * 3, 0) {}

    // Blending at full alpha replaces what was there, so this also wipes an already painted
    // canvas.
    void Clear(Rgb c) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) Blend(x, y, c, 1);
    }

    // An oriented rectangle (a SolidBox's plan).
    void Box(const game::SolidBox& box, Rgb c, float alpha) {
        const glm::vec2 side = Side(box.heading_deg), forward = Forward(box.heading_deg);
        // Half the diagonal reaches past the corners at any heading, so the square handed to Scan
        // contains the turned box. Half sizes of 3 and 4 give a reach of 5.
        const float reach = glm::length(box.half_size);
        Scan(
            box.center - glm::vec2(reach), box.center + glm::vec2(reach),
            [&](glm::vec2 p) {
                // Projecting the offset on the box's own axes undoes its heading, which leaves a
                // plain comparison with the two half sizes.
                const glm::vec2 d = p - box.center;
                return std::abs(glm::dot(d, side)) <= box.half_size.x &&
                       std::abs(glm::dot(d, forward)) <= box.half_size.y;
            },
            c, alpha);
    }

    // The width is in pixels, not metres, so outlines look equally thick at whatever scale the
    // level is drawn.
    void Outline(const game::SolidBox& box, Rgb c, float width_px = 1.5f) {
        const glm::vec2 side = Side(box.heading_deg) * box.half_size.x;
        const glm::vec2 forward = Forward(box.heading_deg) * box.half_size.y;
        // The corners go round the box in order; listed otherwise, the four lines would cross the
        // middle instead of following the edges.
        const glm::vec2 corners[4] = {box.center - side - forward, box.center + side - forward,
                                      box.center + side + forward, box.center - side + forward};
        for (int i = 0; i < 4; ++i) Line(corners[i], corners[(i + 1) % 4], c, width_px);
    }

    // Paints the points within half the width of the segment, which gives the line round ends that
    // meet neatly at corners.
    void Line(glm::vec2 a, glm::vec2 b, Rgb c, float width_px) {
        const float half = width_px / scale_ / 2;
        Scan(
            glm::min(a, b) - glm::vec2(half), glm::max(a, b) + glm::vec2(half),
            [&](glm::vec2 p) {
                const glm::vec2 ab = b - a;
                // t is how far along the segment the nearest point lies, held to 0..1 so the line
                // stops at its ends. From (0,0) to (10,0), the point (12,0) gives 1.2, held to 1,
                // and so measures 2 m from the end. The small floor on the divisor avoids 0/0 when
                // both ends coincide; the line then becomes a dot.
                const float t =
                    std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
                return glm::length(p - (a + ab * t)) <= half;
            },
            c, 1);
    }

    void Disc(glm::vec2 center, float radius_m, Rgb c, float alpha) {
        Scan(
            center - glm::vec2(radius_m), center + glm::vec2(radius_m),
            [&](glm::vec2 p) { return glm::length(p - center) <= radius_m; }, c, alpha);
    }

    // The radius runs to the middle of the stroke, so half the width falls outside it and the
    // scanned square has to grow by that much.
    void Ring(glm::vec2 center, float radius_m, Rgb c, float width_px) {
        const float half = width_px / scale_ / 2;
        Scan(
            center - glm::vec2(radius_m + half), center + glm::vec2(radius_m + half),
            [&](glm::vec2 p) { return std::abs(glm::length(p - center) - radius_m) <= half; }, c,
            1);
    }

    // size_m reaches from the centre along each axis, so the cross spans twice that in both
    // directions.
    void Cross(glm::vec2 center, float size_m, Rgb c) {
        Line(center - glm::vec2(size_m), center + glm::vec2(size_m), c, 3);
        Line(center + glm::vec2(-size_m, size_m), center + glm::vec2(size_m, -size_m), c, 3);
    }

    // The row stride must match the constructor's unpadded layout. stb returns 0 when it fails,
    // which becomes false here.
    bool Save(const std::filesystem::path& file) const {
        return stbi_write_png(file.string().c_str(), width_, height_, 3, pixels_.data(),
                              width_ * 3) != 0;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Heading 0 points along +Z, which is down in the picture, and 90 along +X, to the right. The
    // sine comes first for that reason.
    static glm::vec2 Forward(float heading_deg) {
        return {std::sin(glm::radians(heading_deg)), std::cos(glm::radians(heading_deg))};
    }
    // Perpendicular to Forward and also of unit length: heading 0 gives (1, 0). Box relies on both
    // to measure half_size.x along it.
    static glm::vec2 Side(float heading_deg) {
        const glm::vec2 f = Forward(heading_deg);
        return {f.y, -f.x};
    }

  private:
    // Calls inside with the world position of each pixel's centre in the given bounds. A pixel is
    // blended at most once per call, so a translucent shape comes out even. The bounds must
    // enclose the shape, or it is cut off at them.
    template <class Inside>
    void Scan(glm::vec2 lo, glm::vec2 hi, Inside inside, Rgb c, float alpha) {
        // Clipping to the canvas here is what lets shapes hang over its edge, as Blend does no
        // check of its own. The extra pixel on the upper bounds makes up for the cast dropping the
        // fraction. A shape wholly outside leaves the first index above the last, and the loops
        // don't run.
        const int x0 = std::max(0, static_cast<int>((lo.x - min_.x) * scale_));
        const int x1 = std::min(width_ - 1, static_cast<int>((hi.x - min_.x) * scale_) + 1);
        const int y0 = std::max(0, static_cast<int>((lo.y - min_.y) * scale_));
        const int y1 = std::min(height_ - 1, static_cast<int>((hi.y - min_.y) * scale_) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p =
                    min_ +
                    glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / scale_;
                if (inside(p)) Blend(x, y, c, alpha);
            }
        }
    }

    // x and y must lie on the canvas and alpha within 0..1; only the colour is clamped. White at
    // alpha 0.5 over black gives 127.5, rounded to 128.
    void Blend(int x, int y, Rgb c, float alpha) {
        uint8_t* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
        const float in[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            const float v = px[i] / 255.0f * (1 - alpha) + std::clamp(in[i], 0.0f, 1.0f) * alpha;
            px[i] = static_cast<uint8_t>(std::lround(v * 255));
        }
    }

    // Members are initialised in this order, and pixels_ is sized from width_ and height_, so it
    // has to stay after them.
    glm::vec2 min_;
    float scale_;
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

// A colour set on the record wins over the one for its kind. Floors and ramps get their colours in
// DrawPlan and don't come through here.
Rgb ObstacleColor(const game::ObstacleRecord& o) {
    if (o.has_color) return {o.color.r, o.color.g, o.color.b};
    switch (o.kind) {
        case game::ObstacleKind::Wall:
            return {0.75f, 0.72f, 0.65f};
        case game::ObstacleKind::Kerb:
            return {0.85f, 0.85f, 0.8f};
        case game::ObstacleKind::Cone:
            return {1.0f, 0.45f, 0.0f};
        case game::ObstacleKind::Pillar:
            return {0.6f, 0.6f, 0.62f};
        case game::ObstacleKind::Barrier:
            return {0.9f, 0.2f, 0.15f};
        case game::ObstacleKind::Building:
            return {0.55f, 0.42f, 0.35f};
        case game::ObstacleKind::Planter:
            return {0.25f, 0.5f, 0.2f};
        default:
            return {0.5f, 0.5f, 0.5f};
    }
}

// Upper floors lighter, so the storeys of a garage read apart.
Rgb FloorColor(float top_m) {
    // The shade rises evenly up to 8 m and stays there above it: a floor at 4 m gives t = 0.5 and
    // the colour (0.51, 0.52, 0.56).
    const float t = std::clamp(top_m / 8.0f, 0.0f, 1.0f);
    return {0.36f + 0.3f * t, 0.37f + 0.3f * t, 0.42f + 0.28f * t};
}

// The plan; `workings` adds what a level's author checks: a 10 m grid, hints, the point chain's
// links, the reference drive and where it runs into something.
void DrawPlan(Canvas& canvas, const game::LevelPlan& level, bool workings) {
    // Paints from the bottom up: ground, grid, storeys, traffic, hints, points, drive, car and
    // crosses. Moving a block changes what it hides.
    const glm::vec2 half = level.ground.size / 2.0f;
    const bool dark = level.weather == game::Weather::Night;
    canvas.Clear({0.16f, 0.3f, 0.16f});
    // The green laid down first stays visible as a border wherever the canvas reaches past the
    // ground.
    canvas.Box({level.ground.center, half, 0, 0, 0},
               dark ? Rgb{0.2f, 0.2f, 0.25f} : Rgb{0.33f, 0.33f, 0.35f}, 1);
    // A faint 10 m grid for scale.
    const glm::vec2 lo = level.ground.center - half, hi = level.ground.center + half;
    // Starts at the first multiple of 10 inside the ground, so lines fall on round world
    // coordinates: an edge at -24 starts at -20. With workings off the condition fails at once and
    // nothing is drawn.
    for (float x = std::ceil(lo.x / 10) * 10; workings && x <= hi.x; x += 10)
        canvas.Line({x, lo.y}, {x, hi.y}, {0.42f, 0.42f, 0.45f}, 1);
    for (float z = std::ceil(lo.y / 10) * 10; workings && z <= hi.y; z += 10)
        canvas.Line({lo.x, z}, {hi.x, z}, {0.42f, 0.42f, 0.45f}, 1);

    // Storey by storey, from the ground up to the highest one the drive reaches: the floor slabs
    // and the ramps leaving them, then what stands on them. Storeys above the drive are left off,
    // so the view looks into the garage with its upper floors lifted away.
    std::vector<float> storeys{0};
    // A storey's height is the top of its slab, where things stand, hence base plus thickness. The
    // ground is entered as 0 beforehand, so the list is never empty.
    for (const auto& o : level.obstacles) {
        if (o.kind == game::ObstacleKind::Floor) storeys.push_back(o.position.y + o.size.y);
    }
    // unique compares neighbours only, so the sort must come first. Slabs whose tops differ by
    // less than 5 cm then count as one storey.
    std::sort(storeys.begin(), storeys.end());
    storeys.erase(std::unique(storeys.begin(), storeys.end(),
                              [](float a, float b) { return std::abs(a - b) < 0.05f; }),
                  storeys.end());
    // The car's start counts too, so a level with no route still shows the storey the car stands
    // on.
    float highest = level.car.start_position.y;
    for (const auto& step : level.route) highest = std::max(highest, step.position.y);
    // Finds the highest storey at or below y, with 5 cm of slack for things set slightly low. With
    // storeys at 0, 3 and 6, a height of 2.96 belongs to index 1 and 2.9 to index 0. Anything
    // below the ground falls to index 0.
    auto storey_of = [&](float y) {
        std::size_t i = 0;
        while (i + 1 < storeys.size() && storeys[i + 1] <= y + 0.05f) ++i;
        return i;
    };
    // Heights are sorted, so the first storey above the drive ends the loop. The slack matches
    // storey_of.
    for (std::size_t storey = 0; storey < storeys.size() && storeys[storey] <= highest + 0.05f;
         ++storey) {
        for (const auto& o : level.obstacles) {
            const game::SolidBox box = game::BoxOf(o);
            // Slabs level with the ground are left out, as the ground itself is already painted
            // there. At 0.9 alpha the storey below shows through faintly.
            if (o.kind == game::ObstacleKind::Floor && storey_of(box.top) == storey && storey > 0) {
                canvas.Box(box, FloorColor(box.top), 0.9f);
                canvas.Outline(box, {0.8f, 0.8f, 0.85f}, 1);
            }
        }
        for (const auto& o : level.obstacles) {
            // A ramp belongs to the storey its base stands on, so the slab above, painted in a
            // later round, can cover its upper end.
            if (o.kind != game::ObstacleKind::Ramp || storey_of(o.position.y) != storey) continue;
            const game::SolidBox box = game::BoxOf(o);
            canvas.Box(box, {0.75f, 0.65f, 0.3f}, 0.9f);
            // chevrons pointing uphill
            const glm::vec2 f = Canvas::Forward(o.heading_deg), s = Canvas::Side(o.heading_deg);
            // Each chevron's tip lies 1 m ahead of its arms. On a 10 m ramp the arms start at -3,
            // 0 and 3 m from the middle, with tips at -2, 1 and 4, all inside the ramp.
            for (float along = -box.half_size.y + 2; along < box.half_size.y - 1; along += 3) {
                const glm::vec2 tip = box.center + f * (along + 1.0f);
                canvas.Line(tip, box.center + f * along + s * (box.half_size.x * 0.6f),
                            {0.3f, 0.25f, 0.1f}, 2);
                canvas.Line(tip, box.center + f * along - s * (box.half_size.x * 0.6f),
                            {0.3f, 0.25f, 0.1f}, 2);
            }
        }
        for (const auto& m : level.markings) {
            if (storey_of(m.position.y) != storey) continue;
            // Markings are flat, with a size in X and Z only; the 1 cm height just fills the box's
            // third dimension.
            canvas.Outline(game::BoxOf(m.position, {m.size.x, 0.01f, m.size.y}, m.heading_deg),
                           {0.95f, 0.95f, 0.9f}, 1.5f);
        }
        for (const auto& o : level.obstacles) {
            if (o.kind == game::ObstacleKind::Floor || o.kind == game::ObstacleKind::Ramp) continue;
            if (storey_of(o.position.y) != storey) continue;
            const game::SolidBox box = game::BoxOf(o);
            const Rgb c = ObstacleColor(o);
            canvas.Box(box, c, 1);
            // Half the fill's brightness gives an edge that sets off touching obstacles of the
            // same colour.
            canvas.Outline(box, {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f}, 1);
        }
        for (const auto& prop : level.props) {
            if (storey_of(prop.position.y) != storey) continue;
            const glm::vec2 at{prop.position.x, prop.position.z};
            // Drawn as an outline so the bays and obstacles under the roof stay visible.
            if (prop.kind == game::PropKind::Canopy) {
                canvas.Outline(
                    game::BoxOf(prop.position, game::kCanopyRoofSize_m, prop.heading_deg),
                    {0.9f, 0.9f, 0.2f}, 1);
            }
            if (prop.kind == game::PropKind::Shower)
                canvas.Ring(at, 1.2f, {0.4f, 0.7f, 1.0f}, 1.5f);
            if (prop.kind == game::PropKind::Tree)
                canvas.Disc(at, 2.0f, {0.1f, 0.45f, 0.12f}, 0.7f);
            // The pool of light is three times as strong at night, when the ground is darker.
            if (prop.kind == game::PropKind::StreetLamp)
                canvas.Disc(at, 3.0f, {1.0f, 0.9f, 0.5f}, dark ? 0.3f : 0.1f);
            // These come after the prop's own symbol, so its solid parts stay visible on top of
            // it.
            for (const game::SolidBox& part : game::PropSolids(prop))
                canvas.Box(part, {0.95f, 0.85f, 0.2f}, 1);
        }
    }
    for (const auto& t : level.traffic) {
        // The remainder joins the last waypoint back to the first, closing the loop.
        for (std::size_t i = 0; i < t.waypoints.size(); ++i) {
            canvas.Line(t.waypoints[i], t.waypoints[(i + 1) % t.waypoints.size()],
                        {0.9f, 0.3f, 0.3f}, 1.5f);
        }
        // The car sits on the first waypoint and faces the second, so a path needs at least two.
        // atan2 takes X before Z to match Forward: a step towards +X gives 90 degrees.
        canvas.Box(game::CarBox({t.waypoints[0].x, 0, t.waypoints[0].y},
                                glm::degrees(std::atan2(t.waypoints[1].x - t.waypoints[0].x,
                                                        t.waypoints[1].y - t.waypoints[0].y))),
                   {t.color.r, t.color.g, t.color.b}, 1);
    }
    // With workings off an empty list takes the place of the hints and the loop is skipped. The
    // route below uses the same form.
    for (const auto& h : workings ? level.hints : decltype(level.hints){}) {
        canvas.Box(game::BoxOf(h.position, h.size, 0), {0.7f, 0.3f, 0.9f}, 0.35f);
    }

    // The point chain.
    for (const auto& p : level.points) {
        const Rgb c = p.kind == game::PointKind::Parking ? Rgb{0.2f, 0.95f, 0.3f}
                      : p.kind == game::PointKind::Fuel  ? Rgb{1.0f, 0.6f, 0.1f}
                                                         : Rgb{0.3f, 0.6f, 1.0f};
        const game::SolidBox box = game::BoxOf(p);
        // An active point is filled more strongly, and one with its collider enabled gets a
        // thicker outline, so the two states can be read separately.
        canvas.Box(box, c, p.active ? 0.6f : 0.25f);
        canvas.Outline(box, c, p.collider_enabled ? 2.5f : 1.0f);
        // The chain ends where FindPoint returns null, and no link is drawn from that point.
        if (const game::PointRecord* next = workings ? level.FindPoint(p.next) : nullptr) {
            canvas.Line({p.position.x, p.position.z}, {next->position.x, next->position.z},
                        {0.4f, 0.9f, 0.9f}, 1);
        }
    }

    // The reference drive.
    glm::vec2 from{level.car.start_position.x, level.car.start_position.z};
    // Each leg starts where the last one ended, the first at the car's start, so from must be
    // moved on at the end of the body.
    for (const auto& step : workings ? level.route : decltype(level.route){}) {
        const glm::vec2 to{step.position.x, step.position.z};
        canvas.Line(from, to, step.reverse ? Rgb{1.0f, 0.2f, 0.9f} : Rgb{1.0f, 0.95f, 0.2f}, 2.5f);
        if (step.wait_s > 0) canvas.Ring(to, 1.0f, {1, 1, 1}, 2);
        from = to;
    }
    // Painted after the route, whose first leg starts under the car and would otherwise run across
    // it.
    const game::SolidBox car = game::CarBox(level.car.start_position, level.car.start_heading_deg);
    canvas.Box(car, {level.car.color.r, level.car.color.g, level.car.color.b}, 1);
    canvas.Outline(car, {1, 1, 1}, 2);
    // The white dot marks the front, 1.6 m ahead of the middle.
    canvas.Disc(car.center + Canvas::Forward(level.car.start_heading_deg) * 1.6f, 0.45f, {1, 1, 1},
                1);

    // The crosses come last so nothing hides them. RouteHits runs only when workings is on.
    for (const game::RouteHit& hit : workings ? game::RouteHits(level, 0.25f, 0) : std::vector<game::RouteHit>{}) {
        canvas.Cross({hit.position.x, hit.position.z}, 1.0f, {1, 0, 0});
    }
}

void DrawLevel(const game::LevelPlan& level, const std::filesystem::path& file) {
    const glm::vec2 half = level.ground.size / 2.0f;
    constexpr float kMargin_m = 4;
    const float longest = std::max(level.ground.size.x, level.ground.size.y) + 2 * kMargin_m;
    // Aims for 1100 pixels on the longer side within limits. A 60 x 40 m ground is 68 m long with
    // margins, which asks for 16.2 px per metre, is held to 14 and gives 952 x 672. A 300 m ground
    // is held up to 4 and comes out 1232 pixels long.
    const float px_per_m = std::clamp(1100.0f / longest, 4.0f, 14.0f);
    Canvas canvas(level.ground.center - half - glm::vec2(kMargin_m),
                  level.ground.center + half + glm::vec2(kMargin_m), px_per_m);
    DrawPlan(canvas, level, true);
    // A failed write is reported but doesn't reach main's exit status.
    if (!canvas.Save(file))
        std::fprintf(stderr, "levels_preview: cannot write %s\n", file.string().c_str());
}

// A grid picture: the plan drawn at twice the size in a 16:9 frame around the ground, then
// averaged down 2x2, so thin lines come out smooth. A lot longer than wide is turned a quarter
// turn (its +Z to the picture's right) to fill the frame.
constexpr int kCardWidth_px = 256, kCardHeight_px = 144;

void DrawCard(const game::LevelPlan& level, const std::filesystem::path& file) {
    constexpr float kMargin_m = 2;
    const glm::vec2 extent = level.ground.size + glm::vec2(2 * kMargin_m);
    const bool turned = extent.y > extent.x;
    const glm::vec2 along = turned ? glm::vec2(extent.y, extent.x) : extent;  // picture x, y
    // Widens the frame when the ground is too tall for 16:9, so nothing is cut off. A 40 x 30 m
    // ground is 44 x 34 with margins; 34 m of height needs 60.4 m of width, so spare room appears
    // at the sides. The float comes first in the product, which keeps the division from being a
    // whole-number one.
    const float width_m = std::max(along.x, along.y * kCardWidth_px / kCardHeight_px);
    const glm::vec2 picture{width_m, width_m * kCardHeight_px / kCardWidth_px};
    // Back to world order, as the canvas itself is never turned; only the reading below swaps the
    // axes.
    const glm::vec2 frame = turned ? glm::vec2(picture.y, picture.x) : picture;
    // A hair over the exact scale, so rounding never leaves the canvas a pixel short.
    const float px_per_m = 2.0f * kCardWidth_px / width_m * 1.001f;
    Canvas canvas(level.ground.center - frame / 2.0f, level.ground.center + frame / 2.0f, px_per_m);
    DrawPlan(canvas, level, false);
    // Output pixel (x, y) reads canvas pixel (x, y), or (y, x) turned.
    auto at = [&](int x, int y, int c) {
        // The swap makes the picture's x follow +Z and its y follow +X.
        const int cx = turned ? y : x, cy = turned ? x : y;
        return canvas.pixels()[(static_cast<size_t>(cy) * canvas.width() + cx) * 3 + c];
    };
    std::vector<uint8_t> out(static_cast<size_t>(kCardWidth_px * kCardHeight_px) * 3);
    for (int y = 0; y < kCardHeight_px; ++y)
        for (int x = 0; x < kCardWidth_px; ++x)
            for (int c = 0; c < 3; ++c) {
                // Sums in int because four bytes can reach 1020. Adding 2 before dividing rounds
                // to nearest: 10, 10, 10 and 13 give 45 / 4 = 11.
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                out[(static_cast<size_t>(y) * kCardWidth_px + x) * 3 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
    // A global setting of stb_image_write, so it holds for later PNGs as well; a higher level
    // trades time for smaller files.
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(file.string().c_str(), kCardWidth_px, kCardHeight_px, 3, out.data(), kCardWidth_px * 3))
        std::fprintf(stderr, "levels_preview: cannot write %s\n", file.string().c_str());
}

}  // namespace

// Unknown arguments are passed over without a message, and so is an option that needs a folder but
// comes last.
int main(int argc, char** argv) {
    std::filesystem::path content = game::DefaultContentDir();
    std::filesystem::path out;
    std::filesystem::path cards;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--content") && i + 1 < argc)
            content = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--cards") && i + 1 < argc)
            cards = argv[++i];
        else if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
    }

    // ---- Load and check: a broken list is reported and skipped, the others still drawn
    std::vector<game::LevelList> lists;
    // Counts lists and time tables that couldn't be used; it alone decides the exit status at
    // either return.
    int failures = 0;
    for (const char* name : {"easy", "medium", "hard", "multi", "tricky"}) {
        try {
            lists.push_back(
                game::LoadLevelList(content / "levels" / (std::string(name) + ".json")));
        } catch (const game::LevelFileError& error) {
            std::fprintf(stderr, "levels_preview: %s\n", error.what());
            ++failures;
        }
    }
    // Has to follow the loop above, since it compares the times with the lists that loaded. A
    // problem here adds one failure and drawing goes on.
    try {
        game::CheckLevelTimes(game::LoadLevelTimes(content / "levels" / "level_times.json"), lists);
    } catch (const game::LevelFileError& error) {
        std::fprintf(stderr, "levels_preview: %s\n", error.what());
        ++failures;
    }

    // ---- Grid pictures, named as the tables' records name them
    if (!cards.empty()) {
        std::filesystem::create_directories(cards);
        const game::GameData tables =
            game::LoadInitialTables(content / "progress" / "initial_game_state.json");
        // Gives a list's picture names in table order. take is generic, so it accepts whatever
        // record type a table holds as long as it has an imageLink.
        auto links = [&tables](game::LevelListKind kind) {
            std::vector<std::string> names;
            auto take = [&names](const auto& list) {
                for (const auto& record : list) names.push_back(record.imageLink);
            };
            switch (kind) {
                case game::LevelListKind::Easy: take(tables.data.levelModel); break;
                case game::LevelListKind::Medium: take(tables.data.mediumLevelModel); break;
                case game::LevelListKind::Hard: take(tables.data.hardLevelModel); break;
                case game::LevelListKind::Multi: take(tables.data.multiLevelModel); break;
                case game::LevelListKind::Tricky: take(tables.data.trickyLevelModel); break;
            }
            return names;
        };
        // Levels and records are matched by position, so reordering one without the other gives
        // pictures the wrong names. The shorter of the two ends the loop, and list.kind picks the
        // table, so a list that failed to load doesn't shift the rest.
        for (const game::LevelList& list : lists) {
            const std::vector<std::string> names = links(list.kind);
            for (std::size_t i = 0; i < list.levels.size() && i < names.size(); ++i)
                DrawCard(list.levels[i], cards / (names[i] + ".png"));
        }
        // Leaves before the report below, so --out has no effect together with --cards.
        return failures == 0 ? 0 : 1;
    }

    // ---- Draw
    if (!out.empty()) std::filesystem::create_directories(out);
    for (const game::LevelList& list : lists) {
        for (std::size_t i = 0; i < list.levels.size(); ++i) {
            const game::LevelPlan& level = list.levels[i];
            // The same arguments as in DrawPlan, so the hits reported here are the ones crossed in
            // the picture.
            const std::vector<game::RouteHit> hits = game::RouteHits(level, 0.25f, 0);
            std::printf(
                "%-6s %2zu  %-32s %4.0f s  %zu points  %3zu obstacles  %3zu route steps%s\n",
                std::string(game::ToString(list.kind)).c_str(), i + 1, level.title.c_str(),
                level.time_s, level.points.size(), level.obstacles.size(), level.route.size(),
                hits.empty() ? "" : "  ROUTE HITS SOMETHING");
            // The step is printed as held, with no 1 added, unlike the level number above it.
            for (std::size_t k = 0; verbose && k < hits.size(); ++k) {
                std::printf("    route[%zu] at (%.1f, %.1f, %.1f) runs into %s\n", hits[k].step,
                            hits[k].position.x, hits[k].position.y, hits[k].position.z,
                            hits[k].what.c_str());
            }
            if (!out.empty()) {
                // Numbered from 1 like the printed line, so a picture can be found from the
                // report.
                DrawLevel(level, out / (std::string(game::ToString(list.kind)) + "_" +
                                        std::to_string(i + 1) + ".png"));
            }
        }
    }
    // A route that hits something shows in the report only; the status stays 0 unless a file
    // failed to load or check.
    return failures == 0 ? 0 : 1;
}
