/*
 * Pins down the stored form of the game's tables and the rules they must meet. ToJson and FromJson
 * carry records to text and back, LoadInitialTables reads a file, and CheckTables throws an error
 * that names the source and the member at fault. Several tests start from the shipped JSON file
 * and compare it, change it or break a copy of it. Member names and their order are part of the
 * stored form, so renaming or moving a field fails here.
 */
#include "game/progress/game_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/json/record_json.h"
#include "game/progress/initial_tables.h"

namespace {

using engine::json::FromJson;
using engine::json::ToJson;

// Built from __FILE__, so the file is found in the source tree and not in the working directory.
// If the compiler was given a relative path, this one holds only from the directory it ran in.
const std::filesystem::path kShippedTables =
    std::filesystem::path(__FILE__).parent_path() / "../../../content/progress/initial_game_state.json";

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are, which the byte comparison needs. A file that can't
    // be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GameData, ShippedTablesLoadInTheStoredFormAndHoldTheInvariants) {
    const game::GameData tables = game::LoadInitialTables(kShippedTables);
    const game::DataModel& d = tables.data;
    // Byte for byte what a save of these tables writes.
    EXPECT_EQ(ToJson(tables) + "\n", ReadAll(kShippedTables));

    for (std::size_t size : {d.levelModel.size(), d.mediumLevelModel.size(), d.hardLevelModel.size(),
                             d.trickyLevelModel.size(), d.multiLevelModel.size()}) {
        EXPECT_EQ(size, 10u);
    }
    // Takes any of the five lists, whose record types differ. `i != 0` is the expected lock: false
    // for level 0, true after it. An empty list would pass, but the size check above catches that.
    const auto only_first_open = [](const auto& levels) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].locked != (i != 0) || !levels[i].unlockNextOnSucces) return false;
        }
        return true;
    };
    EXPECT_TRUE(only_first_open(d.levelModel));
    EXPECT_TRUE(only_first_open(d.mediumLevelModel));
    EXPECT_TRUE(only_first_open(d.hardLevelModel));
    EXPECT_TRUE(only_first_open(d.trickyLevelModel));
    EXPECT_TRUE(only_first_open(d.multiLevelModel));

    ASSERT_EQ(d.characterModelT20.size(), 4u);
    EXPECT_EQ(d.characterModelT20[0].isLocked, false);
    EXPECT_EQ(d.characterModelT20[0].price, 0);
    for (std::size_t car = 0; car < d.characterSkinT20.size(); ++car) {
        const auto& skins = d.characterSkinT20[car].skinModel;
        // Stops the test on a wrong count, so that skins[0] below can't read an empty list.
        ASSERT_EQ(skins.size(), 5u);
        EXPECT_EQ(skins[0], game::CharacterModel{});
        for (std::size_t j = 1; j < skins.size(); ++j) EXPECT_TRUE(skins[j].isLocked && skins[j].price > 0);
    }
}

TEST(GameData, RecordsWriteTheirMembersInStoredOrder) {
    game::CharacterModelT20 car;
    car.isLocked = true;
    car.price = 2000;
    // A float can't hold 0.6 exactly; the text must still say 0.6 and not 0.6000000238. A whole
    // value such as staminaRecovery is written as 1, without a fraction.
    car.health = 0.6f;
    car.healthRecovery = 0.7f;
    car.stamina = 0.55f;
    car.staminaRecovery = 1;
    EXPECT_EQ(ToJson(car),
              R"({"isLocked":true,"price":2000,"health":0.6,"healthRecovery":0.7,"stamina":0.55,"staminaRecovery":1})");

    // The five level records are separate types but must write the same text, including the
    // defaults: locked, opening the next level, played by "Robot".
    const std::string level =
        R"({"levelTitle":"Level","levelDescription":"","totalEnemies":0,"maxInWaves":0,"playerType":"Robot",)"
        R"("locked":true,"unlockNextOnSucces":true,"imageLink":"","objective":""})";
    EXPECT_EQ(ToJson(game::LevelModelT20{}), level);
    EXPECT_EQ(ToJson(game::MediumLevelModelT20{}), level);
    EXPECT_EQ(ToJson(game::HardLevelModelT20{}), level);
    EXPECT_EQ(ToJson(game::TrickyLevelModelT20{}), level);
    EXPECT_EQ(ToJson(game::MultiLevelModelT20{}), level);
    EXPECT_EQ(ToJson(game::CharacterSkinT20Model{{{true, 5}}}), R"({"skinModel":[{"isLocked":true,"price":5}]})");
}

TEST(GameData, RootHoldsOnlyDataWithSevenArrays) {
    // ordered_json keeps members in the order of the text. The plain json type sorts them by name
    // and would hide a wrong order.
    const auto root = nlohmann::ordered_json::parse(ToJson(game::GameData{}));
    ASSERT_EQ(root.size(), 1u);
    const auto& data = root.at("data");
    std::vector<std::string> names;
    for (const auto& [name, value] : data.items()) {
        names.push_back(name);
        EXPECT_TRUE(value.is_array()) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"levelModel", "mediumLevelModel", "hardLevelModel", "trickyLevelModel",
                                               "multiLevelModel", "characterModelT20", "characterSkinT20"}));
}

TEST(GameData, WrittenDocumentReadsBackEqual) {
    game::GameData tables = game::LoadInitialTables(kShippedTables);
    tables.data.levelModel[3].locked = false;
    // The literal is split after \xBC because a hex escape takes in the hex digits that follow,
    // and the c of "cke" is one. The title covers both UTF-8 and quotes that need escaping.
    tables.data.trickyLevelModel[1].levelTitle = "Br\xC3\xBC" "cke \"2\"";
    // Must be written with enough digits to read back as the same float; the price below is the
    // largest 32-bit int.
    tables.data.characterModelT20[2].stamina = 0.123456789f;
    tables.data.characterSkinT20[1].skinModel[4] = {false, 2147483647};
    EXPECT_EQ(FromJson<game::GameData>(ToJson(tables)), tables);
}

TEST(GameData, BrokenTablesAreErrorsNamingTheSourceAndMember) {
    const game::GameData shipped = game::LoadInitialTables(kShippedTables);
    struct Case {
        std::function<void(game::DataModel&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {[](auto& d) { d.characterSkinT20.pop_back(); }, "tables.json: data.characterSkinT20: 3 skin lists for 4 cars"},
        {[](auto& d) { d.mediumLevelModel.resize(4); }, "tables.json: data.mediumLevelModel: 4 levels, at least 5 needed"},
        {[](auto& d) { d.levelModel.resize(4); }, "tables.json: data.levelModel: 4 levels, at least 5 needed"},
        {[](auto& d) { d.trickyLevelModel.clear(); }, "tables.json: data.trickyLevelModel: 0 levels, at least 1 needed"},
        {[](auto& d) { d.characterSkinT20[2].skinModel.clear(); }, "tables.json: data.characterSkinT20[2].skinModel: no skins"},
        {[](auto& d) { d.characterModelT20[1].stamina = 1.5f; }, "tables.json: data.characterModelT20[1].stamina: 1.5"},
    };
    for (const Case& c : cases) {
        // A copy for each case, so that one break isn't still there in the next.
        game::GameData broken = shipped;
        c.breakIt(broken.data);
        try {
            game::CheckTables(broken, "tables.json");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const engine::json::Error& e) {
            // rfind from position 0 tests only the start of the text, so the error may go on after
            // the part given in the case.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }

    // The process id keeps test runs at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("game_data_test_" + std::to_string(::getpid()) + ".json");
    std::string text = ReadAll(kShippedTables);
    // 12 is the length of "price":2000 with its quotes. If the shipped tables lost that price,
    // find would give npos and replace would throw.
    text.replace(text.find("\"price\":2000"), 12, "\"price\":true");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the file is loaded.
    std::ofstream(file) << text;
    try {
        game::LoadInitialTables(file);
        ADD_FAILURE();
    } catch (const engine::json::Error& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + ": data.characterModelT20[1].price: expected integer, found boolean");
    }
    std::filesystem::remove(file);
}

}  // namespace
