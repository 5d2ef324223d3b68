#pragma once
// The HUD's icons: pictures of the symbol font (Debian's fonts-font-awesome) on buttons whose job
// a player reads at a glance (pause, camera, reset, music), ahead of the words on buttons that
// need words (the buttons of the pause panel and of the level's dialogs). Where the renderer can't
// draw an icon (the font file is missing), a button shows its words instead, so every button still
// says what it does.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/scenes/hud_parts.h"

namespace engine {
class Engine;
}

namespace game::hud {

// Code points of the symbol font, as UTF-8.
inline constexpr const char* kIconPause = "\uf04c";
inline constexpr const char* kIconCamera = "\uf03d";  // a film camera: the view
inline constexpr const char* kIconReset = "\uf0e2";   // an arrow turning back
inline constexpr const char* kIconMusic = "\uf001";
inline constexpr const char* kIconPlay = "\uf04b";
inline constexpr const char* kIconRestart = "\uf01e";
inline constexpr const char* kIconMenu = "\uf0c9";
inline constexpr const char* kIconSettings = "\uf013";
inline constexpr const char* kIconNext = "\uf051";
inline constexpr const char* kIconReverse = "\uf063";
inline constexpr const char* kIconRate = "\uf005";  // a star

// Whether this run draws `icon` (bold, as on buttons); true without a renderer, where nothing is
// drawn either way.
bool IconDrawable(engine::Engine& engine, const std::string& icon);

// What a label was built to show, beside its Text: the icon, the words, and which it shows.
class IconLabel : public engine::Component {
  public:
    std::string icon;
    std::string words;
    bool iconShown = false;
    bool wordsShown = false;

    // New words (the music button's ON / OFF), after the icon when it shows with words.
    void SetWords(const std::string& newWords);

  private:
    std::string Composed() const;
};

struct IconLook {
    const char* icon = "";
    const char* words = "";
    bool withWords = false;  // the icon leads the words; else the icon alone
    float iconSize = 26;     // reference pixels, for the icon alone
};

// A button (hud_parts.h's look) labelled with `icon`: alone, or ahead of its words, or, where the
// icon can't be drawn, the words alone at the look's text size.
engine::ui::Button& AddIconButton(engine::GameObject& parent, const std::string& name,
                                  const Placement& at, const IconLook& icon, const ButtonLook& look,
                                  std::function<void()> onClick = {});

}  // namespace game::hud
