#pragma once
// The player's consent answer as the consent platform keeps it: its own file in the data folder,
// read by the advert services directly (an advert shown without consent is non-personalised).
//
//     switch (pkg::consent::StoredAnswer(dataDir)) { ... }

#include <filesystem>
#include <string>
#include <string_view>

namespace pkg::consent {

enum class ConsentAnswer {
    None,             // never asked, or the file is missing or unreadable
    Personalised,     // the player consented
    NonPersonalised,  // the player declined, or is under the age of consent
};
std::string_view ToString(ConsentAnswer answer);

// The file in the data folder: "consent.json".
std::filesystem::path ConsentFile(const std::filesystem::path& dataDir);

// What is stored; None for a missing, unreadable or malformed file (logged once per call).
ConsentAnswer StoredAnswer(const std::filesystem::path& dataDir);

// Writes the answer; false (logged with the reason) when it can't be written.
bool StoreAnswer(const std::filesystem::path& dataDir, ConsentAnswer answer);

}  // namespace pkg::consent
