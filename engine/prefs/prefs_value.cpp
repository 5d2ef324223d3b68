/*
 * Gives every stored row an entry: a typed one when type code and storage class agree, an
 * Unreadable one otherwise. DecodeStoredValue checks the class of the type code, then the code
 * itself, then the class of the value; each mismatch leaves through one helper that keeps the
 * stored bytes and hands the reason to the caller. No state is kept between calls.
 */
#include "engine/prefs/prefs_value.h"

#include <limits>

namespace engine {
namespace {

const char* NameOf(StorageClass storage) {
    switch (storage) {
        case StorageClass::Integer:
            return "an INTEGER";
        case StorageClass::Real:
            return "a REAL";
        case StorageClass::Text:
            return "a TEXT";
        case StorageClass::Blob:
            return "a BLOB";
        case StorageClass::Null:
            return "a NULL";
    }
    return "an unknown";
}

PrefsStore::Entry Unreadable(std::string_view key, const StoredValue& value, std::string why,
                             std::string* problem) {
    PrefsStore::Entry entry;
    entry.key = key;
    entry.type = PrefsStore::Type::Unreadable;
    // Copies the viewed bytes, so the entry stays valid after the row's own buffer is gone.
    entry.s = value.bytes;
    if (problem) *problem = std::move(why);
    return entry;
}

std::string Under(const StoredValue& value, const char* type) {
    return std::string(NameOf(value.storage)) + " value under the " + type + " type code";
}

}  // namespace

PrefsStore::Entry DecodeStoredValue(std::string_view key, const StoredValue& value,
                                    std::string* problem) {
    if (problem) problem->clear();
    // typeCode counts only under an Integer class; otherwise it could still be its default 0 and
    // pass for an int.
    if (value.typeCodeClass != StorageClass::Integer) {
        return Unreadable(key, value,
                          std::string("the type code is ") + NameOf(value.typeCodeClass) +
                              " value, not an integer",
                          problem);
    }
    PrefsStore::Entry entry;
    entry.key = key;
    switch (value.typeCode) {
        case kIntTypeCode:
            if (value.storage != StorageClass::Integer)
                return Unreadable(key, value, Under(value, "int"), problem);
            // Checked on the 64-bit value, before the cast could change it: 2147483647 decodes as
            // an int, 2147483648 becomes Unreadable.
            if (value.integer < std::numeric_limits<std::int32_t>::min() ||
                value.integer > std::numeric_limits<std::int32_t>::max()) {
                return Unreadable(
                    key, value,
                    "integer " + std::to_string(value.integer) + " is outside the 32-bit range",
                    problem);
            }
            entry.type = PrefsStore::Type::Int;
            entry.i = static_cast<std::int32_t>(value.integer);
            return entry;
        case kFloatTypeCode:
            if (value.storage == StorageClass::Real) {
                // A float widened to double for storage comes back exactly; other doubles are
                // rounded.
                entry.f = static_cast<float>(value.real);
            } else if (value.storage == StorageClass::Null) {
                entry.f = std::numeric_limits<float>::quiet_NaN();
            } else {
                return Unreadable(key, value, Under(value, "float"), problem);
            }
            entry.type = PrefsStore::Type::Float;
            return entry;
        case kStringTypeCode:
            // NULL is accepted here too: with `bytes` left at its default, it reads as an empty
            // string.
            if (value.storage != StorageClass::Blob && value.storage != StorageClass::Text &&
                value.storage != StorageClass::Null) {
                return Unreadable(key, value, Under(value, "string"), problem);
            }
            entry.type = PrefsStore::Type::String;
            entry.s = value.bytes;
            return entry;
        default:
            return Unreadable(key, value, "unknown type code " + std::to_string(value.typeCode),
                              problem);
    }
}

}  // namespace engine
