// Fuzz entry: the stored game-state document, read as the game reads it at start-up and fitted to
// the shipped tables. Reading may throw engine::json::Error; anything else is a fault, as is a fit
// that reports no change but changed something, or a result that a save and a load would alter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/record_json.h"
#include "game/progress/game_data.h"
#include "game/progress/initial_tables.h"
#include "game/progress/table_merge.h"

namespace {

const game::GameData& Tables() {
    static const game::GameData tables = game::LoadInitialTables(PARKING_FUZZ_INITIAL_TABLES);
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::GameData stored;
    try {
        stored = engine::json::FromJson<game::GameData>(text);
    } catch (const engine::json::Error&) {
        return 0;
    }
    const game::TableMerge merge = game::MergeStoredIntoTables(stored, Tables());
    if (merge.changes.empty() && engine::json::ToJson(merge.merged) != engine::json::ToJson(stored))
        __builtin_trap();
    const std::string saved = engine::json::ToJson(merge.merged);
    const std::string saved_again =
        engine::json::ToJson(engine::json::FromJson<game::GameData>(saved));
    if (saved_again != saved) __builtin_trap();
    return 0;
}
