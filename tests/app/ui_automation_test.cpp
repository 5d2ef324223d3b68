// --press and --list-buttons on the real executable: a press goes through the HUD's pointer path
// (the pause panel opens), and the list shows what is on screen after the last frame.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct RunResult {
    int status;
    std::string out;
};

// `name` keeps runs of tests in parallel apart.
RunResult RunParking(const std::string& name, const std::string& args) {
    const auto dir = std::filesystem::temp_directory_path() / ("parking_ui_automation_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto out = dir / "out.txt";
    const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + PARKING_EXE +
                                "' --headless --data-dir '" + (dir / "data").string() + "' " +
                                args + " > '" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {status, text.str()};
}

TEST(UiAutomation, PressClicksButtonsAsTheyAppearAndListButtonsShowsTheScreen) {
    const RunResult r = RunParking(
        "press",
        "--play easy:0 --frames 40 --press PauseButton,ResumeButton,PauseButton --list-buttons");
    ASSERT_EQ(r.status, 0) << r.out;
    // Paused again at the end: the pause panel's buttons are what shows.
    EXPECT_NE(r.out.find("HudCanvas/PausePanel/Card/ResumeButton x="), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("HudCanvas/PauseButton x="), std::string::npos)
        << "covered by the pause panel\n"
        << r.out;
}

TEST(UiAutomation, APressThatNeverBecomesPossibleFailsTheRun) {
    const RunResult r = RunParking("missing", "--play easy:0 --frames 10 --press NoSuchButton");
    EXPECT_NE(r.status, 0);
}

}  // namespace
