/*
 * Compares two sorted lists of collider pairs, this step's and the last one's, to tell which
 * overlaps began, lasted or ended. Before and Same both look at collider ids alone, so sorting,
 * deduplicating and merging agree. Forget edits the remembered list between updates.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>

namespace engine::physics {

namespace {

bool Before(const OverlapPair& a, const OverlapPair& b) {
    if (a.trigger != b.trigger) return a.trigger.Key() < b.trigger.Key();
    return a.other.Key() < b.other.Key();
}

bool Same(const OverlapPair& a, const OverlapPair& b) {
    return a.trigger == b.trigger && a.other == b.other;
}

TriggerEvent MakeEvent(TriggerPhase phase, const OverlapPair& pair) {
    return {phase, pair.trigger_body, pair.trigger, pair.other_body, pair.other};
}

}  // namespace

void TriggerTracker::Update(std::vector<OverlapPair>& current, std::vector<TriggerEvent>& events) {
    std::sort(current.begin(), current.end(), Before);
    current.erase(std::unique(current.begin(), current.end(), Same), current.end());

    events.clear();
    auto now = current.begin();
    auto was = previous_.begin();
    // Both lists are sorted: one merge pass yields the events already in order.
    while (now != current.end() || was != previous_.end()) {
        // With (1,2), (1,5) before and (1,5), (1,7) now, the merge gives Leave, Stay, Enter.
        if (was == previous_.end() || (now != current.end() && Before(*now, *was))) {
            events.push_back(MakeEvent(TriggerPhase::Enter, *now++));
        } else if (now == current.end() || Before(*was, *now)) {
            events.push_back(MakeEvent(TriggerPhase::Leave, *was++));
        } else {
            events.push_back(MakeEvent(TriggerPhase::Stay, *now++));
            ++was;
        }
    }
    // Keeps this step's pairs for the next comparison; the caller's vector gets the older list and
    // its storage back.
    previous_.swap(current);
}

void TriggerTracker::Forget(ColliderId collider) {
    std::erase_if(previous_, [&](const OverlapPair& pair) {
        return pair.trigger == collider || pair.other == collider;
    });
}

}  // namespace engine::physics
