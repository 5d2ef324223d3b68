/*
 * Turns the table file into a GameData and refuses it at the first rule it breaks, so a caller
 * gets either tables that pass or an exception. LoadInitialTables parses and then hands the result
 * to CheckTables, which changes nothing and uses its source text only to open the error message.
 */
#include "game/progress/initial_tables.h"

#include <string>

#include "engine/json/record_json.h"

namespace game {
namespace {

// Levels at index 4 of these lists open the medium and hard difficulties.
constexpr std::size_t kMinGateLevels = 5;

// Ends each failed check by throwing, so code after a call may rely on the rule that was just
// tested.
[[noreturn]] void Fail(std::string_view source, const std::string& member, const std::string& problem) {
    throw engine::json::Error(std::string(source) + ": " + member + ": " + problem);
}

// The element type is deduced, so one check serves the differing level record types.
template <class Level>
void CheckLevels(const std::vector<Level>& levels, const char* name, std::size_t min_size, std::string_view source) {
    if (levels.size() < min_size) {
        Fail(source, std::string("data.") + name,
             std::to_string(levels.size()) + " levels, at least " + std::to_string(min_size) + " needed");
    }
}

}  // namespace

// Checks stop at the first problem: tables with several faults report them one at a time, in the
// order of the tests below.
void CheckTables(const GameData& tables, std::string_view source) {
    const DataModel& d = tables.data;
    CheckLevels(d.levelModel, "levelModel", kMinGateLevels, source);
    CheckLevels(d.mediumLevelModel, "mediumLevelModel", kMinGateLevels, source);
    CheckLevels(d.hardLevelModel, "hardLevelModel", 1, source);
    CheckLevels(d.trickyLevelModel, "trickyLevelModel", 1, source);
    CheckLevels(d.multiLevelModel, "multiLevelModel", 1, source);
    if (d.characterModelT20.empty()) Fail(source, "data.characterModelT20", "no cars");
    // Skin lists belong to cars by index, so with 3 lists for 4 cars the car at index 3 would have
    // none.
    if (d.characterSkinT20.size() != d.characterModelT20.size()) {
        Fail(source, "data.characterSkinT20",
             std::to_string(d.characterSkinT20.size()) + " skin lists for " +
                 std::to_string(d.characterModelT20.size()) + " cars");
    }
    for (std::size_t i = 0; i < d.characterSkinT20.size(); ++i) {
        if (d.characterSkinT20[i].skinModel.empty()) {
            Fail(source, "data.characterSkinT20[" + std::to_string(i) + "].skinModel", "no skins");
        }
    }
    for (std::size_t i = 0; i < d.characterModelT20.size(); ++i) {
        const CharacterModelT20& car = d.characterModelT20[i];
        const std::pair<const char*, float> stats[] = {{"health", car.health},
                                                       {"healthRecovery", car.healthRecovery},
                                                       {"stamina", car.stamina},
                                                       {"staminaRecovery", car.staminaRecovery}};
        for (const auto& [name, value] : stats) {
            // Written as a negated range test so that NaN, for which both comparisons are false,
            // is refused too; 0 and 1 themselves pass.
            if (!(value >= 0 && value <= 1)) {
                Fail(source, "data.characterModelT20[" + std::to_string(i) + "]." + name,
                     std::to_string(value) + " is outside 0..1");
            }
        }
    }
}

GameData LoadInitialTables(const std::filesystem::path& file) {
    GameData tables = engine::json::FromJsonFile<GameData>(file);
    CheckTables(tables, file.string());
    return tables;
}

}  // namespace game
