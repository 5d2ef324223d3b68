#pragma once
// A data folder whose store already has a level open, as a player who got that far has it: the
// shipped initial tables with that level open and, for medium or hard, the difficulty open too.
// The game migrates the store at start (no version is stored) and keeps what is open.

#include <filesystem>

#include "game/tools/play_request.h"

void OpenLevelInStore(const std::filesystem::path& dataDir, const game::PlayRequest& level);
