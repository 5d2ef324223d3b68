#pragma once
// Appenders for the pieces of compact JSON text: the record writer uses them, and so may any code
// that prints a small JSON document by hand (the preference dump).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json {

// A JSON string with quotes. Quote, backslash and control characters are escaped; valid UTF-8 is
// copied as it is; each byte of an invalid UTF-8 sequence becomes U+FFFD, so the text always parses.
void AppendString(std::string& out, std::string_view text);

// The shortest decimal that reads back to the same 32-bit float ("0.7", "1e-08", "-0.0").
// JSON has no form for infinities and NaN: they are written as null (read back as NaN).
void AppendFloat(std::string& out, float value);

void AppendInt(std::string& out, std::int64_t value);

// The same numbers written into a caller's buffer of at least kMaxNumberChars; return the end.
inline constexpr std::size_t kMaxNumberChars = 32;
char* FormatFloat(char* out, float value);
char* FormatInt(char* out, std::int64_t value);

// Length of the leading part of text that needs no escaping and is plain ASCII.
std::size_t PlainPrefixLength(std::string_view text);

}  // namespace engine::json
