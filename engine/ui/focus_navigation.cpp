/*
 * Scores each candidate rectangle by its centre's offset from the starting one and returns the
 * index of the lowest score.
 */
#include "engine/ui/focus_navigation.h"

#include <cmath>
#include <limits>

namespace engine::ui {

int FindNeighbour(const Rect& from, NavDirection direction, const std::vector<Rect>& candidates,
                  int self) {
    const glm::vec2 axis = direction == NavDirection::Up     ? glm::vec2(0, -1)
                           : direction == NavDirection::Down ? glm::vec2(0, 1)
                           : direction == NavDirection::Left ? glm::vec2(-1, 0)
                                                             : glm::vec2(1, 0);
    // Items whose centres are this close along the axis count as level with `from` (half a pixel).
    constexpr float kLevel_px = 0.5f;
    int best = -1;
    float bestScore = std::numeric_limits<float>::infinity();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        if (i == self) continue;
        const glm::vec2 to = candidates[i].center() - from.center();
        const float along = to.x * axis.x + to.y * axis.y;
        if (along <= kLevel_px) continue;
        // The size of the cross product with a unit axis is the distance off to the side.
        const float sideways = std::fabs(to.x * axis.y - to.y * axis.x);
        // Going right, an item 100 ahead and 30 aside scores 160 and loses to one 150 ahead in
        // line.
        const float score = along + 2.0f * sideways;
        // Strictly less, so of equal scores the earlier candidate wins.
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace engine::ui
