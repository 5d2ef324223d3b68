#pragma once
// The strict parser of json_parse.h for any of the library's document types: the record reader
// keeps its numbers as floats, the level files as doubles.

#include <string_view>

namespace engine::json::detail {

// Instantiated for nlohmann::json and detail::Value. Throws Error with position().
template <class Document>
Document ParseStrictAs(std::string_view text);

}  // namespace engine::json::detail
