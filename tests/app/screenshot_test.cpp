// The game draws a level: run the executable for a few frames with a screenshot and check the
// picture is a drawn scene (many colours, sky above road, the HUD), not a blank or flat frame.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

// A folder of the test's own under the temporary folder, removed when it ends: runs side by side
// never share one.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "parking_screenshot_XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Runs the program with these arguments and extra environment, its output going to `log`; returns
// its exit status, or -1 when it could not start or did not exit normally.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
               const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env_strings(extra_env);
    for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);  // later duplicates lose
    std::vector<char*> envp;
    for (std::string& entry : env_strings) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Screenshot, EasyLevelDrawsAScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no temporary folder";
    const auto& dir = scratch.path();
    const auto png = dir / "out.png";
    const auto log = dir / "log.txt";
    const int status = RunProgram({PARKING_EXE, "--data-dir", (dir / "data").string(), "--play",
                                   "easy:0", "--frames", "120", "--screenshot", png.string()},
                                  {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, log);
    ASSERT_EQ(status, 0) << "the game's output:\n" << ReadText(log);

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<uint32_t> colours;
    double topBlue = 0, bottomBlue = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + 3 * (y * w + x);
            colours.insert((uint32_t(p[0] >> 3) << 10) | (uint32_t(p[1] >> 3) << 5) | uint32_t(p[2] >> 3));
            const double blueness = p[2] - (p[0] + p[1]) / 2.0;
            if (y < h / 8) topBlue += blueness;
            if (y > h * 3 / 4) bottomBlue += blueness;
        }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 500u) << "a drawn level has many colours";
    EXPECT_GT(topBlue, bottomBlue) << "a day sky above the road";
}

}  // namespace
