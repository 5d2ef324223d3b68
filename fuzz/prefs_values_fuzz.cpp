// Fuzz entry: the preference store decoding one stored row it did not write. The input is the row:
//
//     byte 0     storage class of the type code, modulo 5: integer, real, text, blob or null
//     byte 1     the type code (a signed byte)
//     byte 2     storage class of the value, modulo 5
//     bytes 3..  the value's bytes; an integer or real value is their first 8 (zero-padded)
//
// Beyond crashes and sanitizer reports, a fault is an entry that breaks the decoder's promises:
// an unreadable row keeps its original bytes and says why; a readable one has no complaint.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_value.h"

namespace {

engine::StorageClass StorageOf(std::uint8_t byte) {
    return static_cast<engine::StorageClass>(byte % 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    engine::StoredValue value;
    value.typeCodeClass = StorageOf(data[0]);
    value.typeCode = static_cast<std::int8_t>(data[1]);
    value.storage = StorageOf(data[2]);
    const std::size_t payload = std::min<std::size_t>(size - 3, 8);
    std::memcpy(&value.integer, data + 3, payload);
    std::memcpy(&value.real, data + 3, payload);
    value.bytes = std::string_view(reinterpret_cast<const char*>(data + 3), size - 3);

    std::string problem = "(not cleared)";
    const engine::PrefsStore::Entry entry = engine::DecodeStoredValue("GameState", value, &problem);
    if (entry.key != "GameState") __builtin_trap();
    const bool unreadable = entry.type == engine::PrefsStore::Type::Unreadable;
    if (unreadable == problem.empty()) __builtin_trap();
    if (unreadable && entry.s != value.bytes) __builtin_trap();
    if (entry.type == engine::PrefsStore::Type::Int && entry.i != value.integer) __builtin_trap();
    return 0;
}
