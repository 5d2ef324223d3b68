// Fuzz entry: the stored game-state document, read as the game reads it at start-up. Reading may
// throw engine::json::Error; anything else is a fault. A document that reads must also survive a
// save and a load unchanged, since the game writes what it read on its next save.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/record_json.h"
#include "game/progress/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::GameData document;
    try {
        document = engine::json::FromJson<game::GameData>(text);
    } catch (const engine::json::Error&) {
        return 0;
    }
    const std::string saved = engine::json::ToJson(document);
    const std::string saved_again =
        engine::json::ToJson(engine::json::FromJson<game::GameData>(saved));
    if (saved_again != saved) __builtin_trap();
    return 0;
}
