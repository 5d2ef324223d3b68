/*
 * Connects link clicks on the label beside it to the link opener. OnEnable and OnDisable pair the
 * subscription, and OnHrefClick searches hyperLinkDetails from the front for the clicked name.
 */
#include "game/menus/href_manager.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/gameplay/link_opener.h"
#include "packages/richtext/rich_text_label.h"

namespace game {

void HrefManager::OnEnable() {
    auto* label = gameObject().GetComponent<pkg::richtext::RichTextLabel>();
    if (!label) {
        engine::log::Warn("menu",
                          DebugName() + ": no RichTextLabel on the object; links stay dead");
        return;
    }
    label->linkClicked.Subscribe(*this, &HrefManager::OnHrefClick);
}

void HrefManager::OnDisable() {
    // OnEnable may have found no label to subscribe to, so a missing one is skipped here too.
    if (auto* label = gameObject().GetComponent<pkg::richtext::RichTextLabel>())
        label->linkClicked.Unsubscribe(*this, &HrefManager::OnHrefClick);
}

void HrefManager::OnHrefClick(const std::string& hrefName) {
    engine::log::Write("Link clicked: " + hrefName);
    for (const HyperLinkDetails& details : hyperLinkDetails) {
        if (details.hyperlinkName != hrefName) continue;
        OpenURL(engine(), details.hyperlinkURL);
        // Stops at the first match, so a duplicated name opens one address.
        return;
    }
}

}  // namespace game
