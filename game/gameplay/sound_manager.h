#pragma once
// SoundManager: the four audio sources of a gameplay scene. The level controllers play the result
// jingles over the background music; the point triggers play the point-check sound; the car's
// knocks play the bump.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class SoundManager : public engine::Component {
public:
    // The active sound manager: set when the first one is created, emptied when it is disabled.
    static engine::Handle<SoundManager> instance;

    engine::Handle<engine::audio::AudioSource> LevelCompleteMusic;
    engine::Handle<engine::audio::AudioSource> LevelFailMusic;
    engine::Handle<engine::audio::AudioSource> PointCheckMusic;
    engine::Handle<engine::audio::AudioSource> GamePlayMusic;
    engine::Handle<engine::audio::AudioSource> BumpSound;  // may be empty (then bumps are silent)

    // Each jingle replaces the background music.
    void PlayLevelCompleteMusic();
    void PlayLevelFailMusic();
    void PlayPointCheckMusic();
    // A knock that changed the car's speed by impact_mps: louder the harder it was; knocks in quick
    // succession overlap.
    void PlayBump(float impact_mps);
    // The music on/off button: stops the background music while it plays, else starts it.
    void PlayStopGamePlayMusic();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace game
