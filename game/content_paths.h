#pragma once
// Where the game's content lives: the folder given on the command line, else the one next to the
// build (set at configure time), else ./content.

#include <filesystem>

namespace game {

std::filesystem::path DefaultContentDir();

// The data folder for saves and the log: $XDG_DATA_HOME/parking, else ~/.local/share/parking.
std::filesystem::path DefaultDataDir();

}  // namespace game
