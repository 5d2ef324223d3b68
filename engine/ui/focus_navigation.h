#pragma once
// Which item a direction key moves the focus to, found from the items' rectangles alone, so any
// layout (a grid, a column of buttons, a row in a popup) navigates without wiring neighbours.

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// The index in `candidates` of the item that `direction` leads to from `from`, or -1. Only items
// whose centre lies beyond `from`'s centre that way count; of those the nearest wins, sideways
// distance counting double so the focus keeps to its row or column. `self` is skipped (-1: none).
int FindNeighbour(const Rect& from, NavDirection direction, const std::vector<Rect>& candidates,
                  int self = -1);

}  // namespace engine::ui
