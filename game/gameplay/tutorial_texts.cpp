/*
 * Hides the hint's whole object when the player's car enters, and separately shows NextText
 * through a delayed call.
 */
#include "game/gameplay/tutorial_texts.h"

#include "game/gameplay/gameplay_keys.h"

namespace game {

void TutorialTexts::EnableNextText(float time) {
    Invoke([this] { EnableNextTextDelay(); }, time);
}

// NextText is dereferenced only when the delay ends, so it must be linked by then.
void TutorialTexts::EnableNextTextDelay() { NextText->SetActive(true); }

void TutorialTexts::OnTriggerEnter(engine::GameObject& other) {
    if (other.CompareTag(kPlayerTag)) gameObject().SetActive(false);
}

}  // namespace game
