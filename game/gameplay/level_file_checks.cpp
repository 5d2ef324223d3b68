/*
 * Puts one parsed level through a fixed sequence of rules and throws at the first one it breaks,
 * naming the file, the level's index and the field's path. The order matters. Unique names, a
 * single parking spot, resolved next links and loop-free chains are proved first, because the
 * later checks look points up and follow chains without testing for those again. The closing
 * checks on hints, traffic and the reference route compare indices and positions, and of the
 * earlier results they need only the parking spot.
 */
#include "game/gameplay/level_file_checks.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <set>
#include <vector>

#include "game/gameplay/level_file_json.h"

namespace game::level_file {
namespace {

// Holds references to the level and the file name, so both must outlive the checker; CheckLevel
// builds it and runs it in a single statement.
class LevelChecker {
  public:
    LevelChecker(const LevelPlan& level, LevelListKind list, const std::string& file,
                 std::size_t index)
        : level_(level),
          list_(list),
          file_(file),
          prefix_("levels[" + std::to_string(index) + "]") {}

    // CheckNextLinks has to precede CheckChains, because Next() indexes the points with whatever
    // IndexOf returns and an unknown name would give npos. CheckChains has to precede
    // CheckListRules and CheckTotalPoints, because ChainFrom would never finish on a loop.
    void Run() {
        CheckNames();
        CheckSpotCounts();
        CheckNextLinks();
        CheckChains();
        CheckListRules();
        CheckTotalPoints();
        CheckShownAndEnabled();
        CheckHints();
        CheckTraffic();
        CheckRoute();
    }

  private:
    // `where` is glued straight onto prefix_, so it brings its own leading dot, or is empty when
    // the problem concerns the level as a whole. In level 3, ".points[2].next" is reported as
    // "levels[3].points[2].next".
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw LevelFileError(file_ + ": " + prefix_ + where + ": " + problem);
    }
    static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
    static std::string At(const char* array, std::size_t i) {
        return std::string(".") + array + "[" + std::to_string(i) + "]";
    }

    // Index of the point called `name`, or npos.
    std::size_t IndexOf(const std::string& name) const {
        for (std::size_t i = 0; i < level_.points.size(); ++i) {
            if (level_.points[i].name == name) return i;
        }
        return npos;
    }
    // Null only where `next` is empty, which after CheckNextLinks means the parking spot. The name
    // must already be known to resolve.
    const PointRecord* Next(const PointRecord& point) const {
        return point.next.empty() ? nullptr : &level_.points[IndexOf(point.next)];
    }

    void CheckNames() const {
        std::set<std::string> seen;
        for (std::size_t i = 0; i < level_.points.size(); ++i) {
            // insert() reports false when the name is already in the set, so the error points at
            // the later of the two. Unique names are what let IndexOf stop at its first match.
            if (!seen.insert(level_.points[i].name).second) {
                Fail(At("points", i) + ".name",
                     "two points are named " + Quoted(level_.points[i].name));
            }
        }
    }

    // Exactly one parking spot gives the chains a single possible end, and lets FirstPoint and
    // CheckRoute ask for ParkingSpot() without a test.
    void CheckSpotCounts() const {
        int parking = 0, fuel = 0;
        for (const PointRecord& point : level_.points) {
            // Each comparison adds 1 when it holds and 0 otherwise.
            parking += point.kind == PointKind::Parking;
            fuel += point.kind == PointKind::Fuel;
        }
        if (parking != 1)
            Fail(".points", "expected exactly one parking spot, found " + std::to_string(parking));
        if (fuel > 1)
            Fail(".points", "expected at most one fuel spot, found " + std::to_string(fuel));
    }

    void CheckNextLinks() const {
        for (std::size_t i = 0; i < level_.points.size(); ++i) {
            const PointRecord& point = level_.points[i];
            const std::string where = At("points", i) + ".next";
            if (point.kind == PointKind::Parking) {
                if (!point.next.empty()) Fail(where, "the parking spot ends the chain");
                continue;
            }
            if (point.next.empty()) {
                Fail(where, point.kind == PointKind::Fuel ? "a fuel spot needs a next point"
                                                          : "a checkpoint needs a next point");
            }
            // A checkpoint that names itself gets past this test, since the name exists;
            // CheckChains then refuses it as a loop.
            if (IndexOf(point.next) == npos) Fail(where, "no point named " + Quoted(point.next));
        }
    }

    // Every chain ends at the parking spot: with one parking spot and no dead ends, a chain that
    // does not reach it within as many links as there are points runs in a loop.
    void CheckChains() const {
        for (std::size_t i = 0; i < level_.points.size(); ++i) {
            const PointRecord* point = &level_.points[i];
            for (std::size_t steps = 0; point->kind != PointKind::Parking; ++steps) {
                // A chain that repeats no point has fewer links than there are points: among 4
                // points the parking spot is at most 3 links away, so a count beyond 4 can only
                // come from going round.
                if (steps > level_.points.size()) {
                    Fail(At("points", i) + ".next",
                         "the chain from " + Quoted(level_.points[i].name) + " runs in a loop");
                }
                point = Next(*point);
            }
        }
    }

    // The points in chain order from `start` up to and including the parking spot.
    std::vector<const PointRecord*> ChainFrom(const PointRecord& start) const {
        // Holds pointers into level_.points, so callers can compare them by address. Next() cannot
        // be null inside the loop, because only the parking spot lacks a next point and the loop
        // stops there.
        std::vector<const PointRecord*> chain{&start};
        while (chain.back()->kind != PointKind::Parking) chain.push_back(Next(*chain.back()));
        return chain;
    }

    // The fallback serves tricky levels, whose only point may have any name; CheckListRules has
    // already required "Point1" in the other lists.
    const PointRecord& FirstPoint() const {
        const std::size_t first = IndexOf("Point1");
        return first == npos ? level_.ParkingSpot() : level_.points[first];
    }

    void CheckListRules() const {
        if (list_ == LevelListKind::Tricky) {
            // CheckSpotCounts has already found one parking spot, so a count of one means that the
            // single point is that spot.
            if (level_.points.size() != 1)
                Fail(".points", "tricky levels have only their parking spot");
            if (!level_.traffic.empty()) Fail(".traffic", "tricky levels have no traffic");
            return;
        }
        const std::size_t first = IndexOf("Point1");
        if (list_ == LevelListKind::Easy) {
            if (first == npos || level_.points[first].kind != PointKind::Parking) {
                Fail("", "easy levels need their parking spot named \"Point1\"");
            }
            return;
        }
        if (first == npos) Fail(".points", "no point named \"Point1\" (the arrow's first target)");
        // Medium, hard and multi guide the car along one chain; a point off it would never be
        // reached.
        const std::vector<const PointRecord*> chain = ChainFrom(level_.points[first]);
        for (std::size_t i = 0; i < level_.points.size(); ++i) {
            bool onChain = false;
            // Compares addresses, not names: the chain points at the same elements that this loop
            // walks.
            for (const PointRecord* point : chain) onChain = onChain || point == &level_.points[i];
            if (!onChain)
                Fail(At("points", i),
                     Quoted(level_.points[i].name) + " is not on the chain from \"Point1\"");
        }
    }

    // Only checkpoints count, so a chain of checkpoint, fuel spot, checkpoint and parking spot
    // needs total_points to be 2. On easy and tricky levels the chain is the parking spot alone
    // and the value must be 0.
    void CheckTotalPoints() const {
        int checkpoints = 0;
        for (const PointRecord* point : ChainFrom(FirstPoint()))
            checkpoints += point->kind == PointKind::Checkpoint;
        if (level_.total_points != checkpoints) {
            Fail(".total_points", std::to_string(level_.total_points) + ", but the chain from " +
                                      Quoted(FirstPoint().name) + " passes " +
                                      std::to_string(checkpoints) + " checkpoints");
        }
    }

    // Only a checkpoint shows other points (the next checkpoint, and the one after next unless that
    // is the parking spot), and only checkpoints and the fuel spot enable the next trigger. A point
    // that none of them reaches has to start that way.
    void CheckShownAndEnabled() const {
        // Points that start shown or enabled and points that a trigger reaches go into the same
        // sets, so it makes no difference in which order the points are visited.
        std::set<const PointRecord*> shown, enabled;
        for (const PointRecord& point : level_.points) {
            if (point.active) shown.insert(&point);
            if (point.collider_enabled) enabled.insert(&point);
            if (point.kind == PointKind::Parking) continue;
            const PointRecord* next = Next(point);
            // Take the chain A, B, parking spot, with A and B checkpoints. A shows and enables B,
            // and B enables the parking spot, but nothing shows the parking spot and nothing
            // reaches A. So the parking spot must start active, and A must start both active and
            // enabled.
            enabled.insert(next);
            if (point.kind != PointKind::Checkpoint) continue;
            // A fuel spot directly after a checkpoint is not shown by it. It has to start active
            // unless a checkpoint two links back shows it as the point ahead.
            if (next->kind == PointKind::Checkpoint) shown.insert(next);
            // The parking spot has no next point, so looking one further would dereference null.
            if (next->kind == PointKind::Parking) continue;
            const PointRecord* ahead = Next(*next);
            if (ahead->kind != PointKind::Parking) shown.insert(ahead);
        }
        for (std::size_t i = 0; i < level_.points.size(); ++i) {
            const PointRecord& point = level_.points[i];
            if (!shown.count(&point)) {
                Fail(At("points", i) + ".active",
                     "no trigger ever shows " + Quoted(point.name) + ", so it must start active");
            }
            if (!enabled.count(&point)) {
                Fail(
                    At("points", i) + ".collider_enabled",
                    "no trigger ever enables " + Quoted(point.name) + ", so it must start enabled");
            }
        }
    }

    void CheckHints() const {
        for (std::size_t i = 0; i < level_.hints.size(); ++i) {
            const int32_t next = level_.hints[i].next;
            // A negative index means that no hint follows. It has to be sorted out before the cast
            // below, which would turn -1 into a huge index and fail the range test.
            if (next < 0) continue;
            if (static_cast<std::size_t>(next) >= level_.hints.size()) {
                Fail(At("hints", i) + ".next", "no hint " + std::to_string(next));
            }
            if (static_cast<std::size_t>(next) == i)
                Fail(At("hints", i) + ".next", "a hint cannot reveal itself");
        }
    }

    void CheckTraffic() const {
        for (std::size_t i = 0; i < level_.traffic.size(); ++i) {
            for (std::size_t k = 0; k < level_.traffic[i].waypoints.size(); ++k) {
                // Waypoints are already plan coordinates, while the car and route positions in
                // CheckRoute drop their height first.
                if (!OnGround(level_.traffic[i].waypoints[k])) {
                    Fail(At("traffic", i) + At("waypoints", k), "outside the ground");
                }
            }
        }
    }

    void CheckRoute() const {
        if (!OnGround({level_.car.start_position.x, level_.car.start_position.z})) {
            Fail(".car.start.position", "outside the ground");
        }
        // Has to come before route.back() below, which needs at least one element.
        if (level_.route.empty()) Fail(".route", "expected at least one step");
        for (std::size_t k = 0; k < level_.route.size(); ++k) {
            const glm::vec3& p = level_.route[k].position;
            if (!OnGround({p.x, p.z})) Fail(At("route", k) + ".position", "outside the ground");
        }
        const PointRecord& spot = level_.ParkingSpot();
        if (!InsideFootprint(level_.route.back().position, spot)) {
            Fail(At("route", level_.route.size() - 1) + ".position",
                 "the route must end inside the parking spot " + Quoted(spot.name));
        }
    }

    // The ground is an axis-aligned rectangle given by its centre and full size, edges included:
    // with a width of 40 around 0, x = 20 passes and x = 20.1 fails.
    bool OnGround(glm::vec2 xz) const {
        const glm::vec2 d = glm::abs(xz - level_.ground.center);
        return d.x <= level_.ground.size.x / 2 && d.y <= level_.ground.size.y / 2;
    }

    // The car's centre over the trigger box (a few centimetres of slack for rounding).
    static bool InsideFootprint(const glm::vec3& p, const PointRecord& box) {
        // Turns the offset from the box's centre into the box's own axes, so a rotated bay is
        // measured along its width and length. At heading 90 forward is +x, so a car 2.4 m away
        // along world x lies inside a bay 5 m long (2.5 + 0.05). Height plays no part.
        const float yaw = glm::radians(box.heading_deg);
        const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
        const glm::vec2 side{forward.y, -forward.x};
        const glm::vec2 d{p.x - box.position.x, p.z - box.position.z};
        constexpr float kSlack_m = 0.05f;
        return std::abs(glm::dot(d, side)) <= box.size.x / 2 + kSlack_m &&
               std::abs(glm::dot(d, forward)) <= box.size.z / 2 + kSlack_m;
    }

    // The largest std::size_t, which no real index can equal.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    const LevelPlan& level_;
    LevelListKind list_;
    const std::string& file_;
    std::string prefix_;
};

}  // namespace

void CheckLevel(const LevelPlan& level, LevelListKind list, const std::string& file,
                std::size_t index) {
    LevelChecker(level, list, file, index).Run();
}

}  // namespace game::level_file
