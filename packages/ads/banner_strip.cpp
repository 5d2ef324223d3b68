/*
 * Draws a banner strip that is built at the first Show and afterwards only recoloured, relabelled
 * and switched on or off. root_ is empty until then, which Hide and IsShown allow for.
 */
#include "packages/ads/banner_strip.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "packages/ads/ad_types.h"

namespace pkg::ads {

BannerStrip::~BannerStrip() {
    // The objects belong to the persistent scene, not to this class, so they would stay behind if
    // they were not destroyed here.
    if (engine::GameObject* root = root_.Get()) engine_.Destroy(*root);
}

void BannerStrip::Show(const AdInfo& ad, glm::vec3 colour) {
    if (!root_) {
        engine::GameObject& root = engine_.persistentScene().CreateObject("Banner");
        root.AddComponent<engine::ui::Canvas>().sortOrder = sortOrder_;
        root.AddComponent<engine::ui::UiRect>();
        engine::GameObject& strip = root.CreateChild("BannerStrip");
        auto& rect = strip.AddComponent<engine::ui::UiRect>();
        // Anchors at x 0 and 1 stretch the strip across its parent at any width; the other form
        // stays 480 wide and centred.
        if (fullWidth_) {
            rect.anchorMin = {0, 0};
            rect.anchorMax = {1, 0};
            rect.offsetMax = {0, 56};
        } else {
            rect.Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {480, 56});
        }
        strip.AddComponent<engine::ui::Image>();
        auto& text = strip.AddComponent<engine::ui::Text>();
        text.fontSize = 22;
        text.color = {1, 1, 1, 1};
        root_ = &root;
    }
    // Found by name on each call, so this must match the name given at creation.
    engine::GameObject& strip = *root_->Find("BannerStrip");
    strip.GetComponent<engine::ui::Image>()->color = glm::vec4(colour, 1.0f);
    strip.GetComponent<engine::ui::Text>()->text =
        "Banner (simulated) · " + ad.network + " · " + ad.creative;
    root_->SetActive(true);
}

void BannerStrip::Hide() {
    if (root_) root_->SetActive(false);
}

bool BannerStrip::IsShown() const {
    return root_ && root_->activeInHierarchy();
}

}  // namespace pkg::ads
