#pragma once
// Lightning: random flashes with thunder. While enabled it repeats: dark for offMin..offMax s, flash
// on, thunder after 0.25..2 s (one clip of Thunder on the object's own AudioSource, over whatever it
// plays), flash off after a further onMin..onMax s. All waits are game time, so a paused game holds
// the storm. While the flash shows, the scene's render flash is 1 so the frame lights up too.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class Lightning : public engine::Component {
public:
    float offMin = 5;    // seconds dark, at least
    float offMax = 30;   // seconds dark, at most
    float onMin = 0.05f;  // seconds the flash stays after the thunder, at least
    float onMax = 0.1f;   // ... at most
    engine::Handle<engine::GameObject> lightning;  // the flash
    std::vector<std::shared_ptr<engine::audio::AudioClip>> Thunder;

    void SetRandomSeed(uint32_t seed) { random_.seed(seed); }

    // Enabling starts the storm afresh; disabling ends it.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Storm();
    float Between(float a, float b);  // uniform, both ends included

    std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
