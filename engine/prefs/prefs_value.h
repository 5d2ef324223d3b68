#pragma once
// How one stored row's value becomes a store entry, and back. A row holds a type code (0 int,
// 1 float, 2 string) and a value of some SQLite storage class; the two must agree. A row that
// doesn't decode is kept as an Unreadable entry holding its original bytes, so nothing stored is
// dropped unseen and nothing is written over it until its key is set or deleted.
//
// Pure functions without a database: a fuzz target feeds DecodeStoredValue directly.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace engine {

// The type codes of the prefs table's `type` column.
inline constexpr std::int64_t kIntTypeCode = 0;
inline constexpr std::int64_t kFloatTypeCode = 1;
inline constexpr std::int64_t kStringTypeCode = 2;

enum class StorageClass { Integer, Real, Text, Blob, Null };

// One row's type code and value as the database hands them over.
struct StoredValue {
    StorageClass typeCodeClass = StorageClass::Integer;  // storage class of the type column
    std::int64_t typeCode = kIntTypeCode;                // when typeCodeClass is Integer
    StorageClass storage = StorageClass::Null;           // storage class of the value column
    std::int64_t integer = 0;                            // when storage is Integer
    double real = 0;                                     // when storage is Real
    // Text or Blob: the bytes. Integer or Real: the number's text as SQLite writes it; these are
    // what an Unreadable entry keeps.
    std::string_view bytes;
};

// The entry of `key` (Int, Float, String, or Unreadable with the original bytes in `s`). A string
// stored as TEXT instead of a BLOB reads as that string; a float stored as NULL reads as NaN
// (SQLite stores NaN so). `problem`, when given, gets why the value is unreadable, else is cleared.
PrefsStore::Entry DecodeStoredValue(std::string_view key, const StoredValue& value,
                                    std::string* problem = nullptr);

}  // namespace engine
