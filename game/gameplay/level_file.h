#pragma once
// The level files: content/levels/<list>.json (easy, medium, hard, multi, tricky) and
// content/levels/level_times.json, read into plain records and checked before any scene is built.
// The format is described field by field in docs/level_format.md.
//
// Conventions: metres and seconds, ground at y = 0, +Y up, +Z forward; heading_deg is the yaw
// about +Y (0 faces +Z, 90 faces +X). A box stands on its `position`, the centre of its base, and
// its `size` is [width (local x), height, length (local z)].

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/weather.h"

namespace game {

// "<file>: <field path>: <problem>", e.g. "content/levels/easy.json: levels[3].time_s: expected
// number".
class LevelFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class LevelListKind { Easy, Medium, Hard, Multi, Tricky };
enum class PointKind { Checkpoint, Fuel, Parking };
enum class ObstacleKind {
    ParkedCar,
    Wall,
    Kerb,
    Cone,
    Pillar,
    Barrier,
    Ramp,
    Floor,
    Building,
    Planter
};
enum class PropKind {
    StreetLamp,
    Pump,
    Canopy,
    Tree,
    Sign,
    Flag,
    Fan,
    SwingGate,
    Bollard,
    Shower,
    ShopFront,
    PriceSign,
    Bin,
    AirWater
};
enum class PropAnimation { None, Rotate, Move };

// The spelling used in the files ("easy", "parked_car", ...).
std::string_view ToString(LevelListKind kind);
std::string_view ToString(PointKind kind);
std::string_view ToString(ObstacleKind kind);
std::string_view ToString(PropKind kind);

// Easy, medium, hard and multi share one scene, one countdown table and the guidance arrow.
bool IsGameplayList(LevelListKind kind);

struct GroundRecord {
    glm::vec2 center{0, 0};  // [x, z]
    glm::vec2 size{0, 0};    // [width along x, length along z]
};

struct CarRecord {
    int32_t model = 0;         // 0..3, index into the car table
    glm::vec3 color{1, 1, 1};  // body colour 0..1, as on screen
    glm::vec3 start_position{0, 0, 0};
    float start_heading_deg = 0;  // also the reset pose of tricky levels
};

// A trigger box the car drives through: a checkpoint, the fuel spot or the parking spot.
struct PointRecord {
    std::string name;  // scene object name; the arrow's first target is "Point1"
    PointKind kind = PointKind::Checkpoint;
    glm::vec3 position{0, 0, 0};
    glm::vec3 size{6, 4, 2};  // trigger box, at least 3 m tall
    float heading_deg = 0;
    std::string next;              // the following point; empty for the parking spot
    bool active = true;            // the point object starts visible
    bool collider_enabled = true;  // its trigger starts listening
    // Parking spots: the painted bay [width, length] around the trigger.
    glm::vec2 bay_size{2.7f, 5.5f};
};

struct ObstacleRecord {
    ObstacleKind kind = ObstacleKind::Wall;
    glm::vec3 position{0, 0, 0};
    glm::vec3 size{1, 1, 1};
    float heading_deg = 0;
    bool has_color = false;  // else the builder picks the kind's usual colour
    glm::vec3 color{0.5f, 0.5f, 0.5f};
    // Ramps only: the driving surface climbs from position.y at the low end to position.y + rise at
    // the high end, over size.z along heading_deg (the uphill direction).
    float ramp_rise = 0;
};

// Painted bay outline on the ground, for looks.
struct MarkingRecord {
    glm::vec3 position{0, 0, 0};
    glm::vec2 size{2.7f, 5.5f};  // [width, length]
    float heading_deg = 0;
};

// A tutorial sign with a trigger: it goes when the car drives into it and may reveal another.
struct HintRecord {
    std::string text;
    glm::vec3 position{0, 0, 0};
    glm::vec3 size{6, 3, 2};
    int32_t next = -1;  // index into the level's hints, -1 for none
    float delay_s = 0;  // game time before `next` shows
    bool active = true;
};

// A traffic car driving a closed loop on the ground; only switched on and off by the game.
struct TrafficRecord {
    float speed_kmh = 20;
    std::vector<glm::vec2> waypoints;  // [x, z], closed: the last leads back to the first
    glm::vec3 color{0.8f, 0.8f, 0.8f};
};

struct PropRecord {
    PropKind kind = PropKind::Tree;
    glm::vec3 position{0, 0, 0};
    float heading_deg = 0;
    PropAnimation animate = PropAnimation::None;
    glm::vec2 move_range_z{-15, 15};  // animate "move": world z it swings between
    std::string text;                 // signs: the words on the board
    float width_m = 8;                // shop fronts: across the wall they dress
};

// One waypoint of the reference drive. `reverse` tells how the car gets here from the step
// before (or from its start pose); a change of direction means stopping first.
struct RouteStep {
    glm::vec3 position{0, 0, 0};  // centre of the car, on the driving surface
    bool reverse = false;
    float speed_kmh = 12;  // top speed on the way to this step
    float wait_s = 0;      // hold still here (fuel stops) before going on
};

inline constexpr float kDefaultBayTolerance_m = 0.3f;
inline constexpr float kMaxBayTolerance_m = 0.9f;  // beyond, a car beside the bay would count

struct LevelPlan {
    std::string title;
    float time_s = 0;  // time a player needs; the countdown table must give at least this
    Weather weather = Weather::Normal;
    std::string objective;  // typed letter by letter when the level starts
    GroundRecord ground;
    CarRecord car;
    std::vector<PointRecord> points;
    int32_t total_points = 0;  // checkpoints counted before the parking spot
    std::vector<ObstacleRecord> obstacles;
    std::vector<MarkingRecord> markings;
    std::vector<HintRecord> hints;
    std::vector<TrafficRecord> traffic;
    std::vector<PropRecord> props;
    std::string warning_text;  // the "WarningText" sign's words; empty: the sign shows nothing
    std::vector<RouteStep> route;
    // From the list: how far (m) the car's footprint may stick out of the bay's painted lines and
    // still count as parked.
    float bay_tolerance_m = kDefaultBayTolerance_m;

    const PointRecord* FindPoint(std::string_view name) const;  // nullptr when absent
    const PointRecord& ParkingSpot() const;                     // checked levels have exactly one
    const PointRecord* FuelSpot() const;                        // nullptr when there is none
    bool HasFuelStop() const { return FuelSpot() != nullptr; }  // LevelData.isGasFill
};

struct LevelList {
    LevelListKind kind = LevelListKind::Easy;
    std::filesystem::path file;
    std::vector<LevelPlan> levels;
};

// Countdown seconds by level index: `gameplay` serves easy, medium, hard and multi alike.
struct LevelTimes {
    std::filesystem::path file;
    std::vector<int32_t> gameplay;
    std::vector<int32_t> tricky;
};

// Everything under content/levels, loaded and cross-checked.
struct LevelLibrary {
    std::vector<LevelList> lists;  // easy, medium, hard, multi, tricky: in LevelListKind order
    LevelTimes times;
    const LevelList& List(LevelListKind kind) const {
        return lists.at(static_cast<std::size_t>(kind));
    }
};

// One level of a list file as read: its plan, or why it can't be played.
struct LevelSlot {
    std::optional<LevelPlan> plan;
    std::string error;  // "content/levels/easy.json: levels[3].time_s: expected number" when broken
};

// Reads the list file once and checks each level on its own, so one broken level leaves the
// others of its file playable. Throws LevelFileError when the file as a whole can't be used: it
// can't be read, isn't JSON (a member written twice counts), its frame is broken, or its `list`
// names another list than `expected` (its levels would be checked and played by other rules).
std::vector<LevelSlot> ReadLevelSlots(const std::filesystem::path& file, LevelListKind expected);
// As ReadLevelSlots for text already read; `file` names it in the messages. Without `expected`,
// the levels are checked by the rules of the list the file names.
std::vector<LevelSlot> ParseLevelSlots(std::string_view text, const std::filesystem::path& file,
                                       std::optional<LevelListKind> expected);

// Reads and checks a whole list file. Throws LevelFileError at the first fault; with `expected`,
// also for a file of another list.
LevelList LoadLevelList(const std::filesystem::path& file,
                        std::optional<LevelListKind> expected = std::nullopt);

// Reads and checks only levels[index] (and the file's frame), so one broken level leaves the
// others of its file playable. Throws LevelFileError, also for an index past the end.
LevelPlan LoadLevel(const std::filesystem::path& file, std::size_t index);

// Reads level_times.json: positive whole seconds. Throws LevelFileError.
LevelTimes LoadLevelTimes(const std::filesystem::path& file);

// Throws LevelFileError naming the times file unless every level of every list has an entry of
// at least its time_s in the array serving its list.
void CheckLevelTimes(const LevelTimes& times, const std::vector<LevelList>& lists);

// The five lists and the times from `dir` (content/levels), checked together.
LevelLibrary LoadLevelLibrary(const std::filesystem::path& dir);

}  // namespace game
