/*
 * Keeps the consent answer as one named value in a small JSON file. A single table serves both
 * directions: StoreAnswer writes the spelling ToString finds there, and StoredAnswer looks the
 * spelling up again. Whatever can't be matched reads as None, so a damaged file never passes for
 * consent.
 */
#include "packages/consent/consent_answer.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/small_file.h"

namespace pkg::consent {

namespace {

// These spellings are the file format: after a change to one, files holding the old word would
// read as None.
constexpr std::array<std::pair<std::string_view, ConsentAnswer>, 3> kAnswerNames{{
    {"none", ConsentAnswer::None},
    {"personalised", ConsentAnswer::Personalised},
    {"nonPersonalised", ConsentAnswer::NonPersonalised},
}};

}  // namespace

std::string_view ToString(ConsentAnswer answer) {
    for (const auto& [name, value] : kAnswerNames)
        if (value == answer) return name;
    return "none";
}

std::filesystem::path ConsentFile(const std::filesystem::path& dataDir) {
    return dataDir / "consent.json";
}

ConsentAnswer StoredAnswer(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = ConsentFile(dataDir);
    const std::optional<std::string> text = engine::ReadSmallFile(file);
    if (!text) return ConsentAnswer::None;
    // With exceptions turned off, malformed text gives a discarded value, which is_object()
    // rejects, so it ends at the warning below.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_object() && document.contains("answer") && document["answer"].is_string()) {
        const std::string name = document["answer"].get<std::string>();
        for (const auto& [spelling, value] : kAnswerNames)
            if (spelling == name) return value;
    }
    engine::log::Warn("consent", file.string() + ": not a stored answer; read as none");
    return ConsentAnswer::None;
}

bool StoreAnswer(const std::filesystem::path& dataDir, ConsentAnswer answer) {
    nlohmann::json document = {{"answer", std::string(ToString(answer))}};
    std::string problem;
    if (engine::ReplaceSmallFile(ConsentFile(dataDir), document.dump() + "\n", problem))
        return true;
    engine::log::Warn("consent", "answer not stored: " + problem);
    return false;
}

}  // namespace pkg::consent
