#include "game/gameplay/tutorial_texts.h"

namespace game {

void TutorialTexts::EnableNextText(float time) {
    Invoke([this] { EnableNextTextDelay(); }, time);
}

void TutorialTexts::EnableNextTextDelay() { NextText->SetActive(true); }

void TutorialTexts::OnTriggerEnter(engine::GameObject& other) {
    if (other.CompareTag("Player")) gameObject().SetActive(false);
}

}  // namespace game
