/*
 * Turns the services JSON into a ServicesSettings. Loading reads the whole file and passes its
 * text to the parser, which checks the top level itself and leaves the consent and remote settings
 * sections to their packages' readers.
 */
#include "packages/services/services_settings.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/json/json_error.h"
#include "engine/json/json_parse.h"

namespace pkg::services {

std::filesystem::path DefaultServicesFile(const std::filesystem::path& contentDir) {
    return contentDir / "services.json";
}

ServicesSettings ParseServicesSettings(std::string_view text, const std::string& fileName) {
    nlohmann::json document;
    try {
        document = engine::json::ParseStrict(text);
    } catch (const engine::json::Error& error) {
        // Rethrown to put the file name in front; the position in the text is carried over.
        throw engine::json::Error(fileName + ": " + error.what(), error.position());
    }
    const engine::json::JsonField root(document, "", fileName);
    root.AllowOnly({"seed", "ads", "consent", "remoteConfig"});

    ServicesSettings settings;
    settings.file = fileName;
    // The range check comes before the cast, so a seed such as 4294967296 is refused instead of
    // wrapping to 0.
    settings.seed =
        static_cast<uint32_t>(root.Get("seed").Integer(0, std::numeric_limits<uint32_t>::max()));
    const engine::json::JsonField ads = root.Get("ads");
    // Only the kind is checked here; the members stay raw JSON.
    ads.ExpectObject();
    settings.ads = ads.value();
    settings.consent = pkg::consent::ParseConsentSettings(root.Get("consent"));
    settings.remoteConfig = pkg::remote_config::ParseRemoteConfigSettings(root.Get("remoteConfig"));
    return settings;
}

ServicesSettings LoadServicesSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::json::Error(file.string() + ": cannot read the services settings");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseServicesSettings(text.str(), file.string());
}

}  // namespace pkg::services
