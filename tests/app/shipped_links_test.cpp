// The privacy-policy addresses the shipped settings name (the terms panel's and settings' links,
// the consent form's link) open the policy the game ships, through the same folder rule the link
// opener applies: a "file:" address opens only a file inside the game's docs folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/link_opener.h"
#include "game/content_paths.h"
#include "game/menus/link_settings.h"
#include "packages/services/services_settings.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(ShippedLinks, EveryPrivacyAddressOpensTheShippedPolicy) {
    const fs::path content = fs::path(PARKING_SOURCE_DIR) / "content";
    const fs::path docs = DocsDirFor(content);
    const engine::platform::FileLinkScope scope{docs.parent_path(), docs};
    const fs::path policy = fs::canonical(docs / "privacy.html");

    std::vector<std::string> addresses = {LoadLinkSettings(content / "links.json").privacyPolicy};
    for (const char* services :
         {"services.json", "services/no_fill.json", "services/instant.json", "services/flaky.json"})
        addresses.push_back(
            pkg::services::LoadServicesSettings(content / services).consent.privacyPolicyUrl);
    for (const std::string& address : addresses) {
        std::vector<std::string> launched;
        const auto launcher = [&launched](const std::string& target) {
            launched.push_back(target);
            return true;
        };
        EXPECT_TRUE(engine::platform::OpenLink(address, launcher, &scope)) << address;
        EXPECT_EQ(launched, std::vector<std::string>{policy.string()}) << address;
    }
}

}  // namespace
}  // namespace game
