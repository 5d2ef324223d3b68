#pragma once
// Where the running program's file is, so a program can find data installed or built beside it
// instead of carrying the path of the machine it was built on.

#include <filesystem>

namespace engine {

// The running executable's absolute path; empty where the system doesn't tell (Linux reads
// /proc/self/exe).
std::filesystem::path ExecutablePath();

}  // namespace engine
