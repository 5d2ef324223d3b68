/*
 * Builds a modal popup as a tree of objects and opens or closes it by switching its panel active
 * or inactive. BuildPopup hangs a shade panel under the layer, a centred card on the panel, and
 * the texts and buttons on the card. Show and Close leave that tree in place, so one popup can be
 * shown repeatedly. Positions and sizes are in canvas reference pixels.
 */
#include "engine/ui/popup.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

constexpr float kButtonHeight_ref = 64.0f;
constexpr float kButtonGap_ref = 24.0f;
constexpr float kMargin_ref = 28.0f;

Text& AddText(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
              glm::vec2 size, const std::string& text, float fontSize, bool bold, glm::vec4 color) {
    GameObject& o = parent.CreateChild(name);
    // The pivot is the middle of the box's top edge, so the box hangs centred below the anchor
    // plus offset.
    o.AddComponent<UiRect>().Place(anchor, {0.5f, 0.0f}, offset, size);
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.bold = bold;
    t.color = color;
    return t;
}

}  // namespace

void Popup::Show() {
    gameObject().SetActive(true);
    // A player steering by keys or pad lands on the popup's first button; closed, the UI system
    // gives the focus back to what the screen below had.
    UiSystem* ui = engine().system<UiSystem>();
    if (!ui || !ui->focusVisible()) return;
    ui->SetFocus(engine(), firstSelected.Get());
}

void Popup::Close() {
    gameObject().SetActive(false);
}

bool Popup::IsShown() const {
    return gameObject().activeInHierarchy();
}

ModalLayer& CreateModalLayer(Scene& scene, int sortOrder) {
    GameObject& root = scene.CreateObject("ModalLayer");
    root.AddComponent<Canvas>().sortOrder = sortOrder;
    root.AddComponent<UiRect>();
    return root.AddComponent<ModalLayer>();
}

Popup& BuildPopup(ModalLayer& layer, const PopupDef& def) {
    GameObject& panel = layer.gameObject().CreateChild(def.name);
    // ModalLayer::FrontPanel picks the last active child, so a panel left active here would open
    // the layer before Show is called.
    panel.SetActive(false);
    panel.AddComponent<UiRect>();
    Image& shade =
        panel.AddComponent<Image>();  // covers the screen, so taps beside the card land here
    shade.color = def.shade;
    Popup& popup = panel.AddComponent<Popup>();
    popup.onBack.Add(popup, &Popup::Close);

    GameObject& card = panel.CreateChild("Card");
    card.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, def.size);
    Image& cardImage = card.AddComponent<Image>();
    cardImage.color = def.card;
    cardImage.cornerRadius = 18.0f;

    const float width = def.size.x - 2 * kMargin_ref;
    popup.title = AddText(card, "Title", {0.5f, 0.0f}, {0, kMargin_ref}, {width, 44}, def.title, 30,
                          true, def.textColor);
    // The title's 44 plus a gap of 12 makes the 56. At the default height of 320 the message gets
    // 320 - 56 - 56 - 64 - 16 = 128.
    popup.message = AddText(card, "Text", {0.5f, 0.0f}, {0, kMargin_ref + 56},
                            {width, def.size.y - 2 * kMargin_ref - 56 - kButtonHeight_ref - 16},
                            def.text, 22, false, def.textColor);
    popup.message->wrap = true;  // a long message breaks into lines inside the card

    const int count = static_cast<int>(def.buttons.size());
    // Buttons share the inner width, up to 220 each. At the default width of 620 that is 564: two
    // buttons stay at 220, three get (564 - 48) / 3 = 172. No buttons would mean dividing by zero.
    const float buttonWidth =
        count == 0 ? 0.0f
                   : std::min(220.0f, (width - kButtonGap_ref * static_cast<float>(count - 1)) /
                                          static_cast<float>(count));
    const float rowWidth = buttonWidth * static_cast<float>(count) +
                           kButtonGap_ref * static_cast<float>(std::max(0, count - 1));
    for (int i = 0; i < count; ++i) {
        const PopupButtonDef& b = def.buttons[i];
        GameObject& o = card.CreateChild(b.name);
        // x is a button's left edge measured from the card's middle: two buttons of 220 make a row
        // of 464, so they start at -232 and 12.
        const float x = -rowWidth * 0.5f + (buttonWidth + kButtonGap_ref) * static_cast<float>(i);
        o.AddComponent<UiRect>().Place({0.5f, 1.0f}, {0.0f, 1.0f}, {x, -kMargin_ref},
                                       {buttonWidth, kButtonHeight_ref});
        Image& image = o.AddComponent<Image>();
        image.color = def.button;
        image.cornerRadius = 12.0f;
        Button& button = o.AddComponent<Button>();
        // Calling an empty std::function throws, so one is never added as a listener.
        if (b.onClick) button.AddListener(b.onClick);
        if (b.closes) button.onClick.Add(popup, &Popup::Close);
        Text& label = o.AddComponent<Text>();
        label.text = b.label;
        label.fontSize = 22;
        label.bold = true;
        label.color = def.textColor;
        popup.buttons.push_back(button);
    }
    // front() on an empty vector is undefined; a popup without buttons leaves firstSelected unset.
    if (!popup.buttons.empty()) popup.firstSelected = popup.buttons.front().Get();
    return popup;
}

}  // namespace engine::ui
