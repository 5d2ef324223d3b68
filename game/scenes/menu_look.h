#pragma once
// The look the menu's screens share: the dusk backdrop, titles with a shadow, the coin balance
// badge, big rounded buttons with a drop shadow, cards, lock markers, and the back key of a
// screen. Sizes are canvas reference pixels (1280x720); decoration never takes pointer hits.

#include <functional>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/widgets.h"
#include "game/scenes/hud_parts.h"

namespace game::menu {

// ---- Palette (RGBA as on screen).
inline constexpr glm::vec4 kPlay{0.16f, 0.68f, 0.28f, 1.0f};
inline constexpr glm::vec4 kGarage{0.18f, 0.42f, 0.88f, 1.0f};
inline constexpr glm::vec4 kFreeCoins{0.95f, 0.58f, 0.10f, 1.0f};
inline constexpr glm::vec4 kQuit{0.78f, 0.20f, 0.18f, 1.0f};
inline constexpr glm::vec4 kQuiet{0.16f, 0.19f, 0.32f, 0.92f};  // back, settings, more games
inline constexpr glm::vec4 kCard{0.07f, 0.08f, 0.16f, 0.82f};
inline constexpr glm::vec4 kEasy{0.16f, 0.68f, 0.28f, 1.0f};
inline constexpr glm::vec4 kMedium{0.95f, 0.58f, 0.10f, 1.0f};
inline constexpr glm::vec4 kHard{0.82f, 0.20f, 0.20f, 1.0f};
inline constexpr glm::vec4 kTitleShadow{0.0f, 0.0f, 0.0f, 0.55f};

// The backdrop filling `panel`, drawn behind everything else of it: the tall picture in windows up
// to 720 drawable pixels wide, the wide one above (BgHandler).
void AddBackdrop(engine::GameObject& panel);
// A big bold title across the top of `panel`, with an optional caption under it.
void AddTitle(engine::GameObject& panel, const std::string& title, const std::string& caption = "");
// The coin badge at the top right of `panel` ("CoinBalance"); returns its number ("CoinsText").
// Its coin spins for a moment each time the badge is shown (GenericTimedRoutine).
engine::ui::Text& AddCoinBalance(engine::GameObject& panel, const std::string& coins = "");
inline constexpr const char* kCoinSpinClip = "CoinSpin";

struct MenuButtonLook {
    glm::vec4 color = kQuiet;
    float textSize = 26;
    float cornerRadius = 22;
};
// A rounded button with a drop shadow under it; `onClick` runs on a tap, Enter or the pad's A.
engine::ui::Button& AddMenuButton(engine::GameObject& parent, const std::string& name,
                                  const hud::Placement& at, const std::string& text,
                                  const MenuButtonLook& look, std::function<void()> onClick);
// The top-left BACK button.
engine::ui::Button& AddBackButton(engine::GameObject& panel, const std::string& name,
                                  std::function<void()> onClick);

// A card for one choice: a button filling the card with a coloured band at its top, a title and
// a caption (wrapped); returns the button. Add pictures to its "Picture" child.
engine::ui::Button& AddChoiceCard(engine::GameObject& parent, const std::string& name,
                                  const hud::Placement& at, const std::string& title,
                                  const std::string& caption, glm::vec4 band,
                                  std::function<void()> onClick);

// The lock marker over a choice: "Center/locked" under `button`, a shade with a padlock and
// "LOCKED". It takes no taps, so the button under it still hears them.
engine::GameObject& AddLockMarker(engine::GameObject& button, float cornerRadius);

// Makes `panel` a screen for keyboard and gamepad navigation: arrows, the d-pad and the stick
// move the focus among its buttons (starting on `first`), Esc and the pad's B run `back`.
engine::ui::Screen& MakeNavigable(engine::GameObject& panel, engine::ui::Selectable* first,
                                  std::function<void()> back);

}  // namespace game::menu
