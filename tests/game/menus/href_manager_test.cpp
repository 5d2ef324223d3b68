/*
 * Checks that clicking a named link in a rich text label opens the address listed under that name.
 * The fixture puts a label and an HrefManager on one panel and adds a LinkOpener whose callback
 * records addresses in `opened` instead of starting a browser. The tests click links by name, also
 * while the panel is hidden, and compare what was recorded.
 */
#include "game/menus/href_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/gameplay/link_opener.h"
#include "packages/richtext/rich_text_label.h"
#include "tests/game/menus/menu_helper_support.h"

using namespace engine;

namespace game {
namespace {

class HrefManagerTest : public ::testing::Test, public menutest::HelperFixture {
  protected:
    HrefManagerTest() {
        engine.AddSystem(std::make_unique<LinkOpener>([this](const std::string& url) {
            opened.push_back(url);
            return true;
        }));
        Load([&](Scene& scene) {
            panel = &scene.CreateObject("Terms");
            label = &panel->AddComponent<pkg::richtext::RichTextLabel>();
            label->text = "See the <link=privacy>policy</link> and <link=store>store</link>.";
            // Two entries share the name "privacy", so a lookup that took the last match would
            // record /second.
            panel->AddComponent<HrefManager>().hyperLinkDetails = {
                {"privacy", "https://example.com/privacy"},
                {"store", "https://example.com/store"},
                {"privacy", "https://example.com/second"}};
        });
    }
    GameObject* panel = nullptr;
    pkg::richtext::RichTextLabel* label = nullptr;
    std::vector<std::string> opened;
};

TEST_F(HrefManagerTest, AClickOpensTheFirstEntryOfThatExactName) {
    label->ClickLink("privacy");
    label->ClickLink("store");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy",
                                                "https://example.com/store"}));
}

TEST_F(HrefManagerTest, AnUnknownNameOpensNothing) {
    // Differs from the listed name by its capital P alone, so a lookup that ignored case would
    // fail here.
    label->ClickLink("Privacy");
    label->ClickLink("help");
    EXPECT_TRUE(opened.empty());
}

TEST_F(HrefManagerTest, KeepsOpeningAfterThePanelIsHiddenAndShownAgain) {
    panel->SetActive(false);
    label->ClickLink("privacy");
    EXPECT_TRUE(opened.empty()) << "hidden, it doesn't listen";
    panel->SetActive(true);
    // A subscription left behind by hiding would make the later click record the address more than
    // once.
    panel->SetActive(false);
    panel->SetActive(true);
    label->ClickLink("privacy");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"})
        << "one subscription, however often shown";
}

}  // namespace
}  // namespace game
