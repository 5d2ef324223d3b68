/*
 * Checks how level files are read and whether the shipped levels can be played. The first half
 * starts from one small valid JSON level, breaks it in a single place per case and compares the
 * loader's whole error message, including field path or byte offset. The second half loads the
 * shipped library once for its suite and checks the lists against the saved tables and design
 * rules. Two helpers, one for the reference drive and one for the layout, return problems as text
 * lines, so an empty list means a pass. The last tests try the surface lookup and the drive helper
 * on levels built by hand.
 */
#include "game/gameplay/level_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "game/gameplay/level_file_geometry.h"
#include "game/progress/initial_tables.h"

namespace {

using game::LevelFileError;
using game::LevelListKind;
using game::LevelPlan;
using game::PointKind;
using nlohmann::json;

// Found from this source file's own path: three folders up from tests/game/gameplay, then into
// content. Moving this file to another depth means changing the number of steps up.
const std::filesystem::path kContent =
    std::filesystem::path(__FILE__).parent_path() / "../../../content";

// A scratch folder of its own per test, emptied when the test ends.
class LevelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run at the same time apart, and the test name
        // does the same for tests within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("level_file_test_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = dir_ / name;
        // Binary mode writes the bytes unchanged, so byte offsets in expected messages match the
        // string that was passed in. The temporary stream closes at the end of this statement, so
        // the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The message LoadLevelList throws for `file`, or "" when it loads.
    static std::string LoadFileError(const std::filesystem::path& file) {
        try {
            // The returned list is dropped, since just the error matters here. An exception of
            // another type is not caught and fails the test.
            game::LoadLevelList(file);
        } catch (const LevelFileError& error) {
            return error.what();
        }
        return "";
    }

    // As LoadFileError for a file holding `text`, without the leading "<file>: ".
    std::string LoadError(const std::string& text) const {
        const std::filesystem::path file = Write("levels.json", text);
        const std::string message = LoadFileError(file);
        const std::string prefix = file.string() + ": ";
        if (message.empty()) return message;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a "starts with" test. A message without the file name is marked instead of passed
        // through, so the comparison in the calling test fails and shows why.
        return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size())
                                             : "(no file name) " + message;
    }

    std::filesystem::path dir_;
};

// A small medium level that passes every check: two checkpoints, a fuel stop, a third checkpoint
// that only opens once refuelled, and the parking spot.
json ValidMediumFile() {
    // The cases below edit this level by index, so the order of the points matters: 0 to 2 are
    // Point1, Point2 and FuelSpot, 3 is Point3 and 4 is ParkingSpot. Fields left out here, such as
    // sizes and the first step's speed, are left out on purpose to exercise the defaults. The fuel
    // stop does not count towards total_points, which is 3 for five points.
    return json::parse(R"({"list": "medium", "levels": [{
        "title": "Test", "time_s": 60, "weather": "Normal", "objective": "Park",
        "ground": {"size": [60, 60]},
        "car": {"start": {"position": [0, 0, -20], "heading_deg": 0}},
        "points": [
          {"name": "Point1", "kind": "checkpoint", "position": [0, 0, -10], "next": "Point2"},
          {"name": "Point2", "kind": "checkpoint", "position": [0, 0, 0], "next": "FuelSpot", "collider_enabled": false},
          {"name": "FuelSpot", "kind": "fuel", "position": [0, 0, 8], "next": "Point3", "collider_enabled": false},
          {"name": "Point3", "kind": "checkpoint", "position": [0, 0, 14], "next": "ParkingSpot", "active": false,
           "collider_enabled": false},
          {"name": "ParkingSpot", "kind": "parking", "position": [0, 0, 22]}],
        "total_points": 3,
        "warning_text": "PASS EVERY CHECKPOINT FIRST",
        "route": [{"position": [0, 0, 8], "wait_s": 6}, {"position": [0, 0, 22], "speed_kmh": 5}]}]})");
}

// ---------------------------------------------------------------------------------------------
// Broken files: each names the field and what is wrong with it

TEST_F(LevelFileTest, TheValidFixtureLoadsWithItsDefaults) {
    const game::LevelList list =
        game::LoadLevelList(Write("medium.json", ValidMediumFile().dump()));
    ASSERT_EQ(list.levels.size(), 1u);
    const LevelPlan& level = list.levels[0];
    EXPECT_EQ(list.kind, LevelListKind::Medium);
    EXPECT_EQ(level.ParkingSpot().name, "ParkingSpot");
    EXPECT_EQ(level.ParkingSpot().size,
              glm::vec3(1, 3, 2));  // parking trigger smaller than the bay
    EXPECT_EQ(level.ParkingSpot().bay_size, glm::vec2(2.7f, 5.5f));
    EXPECT_EQ(level.FindPoint("Point1")->size, glm::vec3(6, 4, 2));
    EXPECT_TRUE(level.HasFuelStop());
    EXPECT_EQ(level.FindPoint("Point2")->collider_enabled, false);
    EXPECT_EQ(level.car.model, 0);
    EXPECT_FALSE(level.route[0].reverse);
    EXPECT_EQ(level.route[0].wait_s, 6);
    // The first step gives no speed and gets the default of 12, while the second keeps its own 5.
    EXPECT_EQ(level.route[0].speed_kmh, 12);
    EXPECT_EQ(level.route[1].speed_kmh, 5);
    EXPECT_EQ(level.ground.center, glm::vec2(0, 0));
    EXPECT_EQ(level.bay_tolerance_m, game::kDefaultBayTolerance_m);
}

TEST_F(LevelFileTest, StationPropsReadWithTheirWidthAndSolids) {
    json file = ValidMediumFile();
    // nlohmann turns a braced list of pairs that each begin with a string into an object, and
    // other braced lists into arrays. Each prop thus becomes an object whose position is an array.
    // The second shop front leaves out its width to show the default of 8.
    file["levels"][0]["props"] = {
        {{"kind", "shop_front"}, {"position", {20, 0, 0}}, {"heading_deg", 90}, {"width_m", 6.5}},
        {{"kind", "shop_front"}, {"position", {-20, 0, 0}}},
        {{"kind", "price_sign"}, {"position", {20, 0, 20}}},
        {{"kind", "bin"}, {"position", {-20, 0, 20}}},
        {{"kind", "air_water"}, {"position", {-20, 0, -20}}}};
    const LevelPlan level = game::LoadLevelList(Write("medium.json", file.dump())).levels[0];
    ASSERT_EQ(level.props.size(), 5u);
    EXPECT_EQ(level.props[0].kind, game::PropKind::ShopFront);
    EXPECT_EQ(level.props[0].width_m, 6.5f);
    EXPECT_EQ(level.props[1].width_m, 8.0f);
    // A shop front dresses a wall and has nothing of its own to bump into; the others stand solid.
    EXPECT_TRUE(game::PropSolids(level.props[0]).empty());
    for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(game::PropSolids(level.props[i]).size(), 1u) << i;
    EXPECT_EQ(game::PropSolids(level.props[2])[0].top, game::kPriceSignSize_m.y);
}

TEST_F(LevelFileTest, BrokenFilesNameTheFieldAndTheFault) {
    using Edit = std::function<void(json&)>;
    struct Case {
        const char* what;
        Edit edit;
        const char* message;
    };
    // These helpers return references into the file being edited, so an assignment changes the
    // file itself. On a mutable object the [] operator adds a key that is not there yet, which is
    // how the misspelt field gets in.
    auto level = [](json& file) -> json& { return file["levels"][0]; };
    auto point = [level](json& file, int i) -> json& { return level(file)["points"][i]; };
    const Case cases[] = {
        {"time as text", [&](json& f) { level(f)["time_s"] = "60"; },
         "levels[0].time_s: expected number"},
        {"no title", [&](json& f) { level(f).erase("title"); },
         "levels[0].title: missing required field"},
        {"unknown weather", [&](json& f) { level(f)["weather"] = "Foggy"; },
         "levels[0].weather: unknown value \"Foggy\" (expected Normal, Night, Rain or Hail)"},
        {"unknown list", [&](json& f) { f["list"] = "easyy"; },
         "list: unknown value \"easyy\" (expected easy, medium, hard, multi or tricky)"},
        {"bay tolerance too wide", [&](json& f) { f["bay_tolerance_m"] = 1.5; },
         "bay_tolerance_m: 1.5 is outside 0..0.9"},
        {"bay tolerance as text", [&](json& f) { f["bay_tolerance_m"] = "wide"; },
         "bay_tolerance_m: expected number"},
        {"misspelt field", [&](json& f) { point(f, 0)["heding_deg"] = 90; },
         "levels[0].points[0].heding_deg: unknown field"},
        {"short vector",
         [&](json& f) {
             // Two numbers where three are needed. The message names the vector as a whole, not
             // one of its elements.
             point(f, 0)["position"] = {0, 0};
         },
         "levels[0].points[0].position: expected 3 numbers"},
        {"colour out of range",
         [&](json& f) {
             // The middle value lies above 1, so the path in the message ends with the index of
             // that element, [1].
             level(f)["car"]["color"] = {0.5, 1.5, 0};
         },
         "levels[0].car.color[1]: 1.5 is outside 0..1"},
        {"car model out of range", [&](json& f) { level(f)["car"]["model"] = 4; },
         "levels[0].car.model: 4 is outside 0..3"},
        {"flat trigger",
         [&](json& f) {
             // The second number is the height: 0.5 m, where at least 3 m is required.
             point(f, 0)["size"] = {6, 0.5, 2};
         },
         "levels[0].points[0].size: trigger boxes must be at least 3 m tall"},
        {"bay smaller than its trigger",
         [&](json& f) {
             // The parking trigger keeps its default width of 1 m, so a bay 0.8 m wide cannot hold
             // it, although 5 m is long enough for the trigger's 2 m.
             point(f, 4)["bay_size"] = {0.8, 5};
         },
         "levels[0].points[4].bay_size: the trigger must fit inside the bay"},
        {"next names nothing", [&](json& f) { point(f, 1)["next"] = "Point9"; },
         "levels[0].points[1].next: no point named \"Point9\""},
        {"two points, one name", [&](json& f) { point(f, 3)["name"] = "Point2"; },
         "levels[0].points[3].name: two points are named \"Point2\""},
        {"two parking spots", [&](json& f) { point(f, 2)["kind"] = "parking"; },
         "levels[0].points: expected exactly one parking spot, found 2"},
        {"no parking spot", [&](json& f) { point(f, 4)["kind"] = "checkpoint"; },
         "levels[0].points: expected exactly one parking spot, found 0"},
        {"two fuel spots", [&](json& f) { point(f, 1)["kind"] = "fuel"; },
         "levels[0].points: expected at most one fuel spot, found 2"},
        {"parking spot leads on", [&](json& f) { point(f, 4)["next"] = "Point1"; },
         "levels[0].points[4].next: the parking spot ends the chain"},
        {"dead end", [&](json& f) { point(f, 3).erase("next"); },
         "levels[0].points[3].next: a checkpoint needs a next point"},
        {"loop", [&](json& f) { point(f, 3)["next"] = "Point2"; },
         "levels[0].points[0].next: the chain from \"Point1\" runs in a loop"},
        {"no Point1", [&](json& f) { point(f, 0)["name"] = "Start"; },
         "levels[0].points: no point named \"Point1\" (the arrow's first target)"},
        {"point off the chain",
         [&](json& f) {
             // The extra point leads to the parking spot, but no point leads to it. The chain from
             // Point1 still passes 3 checkpoints, so total_points stays right and the stray point
             // is the sole fault.
             level(f)["points"].push_back({{"name", "Extra"},
                                           {"kind", "checkpoint"},
                                           {"position", {9, 0, 9}},
                                           {"next", "ParkingSpot"}});
         },
         "levels[0].points[5]: \"Extra\" is not on the chain from \"Point1\""},
        {"wrong checkpoint count", [&](json& f) { level(f)["total_points"] = 2; },
         "levels[0].total_points: 2, but the chain from \"Point1\" passes 3 checkpoints"},
        {"spot nobody shows", [&](json& f) { point(f, 4)["active"] = false; },
         "levels[0].points[4].active: no trigger ever shows \"ParkingSpot\", so it must start "
         "active"},
        {"first trigger off", [&](json& f) { point(f, 0)["collider_enabled"] = false; },
         "levels[0].points[0].collider_enabled: no trigger ever enables \"Point1\", so it must "
         "start enabled"},
        {"easy with a checkpoint first", [&](json& f) { f["list"] = "easy"; },
         "levels[0]: easy levels need their parking spot named \"Point1\""},
        {"tricky with a chain", [&](json& f) { f["list"] = "tricky"; },
         "levels[0].points: tricky levels have only their parking spot"},
        {"empty route", [&](json& f) { level(f)["route"] = json::array(); },
         "levels[0].route: expected at least one step"},
        {"route short of the bay",
         [&](json& f) {
             // The bay is centred on z 22 and is 5.5 m long by default, so it reaches from 19.25
             // to 24.75. A route that ends at z 18 stops short of it.
             level(f)["route"][1]["position"] = {0, 0, 18};
         },
         "levels[0].route[1].position: the route must end inside the parking spot \"ParkingSpot\""},
        {"route off the ground",
         [&](json& f) {
             // The ground is 60 m square around the origin and ends at z 30, so a step at z 40
             // lies beyond it.
             level(f)["route"][0]["position"] = {0, 0, 40};
         },
         "levels[0].route[0].position: outside the ground"},
        {"steep ramp",
         [&](json& f) {
             // The slope is the rise over the length: 2 m over 10 m is 20 %, above the limit of 15
             // %.
             level(f)["obstacles"] = {{{"kind", "ramp"},
                                       {"position", {20, 0, 0}},
                                       {"size", {5, 0.3, 10}},
                                       {"ramp", {{"rise", 2}}}}};
         },
         "levels[0].obstacles[0].ramp.rise: slope 20 % is steeper than 15 %"},
        {"ramp without rise",
         [&](json& f) {
             level(f)["obstacles"] = {
                 {{"kind", "ramp"}, {"position", {20, 0, 0}}, {"size", {5, 0.3, 30}}}};
         },
         "levels[0].obstacles[0].ramp: missing required field"},
        {"hint revealing nothing",
         [&](json& f) {
             // The level has a single hint, so an index of 3 refers to nothing.
             level(f)["hints"] = {{{"text", "Go"}, {"position", {0, 0, -15}}, {"next", 3}}};
         },
         "levels[0].hints[0].next: no hint 3"},
        {"traffic loop of two points",
         [&](json& f) {
             level(f)["traffic"] = {{{"speed_kmh", 20}, {"waypoints", {{0, 25}, {10, 25}}}}};
         },
         "levels[0].traffic[0].waypoints: a loop needs at least 3 waypoints"},
        {"unknown prop kind",
         [&](json& f) {
             level(f)["props"] = {{{"kind", "kiosk"}, {"position", {20, 0, 0}}}};
         },
         "levels[0].props[0].kind: unknown value \"kiosk\" (expected street_lamp, pump, canopy, "
         "tree, "
         "sign, flag, fan, swing_gate, bollard, shower, shop_front, price_sign, bin or air_water)"},
        {"width on a bin",
         [&](json& f) {
             level(f)["props"] = {{{"kind", "bin"}, {"position", {20, 0, 0}}, {"width_m", 4}}};
         },
         "levels[0].props[0].width_m: only shop fronts have a width"},
        {"shop front too narrow",
         [&](json& f) {
             level(f)["props"] = {
                 {{"kind", "shop_front"}, {"position", {20, 0, 0}}, {"width_m", 1}}};
         },
         "levels[0].props[0].width_m: 1 is outside 3..60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so edits do not add up and the message can be traced
        // to one change.
        json file = ValidMediumFile();
        c.edit(file);
        EXPECT_EQ(LoadError(file.dump()), c.message);
    }
}

TEST_F(LevelFileTest, UnreadableFilesNameTheFile) {
    // This file is not created, so opening it must fail. The truncated text further down is
    // compared by the start of its message, which leaves the wording after the path free.
    const std::filesystem::path missing = dir_ / "missing.json";
    EXPECT_EQ(LoadFileError(missing), missing.string() + ": cannot open the file");
    // Bytes count from 0: the end of these 28 bytes is byte 28.
    EXPECT_THAT(LoadError(R"({"list": "easy", "levels": [)"),
                ::testing::StartsWith("malformed JSON at byte 28 in levels[0]: "));
}

// Faults in the text itself name the file, the member path and the byte, like faults of a field.
TEST_F(LevelFileTest, TextFaultsNameTheMemberPathAndTheByte) {
    // Without an indent argument dump() writes no spaces, which is why the member can be searched
    // for as "time_s":60. The expected offsets are computed from this text instead of typed in, so
    // they follow when the fixture changes.
    const std::string valid = ValidMediumFile().dump();
    const std::string time = "\"time_s\":60";
    const std::size_t time_at = valid.find(time);
    ASSERT_NE(time_at, std::string::npos);
    // Replaces length bytes at the given offset. A length of 0 removes nothing and makes it a
    // plain insertion.
    auto edited = [&](std::size_t at, std::size_t length, const std::string& with) {
        return valid.substr(0, at) + with + valid.substr(at + length);
    };
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string later_title = ",\"title\":\"Again\"";
    // The last "}]" closes the level object and then the levels array, because dump() sorts keys
    // and "list" comes after "levels". Text inserted here becomes the final member of the level,
    // far from its first title.
    const std::size_t levels_end = valid.rfind("}]");
    // A bad number is reported at its first digit: "time_s": takes 9 bytes, hence time_at + 9. A
    // duplicate is reported at the opening quote of the second name: "time_s":60 is 11 bytes and a
    // comma follows, so it stands at time_at + 12. In the short texts the offsets are counted by
    // hand: {"list":"medium", fills bytes 0 to 16, so the second name begins at 17.
    const Case cases[] = {
        {"number past the double range", edited(time_at, time.size(), "\"time_s\":1e999"),
         "malformed JSON at byte " + std::to_string(time_at + 9) +
             " in levels[0].time_s: number 1e999 is out of range"},
        {"member written twice, the last one would win",
         edited(time_at, time.size(), time + ",\"time_s\":3000"),
         "malformed JSON at byte " + std::to_string(time_at + time.size() + 1) +
             " in levels[0].time_s: duplicate member; the first levels[0].time_s is at byte " +
             std::to_string(time_at)},
        {"member written twice far apart", edited(levels_end, 0, later_title),
         "malformed JSON at byte " + std::to_string(levels_end + 1) +
             " in levels[0].title: duplicate member; the first levels[0].title is at byte " +
             std::to_string(valid.find("\"title\""))},
        {"the list named twice", "{\"list\":\"medium\",\"list\":\"easy\",\"levels\":[]}",
         "malformed JSON at byte 17 in list: duplicate member; the first list is at byte 1"},
        {"a name with an escaped quote", "{\"a\\\"b\":1,\"a\\\"b\":2}",
         "malformed JSON at byte 10 in a\"b: duplicate member; the first a\"b is at byte 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadError(c.text), c.message);
    }
}

TEST_F(LevelFileTest, AFileOfAnotherListIsRefused) {
    json file = ValidMediumFile();
    // The file is called hard.json but declares itself medium. The kind is judged by the content,
    // as the last check shows by reading the same file as a medium list.
    const std::filesystem::path path = Write("hard.json", file.dump());
    const std::string message = path.string() + ": list: expected \"hard\", found \"medium\"";
    try {
        game::ReadLevelSlots(path, LevelListKind::Hard);
        // Reached if the call returns without throwing. Without this line a wrongly accepted file
        // would let the test pass.
        ADD_FAILURE() << "a medium list was read as the hard one";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(error.what(), message);
    }
    try {
        game::LoadLevelList(path, LevelListKind::Hard);
        ADD_FAILURE() << "a medium list was loaded as the hard one";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(error.what(), message);
    }
    EXPECT_EQ(game::ReadLevelSlots(path, LevelListKind::Medium).size(), 1u);
}

TEST_F(LevelFileTest, SlotsKeepEachBrokenLevelsErrorBesideTheGoodOnes) {
    json file = ValidMediumFile();
    file["levels"].push_back(file["levels"][0]);
    file["levels"].push_back(file["levels"][0]);
    // The fault is put in the middle level, so the test shows that reading goes on after it and
    // that slots keep the positions of their levels.
    file["levels"][1]["time_s"] = "soon";
    const std::filesystem::path path = Write("medium.json", file.dump());
    const std::vector<game::LevelSlot> slots = game::ReadLevelSlots(path, LevelListKind::Medium);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0].plan && slots[2].plan);
    EXPECT_FALSE(slots[1].plan);
    EXPECT_EQ(slots[1].error, path.string() + ": levels[1].time_s: expected number");
}

TEST_F(LevelFileTest, OneBrokenLevelLeavesTheOthersOfItsFileLoadable) {
    json file = ValidMediumFile();
    file["levels"].push_back(file["levels"][0]);
    // A time of -5 is refused. Loading a single level reports just that level's fault, so index 0
    // still loads, while loading the list as a whole fails on the one bad entry. Index 2 is past
    // the end and must throw as well.
    file["levels"][1]["time_s"] = -5;
    const std::filesystem::path path = Write("medium.json", file.dump());
    EXPECT_EQ(game::LoadLevel(path, 0).title, "Test");
    EXPECT_THROW(game::LoadLevel(path, 1), LevelFileError);
    EXPECT_THROW(game::LoadLevel(path, 2), LevelFileError);
    EXPECT_THROW(game::LoadLevelList(path), LevelFileError);
}

TEST_F(LevelFileTest, CountdownTimesCoverEveryLevelOfEveryList) {
    const game::LevelList medium =
        game::LoadLevelList(Write("medium.json", ValidMediumFile().dump()));
    // One medium list with one level of 60 s: the gameplay table then needs exactly one entry of
    // at least 60, and the tricky table may be empty.
    const std::vector<game::LevelList> lists{medium};
    auto check = [&](const std::string& text) -> std::string {
        const std::filesystem::path file = Write("level_times.json", text);
        try {
            game::CheckLevelTimes(game::LoadLevelTimes(file), lists);
        } catch (const LevelFileError& error) {
            return std::string(error.what()).substr(file.string().size() + 2);
        }
        return "";
    };
    EXPECT_EQ(check(R"({"gameplay": [60], "tricky": []})"), "");
    EXPECT_EQ(check(R"({"gameplay": [59], "tricky": []})"),
              "gameplay[0]: 59 s is less than the 60 s that levels[0] of " +
                  (dir_ / "medium.json").string() + " needs");
    EXPECT_EQ(check(R"({"gameplay": [], "tricky": [60]})"),
              "gameplay: 0 entries, but " + (dir_ / "medium.json").string() + " has 1 levels");
    EXPECT_EQ(check(R"({"gameplay": [60.5], "tricky": []})"), "gameplay[0]: expected whole number");
    EXPECT_EQ(check(R"({"gameplay": [60]})"), "tricky: missing required field");
}

// ---------------------------------------------------------------------------------------------
// The shipped levels

class ShippedLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The library is loaded once and shared by the tests of this suite. They reach it through
        // a const reference, so one test cannot change what the next one sees.
        library_ = new game::LevelLibrary(game::LoadLevelLibrary(kContent / "levels"));
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    static const game::LevelList& List(LevelListKind kind) { return library_->List(kind); }
    static game::LevelLibrary* library_;
};
game::LevelLibrary* ShippedLevels::library_ = nullptr;

// The lists held to the common weather check. Tricky is left out here and appears in the full set
// below.
constexpr LevelListKind kGameplayLists[] = {LevelListKind::Easy, LevelListKind::Medium,
                                            LevelListKind::Hard, LevelListKind::Multi};
constexpr LevelListKind kAllLists[] = {LevelListKind::Easy, LevelListKind::Medium,
                                       LevelListKind::Hard, LevelListKind::Multi,
                                       LevelListKind::Tricky};

// The level grid shows the saved tables; the lists must hold a level for every button, titled as
// it.
template <class Table>
void ExpectListMatchesTable(const game::LevelList& list, const std::vector<Table>& table) {
    // A size mismatch has to end the helper before the loop indexes the shorter list. ASSERT
    // returns from this function alone, so the calling test goes on to its remaining tables.
    ASSERT_EQ(list.levels.size(), table.size()) << list.file;
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(list.levels[i].title, table[i].levelDescription)
            << list.file << " levels[" << i << "]";
    }
}

TEST_F(ShippedLevels, EachListMatchesItsSavedTable) {
    const game::DataModel tables =
        game::LoadInitialTables(kContent / "progress/initial_game_state.json").data;
    ExpectListMatchesTable(List(LevelListKind::Easy), tables.levelModel);
    ExpectListMatchesTable(List(LevelListKind::Medium), tables.mediumLevelModel);
    ExpectListMatchesTable(List(LevelListKind::Hard), tables.hardLevelModel);
    ExpectListMatchesTable(List(LevelListKind::Multi), tables.multiLevelModel);
    ExpectListMatchesTable(List(LevelListKind::Tricky), tables.trickyLevelModel);
    for (LevelListKind kind : kAllLists) EXPECT_EQ(List(kind).levels.size(), 10u) << ToString(kind);
}

TEST_F(ShippedLevels, EasyBaysForgiveMoreThanMediumAndMediumMoreThanHard) {
    // The first level can speak for its list because the loop at the end of this test requires one
    // tolerance throughout each list.
    const float easy = List(LevelListKind::Easy).levels[0].bay_tolerance_m;
    const float medium = List(LevelListKind::Medium).levels[0].bay_tolerance_m;
    const float hard = List(LevelListKind::Hard).levels[0].bay_tolerance_m;
    EXPECT_GT(easy, medium);
    EXPECT_GT(medium, hard);
    for (LevelListKind kind : kAllLists)
        for (const LevelPlan& level : List(kind).levels)
            EXPECT_EQ(level.bay_tolerance_m, List(kind).levels[0].bay_tolerance_m) << "one value per list";
}

TEST_F(ShippedLevels, WeatherTrafficAndFuelStopsSpreadAsDesigned) {
    std::set<game::Weather> weathers;
    for (LevelListKind kind : kGameplayLists) {
        for (const LevelPlan& level : List(kind).levels) weathers.insert(level.weather);
    }
    EXPECT_EQ(weathers.size(), 4u) << "every weather appears in the gameplay lists";

    // The first five easy levels must be free of traffic and the later ones must have some, so the
    // expected value flips at index 5.
    const auto& easy = List(LevelListKind::Easy).levels;
    for (std::size_t i = 0; i < easy.size(); ++i)
        EXPECT_EQ(easy[i].traffic.empty(), i < 5) << "easy " << i;
    for (LevelListKind kind : {LevelListKind::Medium, LevelListKind::Hard}) {
        int fuel = 0;
        for (const LevelPlan& level : List(kind).levels) {
            EXPECT_FALSE(level.traffic.empty()) << level.title;
            EXPECT_GE(level.total_points, 3) << level.title;
            EXPECT_LE(level.total_points, 6) << level.title;
            // The bool adds 1 or 0, so this counts levels with a fuel stop.
            fuel += level.HasFuelStop();
        }
        EXPECT_GE(fuel, 3) << ToString(kind);
    }
    // Multi-level parking switches traffic off, so its levels carry none.
    for (const LevelPlan& level : List(LevelListKind::Multi).levels)
        EXPECT_TRUE(level.traffic.empty()) << level.title;
}

TEST_F(ShippedLevels, NightLevelsAreLitAndFuelStopsHaveAStation) {
    for (LevelListKind kind : kAllLists) {
        for (const LevelPlan& level : List(kind).levels) {
            std::set<game::PropKind> props;
            for (const game::PropRecord& prop : level.props) props.insert(prop.kind);
            if (level.weather == game::Weather::Night) {
                EXPECT_TRUE(props.count(game::PropKind::StreetLamp)) << level.title;
            }
            if (level.HasFuelStop()) {
                EXPECT_TRUE(props.count(game::PropKind::Pump) &&
                            props.count(game::PropKind::Canopy) &&
                            props.count(game::PropKind::Shower))
                    << level.title;
            }
        }
    }
}

TEST_F(ShippedLevels, GasStationsAreDressedWithTheirFurniture) {
    for (LevelListKind kind : {LevelListKind::Easy, LevelListKind::Medium, LevelListKind::Hard}) {
        std::map<game::PropKind, int> levelsWith;
        for (const LevelPlan& level : List(kind).levels) {
            std::set<game::PropKind> props;
            for (const game::PropRecord& prop : level.props) props.insert(prop.kind);
            EXPECT_TRUE(props.count(game::PropKind::PriceSign)) << level.title;
            // The props were gathered in a set first, so a level with four bins adds 1 for bins.
            // The totals count levels, not objects.
            for (game::PropKind k : props) ++levelsWith[k];
        }
        // The map returns 0 for a kind that no level has, so a missing kind shows up as a failed
        // minimum and not as a skipped check.
        for (game::PropKind k :
             {game::PropKind::ShopFront, game::PropKind::Bin, game::PropKind::AirWater})
            EXPECT_GE(levelsWith[k], 3) << ToString(kind) << ": " << ToString(k);
    }
}

// The drive and the triggers are checked against every solid below; a bay is where a car stops,
// so nothing stands in one either.
TEST_F(ShippedLevels, NoPropStandsInAPaintedBay) {
    for (LevelListKind kind : kAllLists) {
        for (const LevelPlan& level : List(kind).levels) {
            // Bays are flat markings, so they are given a nominal height of 3 m to make boxes. The
            // height has no effect, because the overlap is tested in plan. For the parking spot
            // the painted bay counts, not the smaller trigger inside it.
            std::vector<game::SolidBox> bays;
            for (const game::MarkingRecord& m : level.markings)
                bays.push_back(game::BoxOf(m.position, {m.size.x, 3, m.size.y}, m.heading_deg));
            const game::PointRecord& spot = level.ParkingSpot();
            bays.push_back(game::BoxOf(spot.position, {spot.bay_size.x, 3, spot.bay_size.y},
                                       spot.heading_deg));
            for (std::size_t i = 0; i < level.props.size(); ++i)
                for (const game::SolidBox& solid : game::PropSolids(level.props[i]))
                    for (const game::SolidBox& bay : bays)
                        EXPECT_FALSE(game::OverlapsInPlan(solid, bay))
                            << level.title << ": props[" << i << "]";
        }
    }
}

TEST_F(ShippedLevels, MultiLevelsClimbRampsAndTrickyLevelsNeedReversing) {
    const auto& multi = List(LevelListKind::Multi).levels;
    int upstairs = 0;
    for (const LevelPlan& level : multi) {
        // The extremes start beyond any real height, so the first step replaces both. A drive that
        // stays on one level ends with a difference near 0.
        float low = 1e9f, high = -1e9f;
        for (const game::RouteStep& step : level.route) {
            low = std::min(low, step.position.y);
            high = std::max(high, step.position.y);
        }
        // A storey is 3.5 m, and the limit sits slightly lower to allow for rounding. A climb from
        // 0 to 3.5 counts, one that stops half way at 1.75 does not.
        upstairs += high - low >= 3.4f;
        std::set<int> floors;
        bool ramp = false;
        for (const game::ObstacleRecord& o : level.obstacles) {
            // Doubling and rounding the height of the slab's top gives a whole number that can be
            // looked up exactly. A slab at 3.2 m that is 0.3 m thick has its top at 3.5 m and is
            // stored as 7; a top at 7 m is stored as 14.
            if (o.kind == game::ObstacleKind::Floor)
                floors.insert(static_cast<int>(std::lround((o.position.y + o.size.y) * 2)));
            ramp = ramp || o.kind == game::ObstacleKind::Ramp;
        }
        EXPECT_TRUE(floors.count(7) && floors.count(14) && ramp)
            << level.title << ": floors at 3.5 and 7 m with ramps";
    }
    EXPECT_GE(upstairs, 7) << "most multi-level drives change floors";
    EXPECT_GE(multi.back().ParkingSpot().position.y, 3.4f) << "the last levels park upstairs";

    for (const LevelPlan& level : List(LevelListKind::Tricky).levels) {
        bool reverses = false;
        for (const game::RouteStep& step : level.route) reverses = reverses || step.reverse;
        EXPECT_TRUE(reverses) << level.title;
    }
}

// ---------------------------------------------------------------------------------------------
// The reference drives: what an autopilot on the real car can follow

float HeadingOf(glm::vec2 d) {
    // The arguments are swapped compared with a mathematical angle, so 0 degrees points along +z
    // and 90 along +x. The result lies between -180 and 180, so compare headings through
    // AngleBetween_deg and not by subtraction.
    return glm::degrees(std::atan2(d.x, d.y));
}
// The smaller angle between two headings, from 0 to 180, whatever range they come in. For 350 and
// 10 the difference is 340, which becomes 20; for 370 and 0 the remainder is 10.
float AngleBetween_deg(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}
// In plan vectors y holds the world's z, which the heading and radius helpers count on.
glm::vec2 Plan(const glm::vec3& p) {
    return {p.x, p.z};
}

// Radius of the circle through three plan points (infinite when they are in line).
float Circumradius(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // The cross product is twice the signed area of the triangle. The circle's radius is the
    // product of the sides over four times the area, hence the division by 2 * |cross|. Points
    // nearly in line would divide by almost zero, so they return a huge radius first.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(cross) < 1e-6f) return 1e9f;
    return glm::length(b - a) * glm::length(c - b) * glm::length(a - c) / (2 * std::abs(cross));
}

bool CentreInside(const glm::vec3& p, const game::PointRecord& point) {
    // Tests the car's reference position, not its body. Height counts too: for a trigger from 0 to
    // 3 m, heights from -0.5 up to just under 3 pass, so a car at 3.5 m on the storey above does
    // not set it off.
    const game::SolidBox box = game::BoxOf(point);
    return game::ContainsInPlan(box, Plan(p)) && p.y >= box.bottom - 0.5f && p.y < box.top;
}

// Every way the level's reference drive falls short, as readable lines.
std::vector<std::string> DriveProblems(const LevelPlan& level) {
    std::vector<std::string> problems;
    // Problems are collected instead of stopping at the first, so one run shows all that is wrong
    // with a drive.
    auto fail = [&](const std::string& text) { problems.push_back(level.title + ": " + text); };
    // The comparison below allows 5 cm less, so an arc drawn at exactly 7 m does not fail through
    // rounding.
    constexpr float kMinRadius_m = 7;

    // Lines of travel: start pose, then each step; a direction change is a stop.
    std::vector<glm::vec2> at{Plan(level.car.start_position)};
    // The two lists run in step: at[k] is where step k - 1 ends, and reverse[k] is the gear used
    // to get there. Entry 0 is the start pose and borrows the gear of the first step. The route
    // must have at least one step, since front() needs one.
    std::vector<bool> reverse{level.route.front().reverse};
    for (const game::RouteStep& step : level.route) {
        at.push_back(Plan(step.position));
        reverse.push_back(step.reverse);
    }
    const glm::vec2 first = at[1] - at[0];
    // When the first step reverses, the nose points away from the travel. Backing towards -z means
    // the car faces +z, heading 0.
    const float nose = level.route.front().reverse ? HeadingOf(-first) : HeadingOf(first);
    if (AngleBetween_deg(nose, level.car.start_heading_deg) > 3)
        fail("the first step is not straight ahead or behind");
    for (std::size_t k = 1; k + 1 < at.size(); ++k) {
        const glm::vec2 in = at[k] - at[k - 1], out = at[k + 1] - at[k];
        // Segments under 5 cm have no dependable direction, so the corner is reported and its
        // angle and radius are not worked out.
        if (glm::length(in) < 0.05f || glm::length(out) < 0.05f) {
            fail("route[" + std::to_string(k - 1) + "]: steps too close together");
            continue;
        }
        if (reverse[k] != reverse[k + 1]) {
            // Stop and change gear: the car keeps its heading, so the path folds straight back.
            if (AngleBetween_deg(HeadingOf(in), HeadingOf(-out)) > 3) {
                fail("route[" + std::to_string(k - 1) + "]: changes direction with a kink");
            }
        } else if (Circumradius(at[k - 1], at[k], at[k + 1]) < kMinRadius_m - 0.05f) {
            fail("route[" + std::to_string(k - 1) + "]: turns tighter than 7 m");
        }
    }

    for (const game::RouteHit& hit : game::RouteHits(level, 0.25f, 0.15f)) {
        fail("route[" + std::to_string(hit.step) + "]: the car runs into " + hit.what);
    }
    for (std::size_t k = 0; k < level.route.size(); ++k) {
        const glm::vec3& p = level.route[k].position;
        // The step's own height is passed in so that the lookup picks the right storey: below a
        // slab and on top of it the same plan position has two surfaces.
        if (std::abs(game::SurfaceHeight(level, Plan(p), p.y) - p.y) > 0.05f) {
            fail("route[" + std::to_string(k) + "]: not on the driving surface");
        }
    }

    // The car comes to rest in the bay, square with it.
    const std::vector<game::RoutePose> poses = game::SampleRoute(level, 0.25f);
    const game::PointRecord& spot = level.ParkingSpot();
    // The bay may be entered nose first or backwards, so the heading is compared with the spot's
    // and with its opposite, and the nearer one counts.
    const float end_heading = poses.back().heading_deg;
    if (std::min(AngleBetween_deg(end_heading, spot.heading_deg),
                 AngleBetween_deg(end_heading, spot.heading_deg + 180)) > 5) {
        fail("ends askew in the bay");
    }

    // It passes the chain in order, stopping long enough at the pump to fill up.
    const game::PointRecord* point = level.FindPoint("Point1");
    // In easy levels Point1 is the parking spot itself. If such a level also has a fuel spot, the
    // walk must begin there, or the stop at the pump would go unchecked.
    if (level.FuelSpot() && point && point->kind == PointKind::Parking)
        point = level.FuelSpot();  // easy
    if (!point) point = &spot;
    // The index is kept from one point to the next and moves forward alone. That is what enforces
    // the order: a point the car crossed before reaching the previous one is not found again.
    std::size_t pose = 0;
    for (; point; point = level.FindPoint(point->next)) {
        while (pose < poses.size() && !CentreInside(poses[pose].position, *point)) ++pose;
        if (pose == poses.size()) {
            fail("never drives through " + point->name + " (in chain order)");
            break;
        }
        if (point->kind == PointKind::Fuel) {
            bool waited = false;
            // Starts with the step the car is on when it enters the fuel spot and follows the
            // route while steps still end inside. One wait of 5.5 s is needed; shorter waits are
            // not added up.
            for (std::size_t k = poses[pose].step;
                 k < level.route.size() && CentreInside(level.route[k].position, *point); ++k) {
                waited = waited || level.route[k].wait_s >= 5.5f;
            }
            if (!waited) fail("does not wait 5.5 s in the fuel spot");
        }
    }

    // Hints stand where the car drives through them.
    for (std::size_t i = 0; i < level.hints.size(); ++i) {
        // Hints are tested against the car's whole box, so brushing one is enough, whereas chain
        // points need the car's position inside.
        const game::SolidBox hint = game::BoxOf(level.hints[i].position, level.hints[i].size, 0);
        bool touched = false;
        for (const game::RoutePose& p : poses)
            touched = touched || game::Overlaps(game::CarBox(p.position, p.heading_deg), hint);
        if (!touched) fail("hints[" + std::to_string(i) + "] is off the route");
    }

    // Time: the countdown of the level covers the drive at a fraction of its top speeds.
    float drive_s = 0;
    glm::vec2 from = Plan(level.car.start_position);
    for (const game::RouteStep& step : level.route) {
        // Dividing by 3.6 turns km/h into m/s. The fixture's route would give 28 m at 12 km/h, or
        // 8.4 s, plus 6 s of waiting, then 14 m at 5 km/h, or 10.1 s. That is about 24.5 s, and
        // half as much again is 36.7 s, well within its 60. Lengths are measured in plan, so
        // climbing adds nothing.
        drive_s += glm::length(Plan(step.position) - from) / (step.speed_kmh / 3.6f) + step.wait_s;
        from = Plan(step.position);
    }
    if (level.time_s < 1.5f * drive_s) fail("time_s leaves too little for the drive");
    return problems;
}

// Nothing stands in a trigger, and traffic keeps clear of triggers, solids and the player's drive.
std::vector<std::string> LayoutProblems(const LevelPlan& level) {
    std::vector<std::string> problems;
    auto fail = [&](const std::string& text) { problems.push_back(level.title + ": " + text); };
    std::vector<std::pair<game::SolidBox, std::string>> solids;
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const auto& o = level.obstacles[i];
        // Floors and ramps are driven on, so cars and triggers that stand on them would count as
        // overlapping. The remaining obstacles are kept with their index as a name for the
        // messages.
        if (o.kind == game::ObstacleKind::Floor || o.kind == game::ObstacleKind::Ramp) continue;
        solids.push_back({game::BoxOf(o), "obstacles[" + std::to_string(i) + "]"});
    }
    for (std::size_t i = 0; i < level.props.size(); ++i) {
        for (const game::SolidBox& part : game::PropSolids(level.props[i])) {
            solids.push_back({part, "props[" + std::to_string(i) + "]"});
        }
    }
    for (const game::PointRecord& point : level.points) {
        for (const auto& [box, what] : solids) {
            if (game::Overlaps(game::BoxOf(point), box)) fail(point.name + " overlaps " + what);
        }
    }
    // The car's boxes along the drive are computed once here and reused for each traffic position.
    std::vector<game::SolidBox> drive;
    for (const game::RoutePose& p : game::SampleRoute(level, 0.5f))
        drive.push_back(game::CarBox(p.position, p.heading_deg));
    for (std::size_t t = 0; t < level.traffic.size(); ++t) {
        const auto& loop = level.traffic[t].waypoints;
        bool reported = false;
        for (std::size_t k = 0; k < loop.size() && !reported; ++k) {
            // The remainder links the last waypoint back to the first, so the closing leg is
            // checked too.
            const glm::vec2 a = loop[k], b = loop[(k + 1) % loop.size()];
            // Tries four positions per leg, at 0, 25, 50 and 75 %. The end is left out because it
            // is the start of the next leg.
            for (float u = 0; u < 1 && !reported; u += 0.25f) {
                const glm::vec2 c = a + (b - a) * u;
                const game::SolidBox car = game::CarBox({c.x, 0, c.y}, HeadingOf(b - a), 0.5f);
                // Holds the last thing found at this position, so the reference drive wins over a
                // trigger, and a trigger over a solid. The first position with a hit ends the
                // search for this loop, giving one line per loop.
                std::string what;
                for (const auto& [box, name] : solids) {
                    if (game::Overlaps(car, box)) what = name;
                }
                for (const game::PointRecord& point : level.points) {
                    if (game::Overlaps(car, game::BoxOf(point))) what = point.name;
                }
                for (const game::SolidBox& player : drive) {
                    if (game::Overlaps(car, player)) what = "the reference drive";
                }
                if (!what.empty()) {
                    fail("traffic[" + std::to_string(t) + "] runs into " + what);
                    reported = true;
                }
            }
        }
    }
    return problems;
}

TEST_F(ShippedLevels, ReferenceDrivesAreDrivableAndReachTheBay) {
    for (LevelListKind kind : kAllLists) {
        const auto& levels = List(kind).levels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Levels are numbered from 1 in this trace, while the indices inside the problem lines
            // count from 0.
            SCOPED_TRACE(std::string(ToString(kind)) + " " + std::to_string(i + 1));
            EXPECT_THAT(DriveProblems(levels[i]), ::testing::IsEmpty());
        }
    }
}

TEST_F(ShippedLevels, TriggersAndTrafficAreClearOfEverythingElse) {
    for (LevelListKind kind : kAllLists) {
        const auto& levels = List(kind).levels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            SCOPED_TRACE(std::string(ToString(kind)) + " " + std::to_string(i + 1));
            EXPECT_THAT(LayoutProblems(levels[i]), ::testing::IsEmpty());
        }
    }
}

TEST(LevelGeometry, TheDrivingSurfaceClimbsRampsButNotIntoTheSlabAbove) {
    LevelPlan level;
    game::ObstacleRecord floor;  // first storey: top at 3.5 m over x -10..10, z 20..40
    floor.kind = game::ObstacleKind::Floor;
    floor.position = {0, 3.2f, 30};
    floor.size = {20, 0.3f, 20};
    // The slope is 3.5 m over 20 m, or 0.175 per metre. That gives 0.0875 m at z 0.5 and 1.75 m at
    // z 10, the values expected below.
    game::ObstacleRecord ramp;  // from the ground at z 0 up to 3.5 m at z 20
    ramp.kind = game::ObstacleKind::Ramp;
    ramp.position = {0, 0, 10};
    ramp.size = {5, 0.3f, 20};
    ramp.ramp_rise = 3.5f;
    level.obstacles = {floor, ramp};
    struct Case {
        glm::vec2 xz;
        // near_y is the height the car is at now, and it decides between surfaces stacked above
        // each other. At z 25 a car at 3.5 m gets the slab, while one at 0 gets the ground beneath
        // it.
        float near_y, surface;
    } cases[] = {
        {{0, -5}, 0, 0},          // before the ramp
        {{0, 0.5f}, 0, 0.0875f},  // its foot: a car on the ground rolls onto it
        {{0, 10}, 1.6f, 1.75f},   // half way up
        {{0, 25}, 3.5f, 3.5f},    // on the floor
        {{0, 25}, 0, 0},          // under the floor
        {{30, 30}, 3.5f, 0},      // off the floor's edge
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(game::SurfaceHeight(level, c.xz, c.near_y), c.surface, 1e-4f)
            << c.xz.x << ", " << c.xz.y << " from " << c.near_y;
    }
}

// The drive check itself catches the faults it is there for.
TEST(DriveCheck, CatchesATightTurnACollisionAndAMissedCheckpoint) {
    LevelPlan level;
    level.title = "t";
    level.ground.size = {100, 100};
    level.car.start_position = {0, 0, 0};
    auto point = [](const char* name, PointKind kind, glm::vec3 position, const char* next) {
        game::PointRecord p;
        p.name = name;
        p.kind = kind;
        p.position = position;
        // These levels do not pass through the loader, so the default trigger sizes are set by
        // hand. They equal the ones the fixture test expects.
        p.size = kind == PointKind::Parking ? glm::vec3(1, 3, 2) : glm::vec3(6, 4, 2);
        p.next = next;
        return p;
    };
    level.points.push_back(point("Point1", PointKind::Parking, {0, 0, 20}, ""));
    level.time_s = 100;
    level.route = {{.position = {0, 0, 10}}, {.position = {0, 0, 20}}};
    // The unchanged level must give no problems. Otherwise the faults found in the copies below
    // could not be put down to the one change made in each.
    EXPECT_THAT(DriveProblems(level), ::testing::IsEmpty());

    LevelPlan tight = level;
    // The corner at (0, 10) has a radius of about 9.4 m and passes. The one at (3, 13) has about
    // 5.4 m and is the turn that gets reported.
    tight.route = {{.position = {0, 0, 10}}, {.position = {3, 0, 13}}, {.position = {0, 0, 20}}};
    EXPECT_THAT(DriveProblems(tight),
                ::testing::Contains(::testing::HasSubstr("turns tighter than 7 m")));

    LevelPlan blocked = level;
    // The cone spans x 0.3 to 0.7, beside the line the car's centre follows, and lies between the
    // steps at z 10 and z 20. It is found only if the car's width and the stretch between steps
    // are both checked.
    blocked.obstacles.push_back(
        {.kind = game::ObstacleKind::Cone, .position = {0.5f, 0, 14}, .size = {0.4f, 0.7f, 0.4f}});
    EXPECT_THAT(DriveProblems(blocked),
                ::testing::Contains(::testing::HasSubstr("runs into obstacles[0]")));

    LevelPlan missed = level;
    // The trigger is 6 m wide around x 10, so it covers x 7 to 13, while the drive stays at x 0.
    // The route still ends in the parking spot, so the miss comes from the checkpoint.
    missed.points[0] = point("Point1", PointKind::Checkpoint, {10, 0, 10}, "Spot");
    missed.points.push_back(point("Spot", PointKind::Parking, {0, 0, 20}, ""));
    EXPECT_THAT(DriveProblems(missed),
                ::testing::Contains(::testing::HasSubstr("never drives through Point1")));
}

}  // namespace
