#pragma once
// HyperLinkDetails: one link a rich text may name: the name its link tag carries and the address
// opened for it.

#include <string>

namespace game {

struct HyperLinkDetails {
    std::string hyperlinkName;
    std::string hyperlinkURL;
};

}  // namespace game
