#pragma once
// HrefManager: opens the address of a link clicked in the rich-text label on its own object.
// While enabled it listens to the label's link clicks; a click looks the name up in
// hyperLinkDetails (exact, case-sensitive, first match) and opens that address through the game's
// link opener. A name not in the list opens nothing.
//
//     auto& links = about.AddComponent<game::HrefManager>();   // beside a RichTextLabel
//     links.hyperLinkDetails = {{"privacy", settings.privacyPolicy}};

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/menus/hyper_link_details.h"

namespace game {

class HrefManager : public engine::Component {
  public:
    std::vector<HyperLinkDetails> hyperLinkDetails;

    void OnHrefClick(const std::string& hrefName);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
