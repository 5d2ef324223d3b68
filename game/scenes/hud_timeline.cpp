#include "game/scenes/hud_timeline.h"

#include <algorithm>

namespace game {

void Timeline::OnEnable() { StartRoutine(Play()); }

engine::Routine Timeline::Play() {
    std::vector<Cue> order = cues;  // a cue may edit the list; this showing plays what it started with
    std::stable_sort(order.begin(), order.end(), [](const Cue& a, const Cue& b) { return a.delay_s < b.delay_s; });
    float elapsed_s = 0;
    for (const Cue& cue : order) {
        if (cue.delay_s > elapsed_s) {
            co_await engine::WaitForSeconds{cue.delay_s - elapsed_s};
            elapsed_s = cue.delay_s;
        }
        if (cue.action) cue.action();
    }
}

}  // namespace game
