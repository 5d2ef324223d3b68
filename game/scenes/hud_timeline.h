#pragma once
// Timeline: a list of cues, each an action run a number of seconds of game time after its object is
// shown. Every showing plays the list again from the start; hiding the object stops it (the routine
// ends with its object), and a paused game (time scale 0) holds it.

#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace game {

class Timeline : public engine::Component {
public:
    struct Cue {
        float delay_s = 0;  // after the showing, >= 0; cues run in order of delay, ties in list order
        std::function<void()> action;
    };
    std::vector<Cue> cues;

    void OnEnable() override;

private:
    engine::Routine Play();
};

}  // namespace game
