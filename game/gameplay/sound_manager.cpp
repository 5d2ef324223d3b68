#include "game/gameplay/sound_manager.h"

namespace game {

engine::Handle<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
    if (!instance) instance = this;
}

void SoundManager::OnDisable() { instance.Reset(); }
void SoundManager::OnDestroy() { instance.Reset(); }

void SoundManager::PlayLevelCompleteMusic() {
    LevelCompleteMusic->Play();
    GamePlayMusic->Stop();
}

void SoundManager::PlayLevelFailMusic() {
    LevelFailMusic->Play();
    GamePlayMusic->Stop();
}

void SoundManager::PlayPointCheckMusic() { PointCheckMusic->Play(); }

void SoundManager::PlayStopGamePlayMusic() {
    if (GamePlayMusic->isPlaying())
        GamePlayMusic->Stop();
    else
        GamePlayMusic->Play();
}

}  // namespace game
