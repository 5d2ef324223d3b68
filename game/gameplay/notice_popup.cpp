/*
 * Shows and hides a message by switching its own game object on and off; a missing label only
 * skips the text.
 */
#include "game/gameplay/notice_popup.h"

#include "engine/core/game_object.h"

namespace game {

void NoticePopup::Show(const std::string& text) {
    if (engine::ui::Text* label = message.Get()) label->text = text;
    gameObject().SetActive(true);
}

void NoticePopup::Close() { gameObject().SetActive(false); }

bool NoticePopup::shown() const { return gameObject().activeInHierarchy(); }

}  // namespace game
