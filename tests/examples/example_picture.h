#pragma once
// Runs an example program in a real X window of the test's display (no sound device) until it
// writes its screenshot, and returns that picture. Each call has a folder of its own under the
// temp folder (named by `name` and the process), removed afterwards; the example's output goes to
// a log there, named in the failure message when the run fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image.h"

namespace examples_test {

inline engine::render::Image RunForPicture(const std::string& exe, const std::string& flags,
                                           const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto png = dir / "out.png";
    const auto log = dir / "log.txt";
    const std::string command = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" + exe + "' " + flags +
                                " --screenshot '" + png.string() + "' > '" + log.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "see " << log;
    engine::render::Image picture = engine::render::LoadImageFile(png);
    if (status == 0) std::filesystem::remove_all(dir);  // a failed run keeps its log
    return picture;
}

}  // namespace examples_test
