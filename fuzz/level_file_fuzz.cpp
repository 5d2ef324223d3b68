// Fuzz entry: a level list file, read as the game reads one at start-up. The reader may return
// slots or throw LevelFileError; anything else (another exception, a crash, a sanitizer report,
// a slot with neither a plan nor an error) is a fault.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/gameplay/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<game::LevelSlot> slots =
            game::ParseLevelSlots(text, "fuzz.json", std::nullopt);
        for (const game::LevelSlot& slot : slots) {
            if (slot.plan.has_value() == !slot.error.empty()) __builtin_trap();
            if (slot.plan) slot.plan->ParkingSpot();  // a checked level has one; throws otherwise
        }
    } catch (const game::LevelFileError&) {
    }
    return 0;
}
