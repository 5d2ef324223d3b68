// Fuzz entry: the preference store decoding a stored row it did not write. The input is one row
// of the store's table under the game-state key:
//
//     byte 0       the row's type code (a signed byte)
//     byte 1       how the value is stored, modulo 5: integer, real, text, blob or null
//     bytes 2..    the value: up to 8 bytes of a little-endian integer or of a double, or the
//                  text or blob bytes
//
// The row goes into a store file written by PrefsStore itself, and the store is opened on it and
// read back every way the game can. Any crash or sanitizer report is a fault.

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"

namespace {

constexpr const char* kKey = "GameState";

// A folder of this process's own for the store file, removed at exit.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) __builtin_trap();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        engine::log::SetQuiet(true);  // every odd row is logged; the fuzzer's own output matters
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void Empty(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

bool WriteRow(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
                            -1, &insert, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(insert, 1, kKey, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, static_cast<std::int8_t>(data[0]));
        const std::uint8_t* value = data + 2;
        const std::size_t length = size - 2;
        std::int64_t integer = 0;
        double real = 0;
        switch (data[1] % 5) {
            case 0:
                std::memcpy(&integer, value, std::min(length, sizeof integer));
                sqlite3_bind_int64(insert, 3, integer);
                break;
            case 1:
                std::memcpy(&real, value, std::min(length, sizeof real));
                sqlite3_bind_double(insert, 3, real);
                break;
            case 2:
                sqlite3_bind_text(insert, 3, reinterpret_cast<const char*>(value),
                                  static_cast<int>(length), SQLITE_STATIC);
                break;
            case 3:
                sqlite3_bind_blob(insert, 3, value, static_cast<int>(length), SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_null(insert, 3);
        }
        ok = sqlite3_step(insert) == SQLITE_DONE;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > (1 << 20)) return 0;
    const std::filesystem::path& folder = Folder();
    Empty(folder);
    const std::filesystem::path file = folder / "prefs.sqlite";
    engine::PrefsStore::Open(file);  // creates the file and its table as the game does
    if (!WriteRow(file, data, size)) return 0;

    const auto store = engine::PrefsStore::Open(file);
    for (const engine::PrefsStore::Entry& entry : store->Entries()) {
        if (!store->HasKey(entry.key)) __builtin_trap();
    }
    store->GetString(kKey);
    store->GetInt(kKey);
    store->GetFloat(kKey);
    store->DumpJson();
    store->SetString(kKey, "{}");
    store->Save();
    return 0;
}
