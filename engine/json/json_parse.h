#pragma once
// JSON text to a document, more strictly than the library alone: a member written twice in one
// object is refused (the library would keep the last one silently), and every error says where it
// was found, by byte offset and member path:
//
//     malformed JSON at byte 23 in levels[0].time_s: number 1e999 is out of range
//     malformed JSON at byte 40 in levels[0].time_s: duplicate member; the first levels[0].time_s
//     is at byte 20
//
// The file name is the caller's to add in front.

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine::json {

// Numbers with a fraction or exponent become doubles. Throws Error with position().
nlohmann::json ParseStrict(std::string_view text);

}  // namespace engine::json
