#pragma once
// Decoration the menu's screens share, made by small builders so every screen looks alike:
//
//   AddMenuBackground(panel)   the background picture filling `panel`, the narrow or the wide one
//                              for the window (BgHandler). Call it before adding the panel's other
//                              widgets: children draw in the order made, so it stays behind them.
//   AddCoinBadge(parent, at)   a rounded badge with a gold coin that spins for a moment each time
//                              the badge is shown (GenericTimedRoutine and an Animator), and the
//                              balance beside it. Returns the balance's Text for the caller to fill
//                              and refresh (e.g. as MainUIHandler's CoinsText).
//
// The pictures are drawn for the renderer when a builder first needs them, not at launch.

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/scenes/hud_parts.h"

namespace game {

inline constexpr const char* kMenuBackgroundNarrow = "Menu/background_narrow";
inline constexpr const char* kMenuBackgroundWide = "Menu/background_wide";
inline constexpr const char* kMenuCoin = "Menu/coin";
inline constexpr const char* kCoinSpinClip = "CoinSpin";

engine::GameObject& AddMenuBackground(engine::GameObject& panel);

// `at` is the whole badge; its height sets the coin's size. The badge's own object is the Text's
// parent, named "CoinBadge".
engine::ui::Text& AddCoinBadge(engine::GameObject& parent, const hud::Placement& at,
                               const std::string& balance = "0");

}  // namespace game
