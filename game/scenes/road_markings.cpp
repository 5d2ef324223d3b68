/*
 * Turns a level plan into flat paint: numbers in the bays, edge lines, dashes and arrows along the
 * traffic loops, and zebra crossings. BuildRoadMarkings drives it all, asking NumberBays and
 * FindLaneCrossings for plain data and passing the results to the Build helpers, which add the
 * meshes under one holder. Loops are 2D, with a point's y standing for world z, and are closed:
 * the last waypoint leads back to the first. Lanes and crossings both start from DistinctLoops and
 * StraightRuns, so they agree on what a straight is.
 */
#include "game/scenes/road_markings.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/render/basic_meshes.h"
#include "game/scenes/block_text.h"
#include "game/scenes/scene_style.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kArrowMesh;
using engine::render::kBoxMesh;
using style::AddMesh;

constexpr float kPaintLift_m = 0.006f;  // over the asphalt, under the bay lines' tops
constexpr float kLine_m = 0.12f;

// Heading 0 points along +z and 90 along +x; HeadingOf is the inverse and shares this convention.
glm::vec2 Forward(float heading_deg) {
    const float r = glm::radians(heading_deg);
    return {std::sin(r), std::cos(r)};
}

float HeadingOf(glm::vec2 d) {
    return glm::degrees(std::atan2(d.x, d.y));
}

// A bay's long axis folded into 0..180, so bays facing either way along a row line up.
float AxisOf(float heading_deg) {
    float a = std::fmod(heading_deg, 180.0f);
    if (a < 0) a += 180.0f;
    // An axis of 179.8 is nearly the same as 0. Left alone it would round to 180 in NumberBays and
    // split one row in two.
    return a > 179.5f ? 0.0f : a;
}

std::shared_ptr<engine::Material> RoadPaint() {
    return style::Paint({0.93f, 0.93f, 0.9f});
}

// A painted strip from a to b (ground plane), `width_m` wide.
void AddStrip(GameObject& parent, glm::vec2 a, glm::vec2 b, float y, float width_m,
              const std::shared_ptr<engine::Material>& paint) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    if (length < 0.05f) return;
    const glm::vec2 mid = (a + b) * 0.5f;
    GameObject& strip =
        AddMesh(parent, "Line", kBoxMesh, {width_m, 0.01f, length}, {mid.x, y, mid.y}, paint);
    // The box is made with its length along local z, so turning it by the heading of d lays it
    // from a to b.
    strip.transform().localRotation = style::Yaw(HeadingOf(d));
}

struct LaneRun {
    std::vector<glm::vec2> points;  // along the lane, in driving order
    float length_m = 0;
};

// The loop's stretches that run straight (turning less than a few degrees at each waypoint).
std::vector<LaneRun> StraightRuns(const std::vector<glm::vec2>& loop) {
    std::vector<LaneRun> runs;
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = loop[i], b = loop[(i + 1) % n];
        const glm::vec2 d = b - a;
        if (glm::length(d) < 1e-3f) continue;
        // The new segment is compared with the line from the run's first point to its latest, not
        // with the last segment alone, so a long gentle curve still breaks up. The limit 0.9995 is
        // the cosine of about 1.8 degrees. An exact repeat of a waypoint is skipped above without
        // ending the run, because the next segment starts from an equal point.
        const bool continues =
            !runs.empty() && runs.back().points.back() == a &&
            std::abs(glm::dot(glm::normalize(d), glm::normalize(a - runs.back().points.front()))) >
                0.9995f;
        if (!continues) runs.push_back({{a}, 0});
        runs.back().points.push_back(b);
        runs.back().length_m += glm::length(d);
    }
    return runs;
}

// Which side of its lane a loop's inside lies on: +1 right, -1 left.
float InsideSide(const std::vector<glm::vec2>& loop) {
    float turning = 0;
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 d0 = loop[(i + 1) % n] - loop[i],
                        d1 = loop[(i + 2) % n] - loop[(i + 1) % n];
        // The cross product of two successive segments is positive for a right turn in the sense
        // of RightOf. For the square (0,0), (10,0), (10,10), (0,10) each corner adds 100, so the
        // sum is 400 and the inside is on the right.
        turning += d0.x * d1.y - d0.y * d1.x;
    }
    return turning > 0 ? 1.0f : -1.0f;
}

glm::vec2 RightOf(glm::vec2 d) {
    return glm::vec2(-d.y, d.x);
}

// The point `s` metres along a run.
glm::vec2 AlongRun(const LaneRun& run, float s) {
    // Goes straight from the first point to the last, which is close enough because a run hardly
    // bends. The length is never zero, as StraightRuns drops segments under a millimetre.
    return glm::mix(run.points.front(), run.points.back(), s / run.length_m);
}

void BuildLane(GameObject& holder, const std::vector<glm::vec2>& loop) {
    const auto paint = RoadPaint();
    const float inside = InsideSide(loop), half = kLaneWidth_m / 2;
    const std::size_t n = loop.size();
    // A solid edge on the outside of the lane all the way round.
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = loop[i], b = loop[(i + 1) % n];
        if (glm::length(b - a) < 1e-3f) continue;
        // The loop is the middle of the lane, so the edge lies half a width, 1.7 m, away from the
        // inside.
        const glm::vec2 out = -inside * RightOf(glm::normalize(b - a)) * half;
        const glm::vec2 stretch = glm::normalize(b - a) * 0.08f;  // closes the joints on bends
        AddStrip(holder, a + out - stretch, b + out + stretch, kPaintLift_m, kLine_m, paint);
    }
    // Along the straights: dashes on the inside, arrows and a crossing.
    for (const LaneRun& run : StraightRuns(loop)) {
        if (run.length_m < 8.0f) continue;
        const glm::vec2 dir = glm::normalize(run.points.back() - run.points.front());
        const glm::vec2 in = inside * RightOf(dir) * half;
        // Dashes are 1.5 m long, start every 4 m and keep 1 m clear at both ends: an 8 m run gets
        // two, at 1 to 2.5 and 5 to 6.5.
        for (float s = 1.0f; s + 1.5f <= run.length_m - 1.0f; s += 4.0f)
            AddStrip(holder, AlongRun(run, s) + in, AlongRun(run, s + 1.5f) + in, kPaintLift_m,
                     kLine_m, paint);
        if (run.length_m < 16.0f) continue;
        // Arrows keep off the middle, where FindLaneCrossings puts its zebra: on a 20 m run they
        // sit at 4.4 and 15.6, the crossing at 10.
        for (float at : {0.22f, 0.78f}) {
            const glm::vec2 p = AlongRun(run, run.length_m * at);
            GameObject& arrow = AddMesh(holder, "Arrow", kArrowMesh, {0.9f, 0.01f, 2.6f},
                                        {p.x, kPaintLift_m, p.y}, paint);
            arrow.transform().localRotation = style::Yaw(HeadingOf(dir));
        }
    }
}

void BuildCrossing(GameObject& holder, const LaneCrossing& c) {
    GameObject& zebra = holder.CreateChild("Crossing");
    zebra.transform().localPosition = c.position + glm::vec3(0, kPaintLift_m, 0);
    zebra.transform().localRotation = style::Yaw(c.lane_heading_deg);
    const auto paint = RoadPaint();
    // Five stripes 0.66 m apart and 0.42 m wide span 3.06 m, which fits between the edge lines of
    // a 3.4 m lane.
    for (int i = -2; i <= 2; ++i)
        AddMesh(zebra, "Stripe", kBoxMesh, {0.42f, 0.01f, 2.6f},
                {0.66f * static_cast<float>(i), 0, 0}, paint);
}

void BuildNumber(GameObject& holder, const BayNumber& bay) {
    GameObject& o = holder.CreateChild("BayNumber");
    o.transform().localPosition = bay.position;
    o.transform().localRotation = style::Yaw(bay.heading_deg);
    // Near the bay's open end, read by a driver pulling in.
    AddBlockText(o, std::to_string(bay.number), std::to_string(bay.number), 0.62f,
                 {0, kPaintLift_m, -bay.size.y / 2 + 0.75f}, TextLie::Flat, RoadPaint());
}

// Cars that share a loop start at different waypoints of it: paint each loop once.
std::vector<const std::vector<glm::vec2>*> DistinctLoops(const LevelPlan& level) {
    // The pointers lead into level.traffic, so the plan must outlive the list and stay unchanged
    // meanwhile.
    std::vector<const std::vector<glm::vec2>*> loops;
    for (const TrafficRecord& t : level.traffic) {
        const bool seen =
            std::any_of(loops.begin(), loops.end(), [&](const std::vector<glm::vec2>* l) {
                // Loops count as the same when they have equally many waypoints and the kept one
                // contains this one's first waypoint, compared exactly.
                return l->size() == t.waypoints.size() &&
                       std::find(l->begin(), l->end(), t.waypoints.front()) != l->end();
            });
        if (!seen) loops.push_back(&t.waypoints);
    }
    return loops;
}

}  // namespace

std::vector<BayNumber> NumberBays(const LevelPlan& level) {
    std::vector<BayNumber> bays;
    const auto add = [&](glm::vec3 p, glm::vec2 size, float heading) {
        // The first bay added within 0.3 m wins. Markings go in before the parking spot, so a spot
        // that is also marked keeps the marking's size and heading.
        for (const BayNumber& b : bays)
            if (glm::length(b.position - p) < 0.3f) return;
        bays.push_back({p, size, heading, 0});
    };
    for (const MarkingRecord& m : level.markings) add(m.position, m.size, m.heading_deg);
    const PointRecord& spot = level.ParkingSpot();
    add(spot.position, spot.bay_size, spot.heading_deg);

    // Storey, then the direction of the row's bays, then the row's line: bays whose centres lie
    // within a metre of the same line across their long axis share a row.
    const auto storey = [](const BayNumber& b) {
        // Heights are rounded to whole metres, so bays at 2.9 and 3.1 are both on storey 3.
        return static_cast<int>(std::lround(b.position.y));
    };
    const auto axis = [](const BayNumber& b) {
        return static_cast<int>(std::lround(AxisOf(b.heading_deg)));
    };
    const auto line = [](const BayNumber& b) {
        // Measured along the bays' long axis, so side by side bays share it: with heading 0 and
        // centres at x = 0, 2.7 and 5.4 and z = 10, the line is 10 for all three and across gives
        // 0, 2.7 and 5.4.
        return glm::dot(glm::vec2(b.position.x, b.position.z), Forward(AxisOf(b.heading_deg)));
    };
    const auto across = [](const BayNumber& b) {
        const glm::vec2 f = Forward(AxisOf(b.heading_deg));
        return glm::dot(glm::vec2(b.position.x, b.position.z), glm::vec2(f.y, -f.x));
    };
    // This order makes the bays of a row neighbours in the list, which the grouping loop below
    // relies on.
    std::sort(bays.begin(), bays.end(), [&](const BayNumber& a, const BayNumber& b) {
        if (storey(a) != storey(b)) return storey(a) < storey(b);
        if (axis(a) != axis(b)) return axis(a) < axis(b);
        return line(a) < line(b);
    });
    for (std::size_t first = 0; first < bays.size();) {
        std::size_t end = first + 1;
        // Each bay is measured against the one before it, not the row's first, so lines at 0, 0.8
        // and 1.6 still form one row.
        while (end < bays.size() && storey(bays[end]) == storey(bays[first]) &&
               axis(bays[end]) == axis(bays[first]) && line(bays[end]) - line(bays[end - 1]) < 1.0f)
            ++end;
        std::sort(bays.begin() + static_cast<std::ptrdiff_t>(first),
                  bays.begin() + static_cast<std::ptrdiff_t>(end),
                  [&](const BayNumber& a, const BayNumber& b) { return across(a) < across(b); });
        first = end;
    }
    // Numbers are given last, since both sorts move the bays about.
    for (std::size_t i = 0; i < bays.size(); ++i) bays[i].number = static_cast<int>(i + 1);
    return bays;
}

std::vector<LaneCrossing> FindLaneCrossings(const LevelPlan& level) {
    std::vector<LaneCrossing> crossings;
    for (const std::vector<glm::vec2>* loop : DistinctLoops(level)) {
        for (const LaneRun& run : StraightRuns(*loop)) {
            // Only straights of 20 m or more get a crossing, one each at the midpoint, turned to
            // the lane's own heading.
            if (run.length_m < 20.0f) continue;
            const glm::vec2 p = AlongRun(run, run.length_m / 2);
            crossings.push_back({{p.x, 0, p.y}, HeadingOf(run.points.back() - run.points.front())});
        }
    }
    return crossings;
}

void BuildRoadMarkings(GameObject& root, const LevelPlan& level) {
    GameObject& holder = root.CreateChild("RoadMarkings");
    for (const BayNumber& bay : NumberBays(level)) BuildNumber(holder, bay);
    for (const std::vector<glm::vec2>* loop : DistinctLoops(level)) BuildLane(holder, *loop);
    for (const LaneCrossing& c : FindLaneCrossings(level)) BuildCrossing(holder, c);
}

}  // namespace game
