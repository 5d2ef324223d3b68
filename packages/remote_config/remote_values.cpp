/*
 * Parses text strictly and lets only a JSON object through, turning a parse exception or another
 * top-level type into a message.
 */
#include "packages/remote_config/remote_values.h"

#include "engine/json/json_error.h"
#include "engine/json/json_parse.h"

namespace pkg::remote_config {

// On success `problem` keeps whatever it held before.
std::optional<RemoteValues> ParseRemoteValues(std::string_view text, std::string& problem) {
    try {
        RemoteValues values = engine::json::ParseStrict(text);
        if (values.is_object()) return values;
        problem = std::string("the answer is ") + values.type_name() + ", not an object";
    } catch (const engine::json::Error& error) {
        problem = std::string("malformed answer: ") + error.what();
    }
    return std::nullopt;
}

}  // namespace pkg::remote_config
