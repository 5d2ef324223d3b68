/*
 * Turns the link file's JSON into a LinkSettings. Loading reads the file in one piece and hands
 * its text to the parser, which takes the file name along for its error messages.
 */
#include "game/menus/link_settings.h"

#include <fstream>
#include <sstream>

#include "engine/json/json_error.h"
#include "engine/json/json_field.h"
#include "engine/json/json_parse.h"

namespace game {

LinkSettings ParseLinkSettings(std::string_view text, const std::string& fileName) {
    nlohmann::json document;
    try {
        document = engine::json::ParseStrict(text);
    } catch (const engine::json::Error& error) {
        // A parse error knows its position but not its file, so the name goes in front and the
        // position is kept.
        throw engine::json::Error(fileName + ": " + error.what(), error.position());
    }
    const engine::json::JsonField root(document, "", fileName);
    root.AllowOnly({"privacyPolicy", "moreGames"});
    LinkSettings links;
    links.privacyPolicy = root.Get("privacyPolicy").NonEmptyString();
    // Plain String here, as an empty address is a valid value.
    links.moreGames = root.Get("moreGames").String();
    return links;
}

LinkSettings LoadLinkSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::json::Error(file.string() + ": cannot read the link settings");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLinkSettings(text.str(), file.string());
}

}  // namespace game
