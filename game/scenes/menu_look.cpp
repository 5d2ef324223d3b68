/*
 * Builds the widgets the menu's screens have in common by stacking hud parts under a panel or
 * button the caller passes in. Within each builder the order of creation matters: a shadow, band
 * or shade is made before whatever has to draw over it. The back button and the choice card both
 * go through AddMenuButton, so they get the same drop shadow and focus colour. Nothing is kept
 * here between calls; callers wire up the returned object, and other code finds some children by
 * name.
 */
#include "game/scenes/menu_look.h"

#include "engine/ui/animator.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/bg_handler.h"
#include "game/menus/generic_timed_routine.h"
#include "game/scenes/menu_textures.h"

namespace game::menu {

using hud::At;
using hud::kBottom;
using hud::kCentre;
using hud::kTop;
using hud::kTopLeft;
using hud::kTopRight;

namespace {

// Two turns of the coin about its upright axis (its width shrinking to an edge and back), then a
// small pop; it rests at its own size well before GenericTimedRoutine stops the animator.
engine::ui::AnimationClip CoinSpin() {
    engine::ui::AnimationClip clip;
    clip.name = kCoinSpinClip;
    clip.length_s = 2.2f;
    clip.loop = false;
    engine::ui::AnimationTrack scale{engine::ui::AnimatedProperty::Scale, {}};
    // The time between two keys, which is half of one narrowing and widening. The keys fall at 0,
    // 0.4, 0.8, 1.2 and 1.6 s with widths 1, 0.08, 1, 0.08 and 1.
    const float turn_s = 0.4f;
    for (int step = 0; step <= 4; ++step) {
        const float width = step % 2 == 0 ? 1.0f : 0.08f;
        scale.keys.push_back({turn_s * static_cast<float>(step), {width, 1.0f, 1.0f, 0.0f}});
    }
    // The pop peaks 0.2 s after the last turn ends. The final key sits at the clip's length and
    // returns to scale 1, so the coin is not left enlarged when the clip, which does not loop,
    // runs out.
    scale.keys.push_back({1.8f, {1.18f, 1.18f, 1.0f, 0.0f}});
    scale.keys.push_back({2.2f, {1.0f, 1.0f, 1.0f, 0.0f}});
    clip.tracks.push_back(std::move(scale));
    return clip;
}

}  // namespace

void AddBackdrop(engine::GameObject& panel) {
    engine::GameObject& backdrop = hud::Stretched(panel, "Backdrop");
    engine::ui::Image& image = hud::Fill(backdrop, {1, 1, 1, 1}, 0, true);
    image.sprite = kBackdropTexture;
    // The narrow picture comes first and the wide one second. The image starts out with the wide
    // one.
    backdrop.AddComponent<BgHandler>().bg = {kBackdropNarrowTexture, kBackdropTexture};
}

void AddTitle(engine::GameObject& panel, const std::string& title, const std::string& caption) {
    const hud::LabelStyle style{60, hud::kWhite, true};
    // Made before the title so that it lies behind it, 3 pixels to the right and 3 down.
    hud::AddLabel(panel, "TitleShadow", At(kTop, {3, 37}, {900, 80}), title,
                  {style.size, kTitleShadow, true});
    hud::AddLabel(panel, "Title", At(kTop, {0, 34}, {900, 80}), title, style);
    if (!caption.empty())
        hud::AddLabel(panel, "Caption", At(kTop, {0, 112}, {900, 36}), caption,
                      {24, {0.92f, 0.9f, 1.0f, 0.95f}});
}

engine::ui::Text& AddCoinBalance(engine::GameObject& panel, const std::string& coins) {
    // The level grids look this object up as "CoinBalance" to move it in narrow windows, so the
    // name has to stay in step with them.
    engine::GameObject& badge =
        hud::Placed(panel, "CoinBalance", At(kTopRight, {-28, 28}, {210, 62}));
    hud::Panel(badge, {0.05f, 0.06f, 0.12f, 0.8f}, 31);
    engine::GameObject& coin = hud::Placed(badge, "Coin", {{0, 0.5f}, {0, 0.5f}, {6, 0}, {52, 52}});
    hud::Fill(coin, {1, 1, 1, 1}, 0).sprite = kCoinTexture;
    // The animator sits on the coin and not on the badge, so only the coin is scaled while the
    // number beside it keeps still.
    coin.AddComponent<engine::ui::Animator>().clips.push_back(CoinSpin());
    coin.AddComponent<GenericTimedRoutine>();  // spins for a moment each time the badge shows
    return hud::AddLabel(badge, "CoinsText", {{0, 0.5f}, {0, 0.5f}, {68, 0}, {128, 50}}, coins,
                         {30, hud::kGold, true, engine::ui::HAlign::Left});
}

engine::ui::Button& AddMenuButton(engine::GameObject& parent, const std::string& name,
                                  const hud::Placement& at, const std::string& text,
                                  const MenuButtonLook& look, std::function<void()> onClick) {
    // The shadow is a sibling made before the button, not its child, so it draws behind. Code that
    // moves the button must move "<name>Shadow" as well, as the level grids do for their back
    // button.
    hud::Placement shadowAt = at;
    shadowAt.offset.y += 6;
    hud::Fill(hud::Placed(parent, name + "Shadow", shadowAt), {0, 0, 0, 0.4f}, look.cornerRadius);
    engine::ui::Button& button = hud::AddButton(
        parent, name, at, text, {look.color, look.textSize, look.cornerRadius}, std::move(onClick));
    button.focusColor = hud::kWhite;  // stands out on every button colour, the gold ones too
    return button;
}

engine::ui::Button& AddBackButton(engine::GameObject& panel, const std::string& name,
                                  std::function<void()> onClick) {
    return AddMenuButton(panel, name, At(kTopLeft, {28, 28}, {170, 62}), "BACK", {kQuiet, 24, 31},
                         std::move(onClick));
}

engine::ui::Button& AddChoiceCard(engine::GameObject& parent, const std::string& name,
                                  const hud::Placement& at, const std::string& title,
                                  const std::string& caption, glm::vec4 band,
                                  std::function<void()> onClick) {
    engine::ui::Button& button =
        AddMenuButton(parent, name, at, "", {kCard, 20, 24}, std::move(onClick));
    engine::GameObject& card = button.gameObject();
    // The band's radius matches the card's 24, so their top corners coincide. The foot below
    // covers the band's last 24 pixels, from 126 to 150, where its lower corners would be rounded.
    engine::GameObject& top = hud::Placed(card, "Band", At(kTop, {0, 0}, {at.size.x, 150}));
    hud::Fill(top, band, 24);
    // The band's lower corners are square where it meets the card's body.
    hud::Fill(hud::Placed(card, "BandFoot", At(kTop, {0, 126}, {at.size.x, 24})), band, 0);
    hud::Placed(card, "Picture", At(kTop, {0, 0}, {at.size.x, 150}));
    hud::AddLabel(card, "Name", At(kTop, {0, 164}, {at.size.x - 24, 44}), title,
                  {32, hud::kWhite, true});
    // The caption takes what is left under the name and keeps 16 pixels free at the foot: a card
    // 300 high gives it 72, from 212 to 284. A card must therefore be taller than 228.
    engine::ui::Text& text = hud::AddLabel(
        card, "About", At(kTop, {0, 212}, {at.size.x - 40, at.size.y - 228}), caption,
        {20, hud::kCaption, false, engine::ui::HAlign::Center, engine::ui::VAlign::Top});
    text.wrap = true;
    return button;
}

engine::GameObject& AddLockMarker(engine::GameObject& button, float cornerRadius) {
    engine::GameObject& centre = hud::Stretched(button, "Center");
    engine::GameObject& locked = hud::Stretched(centre, "locked");
    // Pass the button's own corner radius, or the shade's corners will not line up with the
    // button's.
    hud::Fill(locked, {0.02f, 0.02f, 0.06f, 0.62f}, cornerRadius);
    // The padlock stands in the card's band, over its picture; the word at the card's foot.
    hud::Fill(hud::Placed(locked, "Padlock", At(kTop, {0, 20}, {108, 108})), {1, 1, 1, 1}, 0)
        .sprite = kLockTexture;
    hud::AddLabel(locked, "LockedText", At(kBottom, {0, -22}, {260, 40}), "LOCKED",
                  {28, hud::kGold, true});
    return locked;
}

engine::ui::Screen& MakeNavigable(engine::GameObject& panel, engine::ui::Selectable* first,
                                  std::function<void()> back) {
    auto& screen = panel.AddComponent<engine::ui::Screen>();
    // Null leaves the screen without a chosen first button, as the loading screen and the level
    // grids do. An empty `back` adds no listener.
    if (first) screen.firstSelected = *first;
    if (back) screen.onBack.Add(std::move(back));
    return screen;
}

}  // namespace game::menu
