/*
 * Turns level JSON into LevelPlan records. The list loaders parse the text, let ReadFrame check
 * the outer object and hand back the levels array, then run ReadCheckedLevel on one entry or on
 * each. That calls ReadLevel, which delegates to one reader per record type, and passes the
 * finished plan to CheckLevel. The loaders differ in how far a broken level reaches:
 * ParseLevelSlots keeps the fault in that level's slot, while the others let it end the call.
 * LoadLevelLibrary joins the lists with the countdown table and compares them last, since that
 * needs both.
 */
#include "game/gameplay/level_file.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/json/json_error.h"
#include "engine/json/json_parse.h"
#include "game/gameplay/level_file_checks.h"
#include "game/gameplay/level_file_json.h"

namespace game {

using level_file::BoolOr;
using level_file::Field;
using level_file::FloatOr;

// ---------------------------------------------------------------------------------------------
// Names and lookups

namespace {

// The order matters: LoadLevelLibrary loads the files in this order, and LevelLibrary::List
// indexes the result by enum value. Swapping two rows here would make List return the wrong list.
// The names are also the file names without ".json".
constexpr std::pair<std::string_view, LevelListKind> kListNames[] = {
    {"easy", LevelListKind::Easy},
    {"medium", LevelListKind::Medium},
    {"hard", LevelListKind::Hard},
    {"multi", LevelListKind::Multi},
    {"tricky", LevelListKind::Tricky}};
constexpr std::pair<std::string_view, PointKind> kPointNames[] = {
    {"checkpoint", PointKind::Checkpoint},
    {"fuel", PointKind::Fuel},
    {"parking", PointKind::Parking}};
constexpr std::pair<std::string_view, ObstacleKind> kObstacleNames[] = {
    {"parked_car", ObstacleKind::ParkedCar},
    {"wall", ObstacleKind::Wall},
    {"kerb", ObstacleKind::Kerb},
    {"cone", ObstacleKind::Cone},
    {"pillar", ObstacleKind::Pillar},
    {"barrier", ObstacleKind::Barrier},
    {"ramp", ObstacleKind::Ramp},
    {"floor", ObstacleKind::Floor},
    {"building", ObstacleKind::Building},
    {"planter", ObstacleKind::Planter}};
constexpr std::pair<std::string_view, Weather> kWeatherNames[] = {{"Normal", Weather::Normal},
                                                                  {"Night", Weather::Night},
                                                                  {"Rain", Weather::Rain},
                                                                  {"Hail", Weather::Hail}};
constexpr std::pair<std::string_view, PropAnimation> kAnimationNames[] = {
    {"none", PropAnimation::None},
    {"rotate", PropAnimation::Rotate},
    {"move", PropAnimation::Move}};
constexpr std::pair<std::string_view, PropKind> kPropNames[] = {
    {"street_lamp", PropKind::StreetLamp},
    {"pump", PropKind::Pump},
    {"canopy", PropKind::Canopy},
    {"tree", PropKind::Tree},
    {"sign", PropKind::Sign},
    {"flag", PropKind::Flag},
    {"fan", PropKind::Fan},
    {"swing_gate", PropKind::SwingGate},
    {"bollard", PropKind::Bollard},
    {"shower", PropKind::Shower},
    {"shop_front", PropKind::ShopFront},
    {"price_sign", PropKind::PriceSign},
    {"bin", PropKind::Bin},
    {"air_water", PropKind::AirWater}};

// Linear search from value back to spelling. The returned view points at a string literal in the
// table, so it stays valid for the whole run.
template <class E, std::size_t N>
std::string_view NameOf(const std::pair<std::string_view, E> (&names)[N], E value) {
    for (const auto& [name, entry] : names) {
        if (entry == value) return name;
    }
    // Reached only when an enumerator has no row in its table, so a new enumerator needs a row as
    // well.
    return "?";
}

}  // namespace

std::string_view ToString(LevelListKind kind) {
    return NameOf(kListNames, kind);
}
std::string_view ToString(PointKind kind) {
    return NameOf(kPointNames, kind);
}
std::string_view ToString(ObstacleKind kind) {
    return NameOf(kObstacleNames, kind);
}
std::string_view ToString(PropKind kind) {
    return NameOf(kPropNames, kind);
}

// Defined by exclusion: a new list kind counts as a gameplay list, and is checked against the
// gameplay countdown array, unless it is excluded here too.
bool IsGameplayList(LevelListKind kind) {
    return kind != LevelListKind::Tricky;
}

// The first match wins if two points share a name. The pointer leads into `points`, so adding or
// removing points can invalidate it.
const PointRecord* LevelPlan::FindPoint(std::string_view name) const {
    for (const PointRecord& point : points) {
        if (point.name == name) return &point;
    }
    return nullptr;
}

const PointRecord& LevelPlan::ParkingSpot() const {
    for (const PointRecord& point : points) {
        if (point.kind == PointKind::Parking) return point;
    }
    // A logic_error, not a LevelFileError: code that handles broken files by catching
    // LevelFileError will not swallow a plan that was used without having a parking spot.
    throw std::logic_error("level \"" + title +
                           "\" has no parking spot: load levels through LoadLevelList");
}

// Returns the first fuel point in file order. HasFuelStop relies on the null result to tell that
// the level has none.
const PointRecord* LevelPlan::FuelSpot() const {
    for (const PointRecord& point : points) {
        if (point.kind == PointKind::Fuel) return &point;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reading the records

namespace {

// Sizes of boxes: a few centimetres (a kerb's height) up to a large building.
constexpr double kMinSize_m = 0.05;
constexpr double kMaxSize_m = 500;
constexpr double kMaxHeading_deg = 360;
// Trigger volumes are tall boxes: the chassis rides well above the ground and a flat plate would
// never touch it.
constexpr float kMinTriggerHeight_m = 3;
// Ramps the car can climb and not scrape its sides on.
constexpr float kMaxRampSlope = 0.15f;
constexpr float kMinRampWidth_m = 4;

// The range is checked per element, so a fault is raised on the one number that is wrong. Any
// other shape falls through to Vec3, which takes no size limits here.
glm::vec3 Size3(const Field& field) {
    if (field.json().is_array() && field.json().size() == 3) {
        return {field.At(0).Float(kMinSize_m, kMaxSize_m),
                field.At(1).Float(kMinSize_m, kMaxSize_m),
                field.At(2).Float(kMinSize_m, kMaxSize_m)};
    }
    return field.Vec3();  // reports the shape
}

// The flat counterpart of Size3, for [width, length] pairs: both numbers must lie between 0.05 and
// 500 m.
glm::vec2 Size2(const Field& field) {
    if (field.json().is_array() && field.json().size() == 2) {
        return {field.At(0).Float(kMinSize_m, kMaxSize_m),
                field.At(1).Float(kMinSize_m, kMaxSize_m)};
    }
    return field.Vec2();
}

// Takes the object that holds the member, not the member itself, because a missing heading means
// 0. Both signs are accepted, so -90 and 270 are two valid ways to write the same direction.
float Heading(const Field& object) {
    return FloatOr(object, "heading_deg", 0, -kMaxHeading_deg, kMaxHeading_deg);
}

// Uses the same tables as the ToString functions, so for kinds that have one, the spelling read
// and the spelling printed can't drift apart.
template <class E, std::size_t N>
E EnumOf(const Field& field, const std::pair<std::string_view, E> (&names)[N]) {
    return field.Enum(std::span<const std::pair<std::string_view, E>>(names));
}

// A missing member gives an empty vector, the same as an empty array. Callers for which the member
// is required must call Get on it first, as ReadLevel does for "points" and "route". Items keep
// their file order, which hints depend on because they refer to each other by index.
template <class T, class Read>
std::vector<T> ReadArray(const Field& object, std::string_view name, Read read) {
    std::vector<T> items;
    const std::optional<Field> array = object.Find(name);
    if (!array) return items;
    const std::size_t count = array->Size();
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.push_back(read(array->At(i)));
    return items;
}

GroundRecord ReadGround(const Field& f) {
    // Each reader names its full set of members first, so a new field must be added to this list
    // as well as read below.
    f.AllowOnly({"center", "size"});
    GroundRecord ground;
    // Without a center the ground stays centred on the origin; the size has no usable default and
    // is required.
    if (const auto center = f.Find("center")) ground.center = center->Vec2();
    ground.size = Size2(f.Get("size"));
    return ground;
}

CarRecord ReadCar(const Field& f) {
    f.AllowOnly({"model", "color", "start"});
    CarRecord car;
    // The upper bound matches the car table indexes 0 to 3; a longer table needs a higher bound
    // here.
    if (const auto model = f.Find("model")) car.model = model->Int(0, 3);
    if (const auto color = f.Find("color")) car.color = color->Color();
    const Field start = f.Get("start");
    start.AllowOnly({"position", "heading_deg"});
    car.start_position = start.Get("position").Vec3();
    car.start_heading_deg = Heading(start);
    return car;
}

// Gives [width, height, length] by kind. All heights here meet the 3 m minimum, which ReadPoint
// applies only to sizes written in the file.
glm::vec3 DefaultTriggerSize(PointKind kind) {
    switch (kind) {
        case PointKind::Checkpoint:
            return {6, 4, 2};
        case PointKind::Fuel:
            return {2, 3, 3};
        case PointKind::Parking:
            return {1, 3, 2};
    }
    // No enumerator gets here; it gives a value outside the enum a defined result instead of
    // running off the end of the function.
    return {1, 3, 1};
}

PointRecord ReadPoint(const Field& f) {
    f.AllowOnly({"name", "kind", "position", "size", "heading_deg", "next", "active",
                 "collider_enabled", "bay_size"});
    PointRecord point;
    point.name = f.Get("name").NonEmptyString();
    point.kind = EnumOf(f.Get("kind"), kPointNames);
    point.position = f.Get("position").Vec3();
    // The default depends on the kind, so the kind has to be read before this. A size in the file
    // then replaces the whole default, not single axes.
    point.size = DefaultTriggerSize(point.kind);
    if (const auto size = f.Find("size")) {
        point.size = Size3(*size);
        // The message spells out the limit, so it must change together with kMinTriggerHeight_m.
        if (point.size.y < kMinTriggerHeight_m)
            size->Fail("trigger boxes must be at least 3 m tall");
    }
    point.heading_deg = Heading(f);
    if (const auto next = f.Find("next")) point.next = next->NonEmptyString();
    point.active = BoolOr(f, "active", true);
    point.collider_enabled = BoolOr(f, "collider_enabled", true);
    if (const auto bay = f.Find("bay_size")) {
        if (point.kind != PointKind::Parking) bay->Fail("only parking spots have a bay");
        point.bay_size = Size2(*bay);
        // The bay is [width, length] while the trigger is [width, height, length], hence bay y
        // against trigger z. With the default parking trigger of 1 x 3 x 2 m, a bay of 2.7 x 1.5 m
        // fails because 1.5 is less than 2. The size must already be settled at this point.
        if (point.bay_size.x < point.size.x || point.bay_size.y < point.size.z) {
            bay->Fail("the trigger must fit inside the bay");
        }
    }
    return point;
}

ObstacleRecord ReadObstacle(const Field& f) {
    f.AllowOnly({"kind", "position", "size", "heading_deg", "color", "ramp"});
    ObstacleRecord obstacle;
    obstacle.kind = EnumOf(f.Get("kind"), kObstacleNames);
    obstacle.position = f.Get("position").Vec3();
    obstacle.size = Size3(f.Get("size"));
    obstacle.heading_deg = Heading(f);
    if (const auto color = f.Find("color")) {
        // Kept as a flag because every colour value is legal, so none could stand for "not given".
        obstacle.has_color = true;
        obstacle.color = color->Color();
    }
    const std::optional<Field> ramp = f.Find("ramp");
    // Other kinds leave here with ramp_rise at 0. A "ramp" member on them is refused rather than
    // ignored, so a wrong kind shows up at load time.
    if (obstacle.kind != ObstacleKind::Ramp) {
        if (ramp) ramp->Fail("only ramps have a rise");
        return obstacle;
    }
    // `ramp` is dereferenced on the next line, so this call has to leave the function by throwing.
    if (!ramp) f.FailAt("ramp", "missing required field");
    ramp->AllowOnly({"rise"});
    const Field rise = ramp->Get("rise");
    obstacle.ramp_rise = rise.Float(0.1, 20);
    // Rise over run along the box's length, which is the uphill direction. A rise of 1.2 m over 8
    // m gives 0.15 and passes; 1.5 m over 8 m gives 0.1875 and fails.
    const float slope = obstacle.ramp_rise / obstacle.size.z;
    // The small margin keeps a ramp of exactly 15 % from failing when the float division rounds
    // slightly upward.
    if (slope > kMaxRampSlope + 1e-4f) {
        // Rounds the percentage to one decimal: 0.1875 times 1000 is 187.5, which rounds to 188
        // and prints as 18.8. The 15 in the text has to follow kMaxRampSlope.
        rise.Fail("slope " + level_file::FormatNumber(std::round(slope * 1000) / 10) +
                  " % is steeper than 15 %");
    }
    if (obstacle.size.x < kMinRampWidth_m) f.Get("size").Fail("ramps must be at least 4 m wide");
    return obstacle;
}

MarkingRecord ReadMarking(const Field& f) {
    f.AllowOnly({"position", "size", "heading_deg"});
    MarkingRecord marking;
    marking.position = f.Get("position").Vec3();
    if (const auto size = f.Find("size")) marking.size = Size2(*size);
    marking.heading_deg = Heading(f);
    return marking;
}

HintRecord ReadHint(const Field& f) {
    f.AllowOnly({"text", "position", "size", "next", "delay_s", "active"});
    HintRecord hint;
    hint.text = f.Get("text").NonEmptyString();
    hint.position = f.Get("position").Vec3();
    if (const auto size = f.Find("size")) hint.size = Size3(*size);
    // A file can't write -1 for "no next hint"; leaving the member out keeps that default. The
    // index isn't compared with the number of hints here, because the array is still being read.
    if (const auto next = f.Find("next")) hint.next = next->Int(0, 1000);
    hint.delay_s = FloatOr(f, "delay_s", 0, 0, 60);
    hint.active = BoolOr(f, "active", true);
    return hint;
}

TrafficRecord ReadTraffic(const Field& f) {
    f.AllowOnly({"speed_kmh", "waypoints", "color"});
    TrafficRecord traffic;
    traffic.speed_kmh = f.Get("speed_kmh").Float(1, 80);
    const Field waypoints = f.Get("waypoints");
    for (std::size_t i = 0; i < waypoints.Size(); ++i)
        traffic.waypoints.push_back(waypoints.At(i).Vec2());
    // The closing leg from the last waypoint to the first is implied, so three distinct corners
    // are enough and the first need not be repeated.
    if (traffic.waypoints.size() < 3) waypoints.Fail("a loop needs at least 3 waypoints");
    if (const auto color = f.Find("color")) traffic.color = color->Color();
    return traffic;
}

PropRecord ReadProp(const Field& f) {
    f.AllowOnly({"kind", "position", "heading_deg", "animate", "move_range_z", "text", "width_m"});
    PropRecord prop;
    prop.kind = EnumOf(f.Get("kind"), kPropNames);
    prop.position = f.Get("position").Vec3();
    prop.heading_deg = Heading(f);
    // Must be read before move_range_z, whose check looks at prop.animate. A range without
    // "animate" is refused, since the animation is then still None.
    if (const auto animate = f.Find("animate")) {
        prop.animate = EnumOf(*animate, kAnimationNames);
    }
    if (const auto range = f.Find("move_range_z")) {
        if (prop.animate != PropAnimation::Move) range->Fail("only props that move have a range");
        prop.move_range_z = range->Vec2();
        // Equal ends are refused too: [5, 5] would leave nothing to move across.
        if (prop.move_range_z.x >= prop.move_range_z.y)
            range->Fail("expected [min, max] with min below max");
    }
    if (const auto text = f.Find("text")) {
        if (prop.kind != PropKind::Sign) text->Fail("only signs carry text");
        prop.text = text->NonEmptyString();
    }
    if (const auto width = f.Find("width_m")) {
        if (prop.kind != PropKind::ShopFront) width->Fail("only shop fronts have a width");
        prop.width_m = width->Float(3, 60);
    }
    return prop;
}

RouteStep ReadRouteStep(const Field& f) {
    f.AllowOnly({"position", "reverse", "speed_kmh", "wait_s"});
    RouteStep step;
    step.position = f.Get("position").Vec3();
    step.reverse = BoolOr(f, "reverse", false);
    // The record's own initial value serves as the default, so the 12 km/h is written only once,
    // in RouteStep.
    step.speed_kmh = FloatOr(f, "speed_kmh", step.speed_kmh, 1, 60);
    step.wait_s = FloatOr(f, "wait_s", 0, 0, 60);
    return step;
}

// Reads fields in a fixed order, and the first fault ends the level, so a file with several faults
// reveals them one at a time.
LevelPlan ReadLevel(const Field& f) {
    f.AllowOnly({"title", "time_s", "weather", "objective", "ground", "car", "points",
                 "total_points", "obstacles", "markings", "hints", "traffic", "props",
                 "warning_text", "route"});
    LevelPlan level;
    level.title = f.Get("title").NonEmptyString();
    level.time_s = f.Get("time_s").Float(1, 3600);
    level.weather = EnumOf(f.Get("weather"), kWeatherNames);
    level.objective = f.Get("objective").NonEmptyString();
    level.ground = ReadGround(f.Get("ground"));
    level.car = ReadCar(f.Get("car"));
    f.Get("points").Size();  // required, and an array
    level.points = ReadArray<PointRecord>(f, "points", ReadPoint);
    level.total_points = f.Get("total_points").Int(0, 100);
    level.obstacles = ReadArray<ObstacleRecord>(f, "obstacles", ReadObstacle);
    level.markings = ReadArray<MarkingRecord>(f, "markings", ReadMarking);
    level.hints = ReadArray<HintRecord>(f, "hints", ReadHint);
    level.traffic = ReadArray<TrafficRecord>(f, "traffic", ReadTraffic);
    level.props = ReadArray<PropRecord>(f, "props", ReadProp);
    if (const auto warning = f.Find("warning_text")) level.warning_text = warning->NonEmptyString();
    // Makes the route required, as for "points" above; ReadArray alone would accept its absence.
    // An empty array still gets past this line.
    f.Get("route").Size();
    level.route = ReadArray<RouteStep>(f, "route", ReadRouteStep);
    return level;
}

// ---------------------------------------------------------------------------------------------
// Files

std::string ReadFileText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are, without newline translation on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelFileError(file.string() + ": cannot open the file");
    std::stringstream text;
    // An empty file sets the fail bit on `text`, but str() still returns an empty string, so the
    // parser gets to judge it.
    text << in.rdbuf();
    return std::move(text).str();
}

nlohmann::json ParseJsonText(std::string_view text, const std::string& name) {
    try {
        return engine::json::ParseStrict(text);
    } catch (const engine::json::Error& error) {
        // Converts the parser's error type, so callers need to catch only LevelFileError, and adds
        // the file name in front.
        throw LevelFileError(name + ": " + error.what());
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    return ParseJsonText(ReadFileText(file), file.string());
}

// The file's frame: {"list": "...", "bay_tolerance_m": ..., "levels": [...]}; returns the levels
// array. With `expected`, a file of another list is refused.
Field ReadFrame(const Field& root, LevelListKind& kind, float& bayTolerance_m,
                std::optional<LevelListKind> expected = std::nullopt) {
    root.AllowOnly({"list", "bay_tolerance_m", "levels"});
    const Field list = root.Get("list");
    // Written to the caller's variable before the comparison, because both the message and the
    // later level checks need the kind found in the file.
    kind = EnumOf(list, kListNames);
    if (expected && kind != *expected) {
        list.Fail("expected \"" + std::string(ToString(*expected)) + "\", found \"" +
                  std::string(ToString(kind)) + "\"");
    }
    // One tolerance serves the whole file; ReadCheckedLevel copies it into each plan.
    bayTolerance_m = FloatOr(root, "bay_tolerance_m", kDefaultBayTolerance_m, 0, kMaxBayTolerance_m);
    const Field levels = root.Get("levels");
    // Guarantees callers at least one entry, so a successful load never yields an empty list.
    if (levels.Size() == 0) levels.Fail("expected at least one level");
    return levels;
}

LevelPlan ReadCheckedLevel(const Field& levels, std::size_t index, LevelListKind kind,
                           float bayTolerance_m) {
    LevelPlan level = ReadLevel(levels.At(index));
    // Set before CheckLevel, so the check sees the file's tolerance and not the default from
    // LevelPlan.
    level.bay_tolerance_m = bayTolerance_m;
    level_file::CheckLevel(level, kind, levels.file(), index);
    return level;
}

}  // namespace

std::vector<LevelSlot> ParseLevelSlots(std::string_view text, const std::filesystem::path& file,
                                       std::optional<LevelListKind> expected) {
    const std::string name = file.string();
    const nlohmann::json json = ParseJsonText(text, name);
    LevelListKind kind{};
    float tolerance_m = 0;
    const Field levels = ReadFrame(Field(json, "", name), kind, tolerance_m, expected);
    // Sized up front so that slot i always belongs to levels[i], even when earlier levels are
    // broken.
    std::vector<LevelSlot> slots(levels.Size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The try covers a single level. The plan is assigned only after ReadCheckedLevel returns,
        // so a broken level has an error and no plan. Frame and syntax faults arise before the
        // loop and leave the function.
        try {
            slots[i].plan = ReadCheckedLevel(levels, i, kind, tolerance_m);
        } catch (const LevelFileError& error) {
            slots[i].error = error.what();
        }
    }
    return slots;
}

std::vector<LevelSlot> ReadLevelSlots(const std::filesystem::path& file, LevelListKind expected) {
    return ParseLevelSlots(ReadFileText(file), file, expected);
}

LevelList LoadLevelList(const std::filesystem::path& file, std::optional<LevelListKind> expected) {
    const nlohmann::json json = ReadJsonFile(file);
    const std::string name = file.string();
    LevelList list;
    list.file = file;
    float tolerance_m = 0;
    // Fills list.kind through the reference, and the loop below then checks each level by that
    // kind's rules.
    const Field levels = ReadFrame(Field(json, "", name), list.kind, tolerance_m, expected);
    for (std::size_t i = 0; i < levels.Size(); ++i)
        list.levels.push_back(ReadCheckedLevel(levels, i, list.kind, tolerance_m));
    return list;
}

LevelPlan LoadLevel(const std::filesystem::path& file, std::size_t index) {
    const nlohmann::json json = ReadJsonFile(file);
    const std::string name = file.string();
    LevelListKind kind{};
    float tolerance_m = 0;
    const Field levels = ReadFrame(Field(json, "", name), kind, tolerance_m);
    // Indexes count from 0: a file with three levels accepts 0 to 2, and 3 fails here.
    if (index >= levels.Size()) {
        levels.Fail("no level " + std::to_string(index) + " (the file has " +
                    std::to_string(levels.Size()) + ")");
    }
    return ReadCheckedLevel(levels, index, kind, tolerance_m);
}

LevelTimes LoadLevelTimes(const std::filesystem::path& file) {
    const nlohmann::json json = ReadJsonFile(file);
    const std::string name = file.string();
    const Field root(json, "", name);
    root.AllowOnly({"gameplay", "tricky"});
    LevelTimes times;
    times.file = file;
    // Walks pairs of member name and target vector, so both arrays are required and obey the same
    // 1 to 3600 second range.
    for (auto [member, seconds] :
         {std::pair{"gameplay", &times.gameplay}, std::pair{"tricky", &times.tricky}}) {
        const Field array = root.Get(member);
        for (std::size_t i = 0; i < array.Size(); ++i) seconds->push_back(array.At(i).Int(1, 3600));
    }
    return times;
}

void CheckLevelTimes(const LevelTimes& times, const std::vector<LevelList>& lists) {
    const std::string file = times.file.string();
    for (const LevelList& list : lists) {
        const bool gameplay = IsGameplayList(list.kind);
        // Four lists share the gameplay array, so entry i must cover the slowest of their levels
        // i. If easy needs 60 s and hard 120 s at the same index, the entry must be at least 120.
        const std::vector<int32_t>& seconds = gameplay ? times.gameplay : times.tricky;
        const std::string array = gameplay ? "gameplay" : "tricky";
        // Must come before the loop, which indexes `seconds` by level. Surplus entries are
        // accepted.
        if (seconds.size() < list.levels.size()) {
            throw LevelFileError(file + ": " + array + ": " + std::to_string(seconds.size()) +
                                 " entries, but " + list.file.string() + " has " +
                                 std::to_string(list.levels.size()) + " levels");
        }
        for (std::size_t i = 0; i < list.levels.size(); ++i) {
            // Compared as floats because time_s may have a fraction: for 90.5 s an entry of 90
            // fails and 91 passes.
            if (static_cast<float>(seconds[i]) < list.levels[i].time_s) {
                throw LevelFileError(file + ": " + array + "[" + std::to_string(i) +
                                     "]: " + std::to_string(seconds[i]) + " s is less than the " +
                                     level_file::FormatNumber(list.levels[i].time_s) +
                                     " s that levels[" + std::to_string(i) + "] of " +
                                     list.file.string() + " needs");
            }
        }
    }
}

LevelLibrary LoadLevelLibrary(const std::filesystem::path& dir) {
    LevelLibrary library;
    // Passing the kind makes a file whose "list" disagrees with its name fail, so each position in
    // `lists` holds the kind that List expects there.
    for (const auto& [name, kind] : kListNames) {
        const std::filesystem::path file = dir / (std::string(name) + ".json");
        library.lists.push_back(LoadLevelList(file, kind));
    }
    library.times = LoadLevelTimes(dir / "level_times.json");
    CheckLevelTimes(library.times, library.lists);
    return library;
}

}  // namespace game
