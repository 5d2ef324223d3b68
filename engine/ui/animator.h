#pragma once
// Animator: plays clips of keyframed position, scale, rotation and colour on its own object. It is
// a component like any other: it plays only while enabled on an active object, so hiding the
// object (or disabling the animator) stops it where it is, and enabling it again starts the clip
// over (a panel's entrance plays each time the panel is shown). Time is game time unless
// `unscaledTime`, which keeps menus moving while the game is paused.
//
// On a UI object, position is an offset in reference pixels (x right, y down) and scale grows the
// element about its centre (the UI system reads the transform); rotation turns 3D objects only.
// Colour tints the object's Image and Text.

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine::ui {

enum class AnimatedProperty { Position, Scale, Rotation, Color };

struct Keyframe {
    float time_s = 0.0f;
    glm::vec4 value{0.0f};  // xyz for position, scale and rotation (Euler degrees); rgba for colour
};

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;  // in time order; values between keys are linear blends
};

struct AnimationClip {
    std::string name;
    float length_s = 1.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;

    // The value of `track` at `time_s` (held before the first key and after the last).
    static glm::vec4 Sample(const AnimationTrack& track, float time_s);
};

class Animator : public Component {
  public:
    std::vector<AnimationClip> clips;
    bool unscaledTime = false;

    // Starts the named clip from its beginning (logs and keeps playing the current one when
    // absent).
    void Play(std::string_view name);
    const AnimationClip* currentClip() const;
    float time_s() const { return time_s_; }
    bool finished() const;  // a non-looping clip that reached its end

    void OnEnable() override;
    void Update() override;

  private:
    void Apply();
    int clip_ = 0;
    float time_s_ = 0.0f;
};

}  // namespace engine::ui
