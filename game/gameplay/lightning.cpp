#include "game/gameplay/lightning.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace game {

namespace {

constexpr float kThunderDelayMin_s = 0.25f;
constexpr float kThunderDelayMax_s = 2.0f;

}  // namespace

void Lightning::OnEnable() {
    // Thunder is made for storms only; the first flash comes seconds after this, time enough.
    if (auto* audio = engine().system<engine::audio::AudioEngineSystem>())
        for (const auto& clip : Thunder) audio->PrepareClip(clip);
    StartRoutine(Storm());
}

void Lightning::OnDisable() { StopAllRoutines(); }

float Lightning::Between(float a, float b) {
    if (b < a) std::swap(a, b);
    // The distribution excludes its upper end; one step past it lets b itself come up.
    return std::uniform_real_distribution<float>(a, std::nextafter(b, std::numeric_limits<float>::max()))(random_);
}

engine::Routine Lightning::Storm() {
    for (;;) {
        co_await engine::WaitForSeconds{Between(offMin, offMax)};
        lightning->SetActive(true);
        gameObject().scene().renderSettings.flash = 1;

        co_await engine::WaitForSeconds{Between(kThunderDelayMin_s, kThunderDelayMax_s)};
        if (!Thunder.empty()) {
            const size_t pick = std::uniform_int_distribution<size_t>(0, Thunder.size() - 1)(random_);
            if (auto* source = gameObject().GetComponent<engine::audio::AudioSource>())
                source->PlayOneShot(Thunder[pick]);
        }

        co_await engine::WaitForSeconds{Between(onMin, onMax)};
        lightning->SetActive(false);
        gameObject().scene().renderSettings.flash = 0;
    }
}

}  // namespace game
