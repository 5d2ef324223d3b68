/*
 * Reads the store's save problem once, in Awake: an empty reason deactivates the whole object, any
 * other is worded by SaveNoticeText for the object's Text, if it has one.
 */
#include "game/scenes/hud_save_notice.h"

#include "engine/core/engine.h"

namespace game {

std::string SaveNoticeText(const std::string& saveProblem) {
    return "Saves can't be written: " + saveProblem +
           ". Progress made now is lost when the game ends.";
}

void SaveNotice::Awake() {
    const std::string& problem = engine().prefs().saveProblem();
    if (problem.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (auto* label = gameObject().GetComponent<engine::ui::Text>())
        label->text = SaveNoticeText(problem);
}

}  // namespace game
