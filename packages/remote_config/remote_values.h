#pragma once
// The values remote settings deal in: one JSON object of keys and their values
// ({"someSwitch": false, "someLimit": 3}), as a fetch answers it and as the cache keeps it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pkg::remote_config {

// A JSON object; nlohmann's plain json keeps its keys sorted, so lookups are by name.
using RemoteValues = nlohmann::json;

// The values of a fetched answer; nullopt with `problem` when it is not one JSON object
// ("malformed answer: malformed JSON at byte 3: ...", "the answer is an array, not an object").
std::optional<RemoteValues> ParseRemoteValues(std::string_view text, std::string& problem);

}  // namespace pkg::remote_config
