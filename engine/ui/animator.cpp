/*
 * Plays keyframed clips by advancing one clock and writing the sampled values onto the object's
 * transform, image and text. Play and OnEnable reset the clock and apply at once, so the first
 * pose doesn't wait for Update. The current clip is held as an index and looked up at each use, so
 * the clip list may change between calls.
 */
#include "engine/ui/animator.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/widgets.h"

namespace engine::ui {

glm::vec4 AnimationClip::Sample(const AnimationTrack& track, float time_s) {
    if (track.keys.empty()) return glm::vec4(0.0f);
    if (time_s <= track.keys.front().time_s) return track.keys.front().value;
    for (size_t i = 1; i < track.keys.size(); ++i) {
        const Keyframe& a = track.keys[i - 1];
        const Keyframe& b = track.keys[i];
        // Needs keys in time order. Two keys at one time make a step: the earlier value holds at
        // that moment, the later one takes over just after.
        if (time_s <= b.time_s) {
            const float span = b.time_s - a.time_s;
            return span > 0 ? glm::mix(a.value, b.value, (time_s - a.time_s) / span) : b.value;
        }
    }
    return track.keys.back().value;
}

void Animator::Play(std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name != name) continue;
        clip_ = static_cast<int>(i);
        time_s_ = 0.0f;
        Apply();
        return;
    }
    log::Warn("ui", DebugName() + ": no clip named \"" + std::string(name) + "\"");
}

const AnimationClip* Animator::currentClip() const {
    // The starting index 0 is out of range while there are no clips, so callers must expect null.
    return clip_ >= 0 && clip_ < static_cast<int>(clips.size()) ? &clips[clip_] : nullptr;
}

bool Animator::finished() const {
    const AnimationClip* clip = currentClip();
    // Update clamps the clock to length_s, so the end is met exactly, not overshot.
    return clip && !clip->loop && time_s_ >= clip->length_s;
}

void Animator::OnEnable() {
    time_s_ = 0.0f;
    Apply();
}

void Animator::Update() {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    time_s_ += unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
    // Wrapping keeps the overshoot: 1.1 s in a 1 s loop becomes 0.1 s. A zero-length loop is
    // clamped instead, as fmod by zero gives NaN.
    if (clip->loop && clip->length_s > 0)
        time_s_ = std::fmod(time_s_, clip->length_s);
    else
        time_s_ = std::min(time_s_, clip->length_s);
    Apply();
}

void Animator::Apply() {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    Transform& t = transform();
    for (const AnimationTrack& track : clip->tracks) {
        const glm::vec4 v = AnimationClip::Sample(track, time_s_);
        switch (track.property) {
            case AnimatedProperty::Position:
                t.localPosition = glm::vec3(v);
                break;
            case AnimatedProperty::Scale:
                t.localScale = glm::vec3(v);
                break;
            case AnimatedProperty::Rotation:
                t.SetLocalEulerAngles(glm::vec3(v));
                break;
            case AnimatedProperty::Color:
                if (auto* image = gameObject().GetComponent<Image>()) image->color = v;
                if (auto* text = gameObject().GetComponent<Text>()) text->color = v;
                break;
        }
    }
}

}  // namespace engine::ui
