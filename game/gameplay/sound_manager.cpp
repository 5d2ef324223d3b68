/*
 * Plays a gameplay scene's sounds through its linked audio sources, with a static instance that
 * the first manager to awake claims. Only the bump checks for a missing source; the other methods
 * need theirs linked.
 */
#include "game/gameplay/sound_manager.h"

#include <algorithm>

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

// Volume rises linearly with the impact: 2 m/s gives 0.35 + 1.4 * 0.19 = 0.616. The lower clamp
// keeps knocks under 0.6 m/s at 0.35.
void SoundManager::PlayBump(float impact_mps) {
    engine::audio::AudioSource* bump = BumpSound.Get();
    if (!bump || !bump->clip) return;
    // 0.6 m/s (a touch) plays at 0.35, 4 m/s (a crash at ~15 km/h) and more at full volume.
    bump->PlayOneShot(bump->clip, std::clamp(0.35f + (impact_mps - 0.6f) * 0.19f, 0.35f, 1.0f));
}

void SoundManager::PlayStopGamePlayMusic() {
    if (GamePlayMusic->isPlaying())
        GamePlayMusic->Stop();
    else
        GamePlayMusic->Play();
}

}  // namespace game
