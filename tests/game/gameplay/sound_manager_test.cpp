/*
 * Drives the sound manager inside a loaded scene and reads back which audio sources are playing.
 * The fixture builds that scene and runs one frame, so each test starts with a live manager
 * reachable through `sound`.
 */
#include "game/gameplay/sound_manager.h"

#include <gtest/gtest.h>

#include "tests/game/gameplay/gameplay_scene.h"

namespace game::testing {
namespace {

class SoundManagerTest : public EngineWithStore {
protected:
    SoundManagerTest() {
        engine.AddSceneToBuild("Level", [this](engine::Scene& s) { sound = &AddSoundManager(s); });
        engine.LoadSceneNow("Level");
        engine.Frame(0.02);
    }
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, TheFirstManagerIsTheInstanceUntilItIsDisabled) {
    EXPECT_EQ(SoundManager::instance.Get(), sound);
    sound->SetEnabled(false);
    EXPECT_FALSE(SoundManager::instance);
}

TEST_F(SoundManagerTest, ResultJinglesReplaceTheBackgroundMusic) {
    // Both outcomes share one scene, so each pass restarts the background music that the previous
    // pass stopped.
    const bool complete[] = {true, false};
    for (bool won : complete) {
        sound->GamePlayMusic->Play();
        ASSERT_TRUE(sound->GamePlayMusic->isPlaying());
        if (won)
            sound->PlayLevelCompleteMusic();
        else
            sound->PlayLevelFailMusic();
        EXPECT_TRUE((won ? sound->LevelCompleteMusic : sound->LevelFailMusic)->isPlaying()) << won;
        EXPECT_FALSE(sound->GamePlayMusic->isPlaying()) << won;
        engine.Frame(0.02);
        // Checked again a frame later, so that music restarted by the manager's per-frame work
        // would also be caught.
        EXPECT_FALSE(sound->GamePlayMusic->isPlaying()) << won;
    }
}

TEST_F(SoundManagerTest, MusicButtonStopsThenRestartsTheBackgroundMusic) {
    EXPECT_TRUE(sound->GamePlayMusic->isPlaying()) << "it starts with the scene";
    sound->PlayStopGamePlayMusic();
    EXPECT_FALSE(sound->GamePlayMusic->isPlaying());
    sound->PlayStopGamePlayMusic();
    EXPECT_TRUE(sound->GamePlayMusic->isPlaying());
}

TEST_F(SoundManagerTest, PointCheckSoundPlaysForItsClipLength) {
    sound->PlayPointCheckMusic();
    EXPECT_TRUE(sound->PointCheckMusic->isPlaying());
    // 15 frames of 0.02 s make 0.3 s, by which time the clip must have ended.
    for (int i = 0; i < 15; ++i) engine.Frame(0.02);
    EXPECT_FALSE(sound->PointCheckMusic->isPlaying());
}

}  // namespace
}  // namespace game::testing
