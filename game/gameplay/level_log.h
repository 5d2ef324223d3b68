#pragma once
// The level's story in the debug log (and so in the log file in the data folder): start,
// checkpoints, fills, completion and failure, one line each, stamped with the wall-clock time so a
// player's report can be matched to what they saw:
//   [level] 14:02:07.315 start easy 1 "Under the canopy"
//   [level] 14:02:31.020 complete easy 1: 38 s left, 2 hits

#include <string_view>

namespace game {

void LogLevelEvent(std::string_view event);

}  // namespace game
