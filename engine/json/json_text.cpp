/*
 * Appends JSON strings and numbers to a growing text. Strings are scanned eight bytes at a time
 * while nothing needs escaping and byte by byte otherwise, and unescaped stretches are copied in
 * one piece. Invalid UTF-8 is replaced, not reported, so writing a string doesn't fail on its
 * content. Numbers are formatted into a caller's buffer, and the Append forms supply one from the
 * stack.
 */
#include "engine/json/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::json {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Length of the valid UTF-8 sequence starting at text[i] (a byte >= 0x80), or 0 when it is
// invalid: stray continuation bytes, overlong forms, surrogates and code points past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The size test comes first, so a sequence cut off by the end of the text counts as invalid
    // and nothing past the end is read.
    const auto continuation = [&](std::size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
    const unsigned char lead = byte(i);
    // Starts at C2 because C0 and C1 could only begin overlong forms of ASCII. For example, C3 A9
    // gives 2.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(i + 1) || !continuation(i + 2)) return 0;
        const unsigned char second = byte(i + 1);
        if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
        if (lead == 0xED && second > 0x9F) return 0;  // UTF-16 surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return 0;
        const unsigned char second = byte(i + 1);
        if (lead == 0xF0 && second < 0x90) return 0;  // overlong
        if (lead == 0xF4 && second > 0x8F) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

// True when one of the 8 bytes is a control character, a quote, a backslash or non-ASCII: the
// writer then looks at them one by one. Most text passes eight bytes a step.
bool WordNeedsCare(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    // Subtracting 1 from a zero byte borrows into its high bit, and ~x drops bytes that had that
    // bit already. XOR with a repeated quote or backslash makes a matching byte zero, so the same
    // test finds it.
    const auto has_zero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
    // A newline gives 0x0A - 0x20 = 0xEA, high bit set; 'A' gives 0x21, clear. A borrow may
    // wrongly mark the next byte, but only after a lower byte was rightly marked, so the answer
    // for the whole word still holds.
    const std::uint64_t below_space = (w - 0x20 * kOnes) & ~w & kHigh;
    return (below_space | has_zero(w ^ ('"' * kOnes)) | has_zero(w ^ ('\\' * kOnes)) | (w & kHigh)) != 0;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t i = PlainPrefixLength(text);
    // Text with nothing to escape, including empty text, is written with one reservation; the 2 is
    // for the quotes.
    if (i == text.size()) {
        out.reserve(out.size() + text.size() + 2);
        out += '"';
        out.append(text);
        out += '"';
        return;
    }
    // The scan goes on from i, but run starts at 0, so the plain prefix is written with the first
    // flush.
    out += '"';
    std::size_t run = 0;  // start of the pending stretch that needs no escaping
    while (i < text.size()) {
        // After a word that needs care, one character is handled and the word test is tried again
        // from the next position.
        if (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (!WordNeedsCare(word)) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length != 0) {
                // A valid sequence stays in the pending run and is written as it is, not as an
                // escape.
                i += length;
                continue;
            }
        }
        out.append(text, run, i - run);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c >= 0x80) {
                    // Only one byte is consumed, so a cut-off E2 82 becomes two replacement
                    // characters.
                    out += kReplacement;
                } else {
                    // c is below 0x20 here, so the first two digits are 00; byte 1F ends in 001f.
                    const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                    out.append(escape, sizeof escape);
                }
        }
        run = ++i;
    }
    // Writes what follows the last escape, which is nothing if the text ended with one.
    out.append(text, run, text.size() - run);
    out += '"';
}

std::size_t PlainPrefixLength(std::string_view text) {
    std::size_t i = 0;
    while (i + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // The word test doesn't say which byte failed; the loop below finds the exact place.
        if (WordNeedsCare(word)) break;
        i += 8;
    }
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++i;
    }
    return i;
}

char* FormatFloat(char* out, float value) {
    // JSON has no infinity or NaN. Node::ReadFloat turns null into NaN, so an infinity does not
    // come back as one.
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    if (value == 0 && std::signbit(value)) {
        std::memcpy(out, "-0.0", 4);  // "-0" would read back as the integer 0 and lose the sign
        return out + 4;
    }
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 0.1f gives 0.1. No terminator is written; the returned pointer marks the end.
    return std::to_chars(out, out + kMaxNumberChars, value).ptr;
}

// The result isn't checked for lack of room, so kMaxNumberChars must cover the longest int64, 20
// characters with its sign.
char* FormatInt(char* out, std::int64_t value) { return std::to_chars(out, out + kMaxNumberChars, value).ptr; }

void AppendFloat(std::string& out, float value) {
    char buffer[kMaxNumberChars];
    out.append(buffer, static_cast<std::size_t>(FormatFloat(buffer, value) - buffer));
}

void AppendInt(std::string& out, std::int64_t value) {
    char buffer[kMaxNumberChars];
    out.append(buffer, static_cast<std::size_t>(FormatInt(buffer, value) - buffer));
}

}  // namespace engine::json
