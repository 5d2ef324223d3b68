#pragma once
// Turns the overlaps seen in each step into Enter / Stay / Leave events by comparing them with
// the previous step's. Knows nothing of Bullet, so the bookkeeping is tested on its own.

#include "engine/physics/physics_ids.h"
#include "engine/physics/trigger_event.h"

#include <vector>

namespace engine::physics {

struct OverlapPair {
    ColliderId trigger;
    ColliderId other;
    BodyId trigger_body;
    BodyId other_body;
};

class TriggerTracker {
public:
    // `current` may hold duplicates in any order; it is sorted and deduplicated in place.
    // Replaces `events` with this step's, sorted by (trigger, other).
    void Update(std::vector<OverlapPair>& current, std::vector<TriggerEvent>& events);
    // Drops every pair with this collider on either side without a Leave, so that a later
    // overlap is a fresh Enter (used when it is disabled or destroyed).
    void Forget(ColliderId collider);
    int PairCount() const { return static_cast<int>(previous_.size()); }

private:
    std::vector<OverlapPair> previous_;
};

}  // namespace engine::physics
