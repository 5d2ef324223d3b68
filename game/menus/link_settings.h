#pragma once
// The addresses the menus open, read from content/links.json:
//
//     {"privacyPolicy": "file:docs/privacy.html", "moreGames": ""}
//
// privacyPolicy: the terms panel's and the settings' policy link; a "file:" address is relative to
// the game's own folder. moreGames: the publisher's store page; empty leaves the button out.

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

struct LinkSettings {
    std::string privacyPolicy = "file:docs/privacy.html";
    std::string moreGames;
};

// Throws engine::json::Error naming the file and the member.
LinkSettings ParseLinkSettings(std::string_view text, const std::string& fileName);
LinkSettings LoadLinkSettings(const std::filesystem::path& file);

}  // namespace game
