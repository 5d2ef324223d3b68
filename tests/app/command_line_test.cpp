// The executable as a player or packager meets it: --version, options after a subcommand, and an
// installed copy that finds its content beside itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ShellResult {
    int exit_code = -1;
    std::string output;  // stdout and stderr
};

// Gives each test an empty scratch folder, and runs commands through the shell with their output
// captured in a file there.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running in parallel apart. Tests within one process
        // share the name, hence the removal before the folder is created.
        dir_ = fs::temp_directory_path() / ("parking_command_line_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs `command` in `cwd` with the content variable unset, so only the lookup decides.
    ShellResult Shell(const std::string& command, const fs::path& cwd) const {
        const fs::path out = dir_ / "out.txt";
        // Builds cd 'cwd' && env ... command > 'out' 2>&1. The command goes in as written, so
        // callers must quote its paths themselves, and the redirection binds to the last command
        // of the line, so pass a single command.
        std::string line = "cd ";
        line.append(Quoted(cwd)).append(" && env -u PARKING_CONTENT_DIR SDL_AUDIODRIVER=dummy ");
        line.append(command).append(" > ").append(Quoted(out)).append(" 2>&1");
        ShellResult run;
        const int status = std::system(line.c_str());
        // std::system returns a wait status, not the exit code, and WEXITSTATUS is only meaningful
        // after a normal exit. Anything else becomes -1, which can't be mistaken for the 0 or 2
        // that tests expect.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream file(out);
        std::stringstream text;
        text << file.rdbuf();
        run.output = text.str();
        return run;
    }
    // 'path' for the shell. Appended: GCC 12 at -O3 raises a false -Wrestrict on "'" + string.
    static std::string Quoted(const fs::path& path) {
        // Single quotes keep spaces and dollar signs in a path from being interpreted; the path
        // itself must not contain a single quote.
        std::string quoted = "'";
        quoted.append(path.string()).append("'");
        return quoted;
    }
    static std::string Exe() { return Quoted(PARKING_EXE); }

    fs::path dir_;
};

TEST_F(CommandLine, VersionPrintsTheVersion) {
    const ShellResult run = Shell(Exe() + " --version", dir_);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // rfind with position 0 can only match at the start, so this is a starts-with check.
    EXPECT_EQ(run.output.rfind("parking ", 0), 0u) << run.output;
    EXPECT_NE(run.output.find_first_of("0123456789"), std::string::npos) << run.output;
}

TEST_F(CommandLine, GlobalOptionsMayFollowASubcommand) {
    const std::string data = Quoted(dir_ / "data");
    // Fills the data folder that both dumps below read, so the test stops here if the run fails.
    const ShellResult game = Shell(Exe() + " --data-dir " + data + " --headless --play easy:0 --frames 2", dir_);
    ASSERT_EQ(game.exit_code, 0) << game.output;

    // The order with the option first serves as the reference for the other one.
    const ShellResult before = Shell(Exe() + " --data-dir " + data + " prefs dump", dir_);
    const ShellResult after = Shell(Exe() + " prefs dump --data-dir " + data, dir_);
    EXPECT_EQ(after.exit_code, 0) << after.output;
    EXPECT_EQ(after.output.rfind("{", 0), 0u) << "JSON on stdout\n" << after.output;
    // An empty object with a newline, "{}\n", is exactly 3 characters, so a longer output has
    // something in it. Together with the exit code and the opening brace, this keeps two identical
    // error messages from passing the comparison below.
    EXPECT_GT(after.output.size(), 3u) << "the game stored something in its data folder";
    EXPECT_EQ(after.output, before.output) << "the same folder either way";
}

TEST_F(CommandLine, AnInstalledGameFindsItsContentBesideItselfFromAnyFolder) {
    const fs::path prefix = dir_ / "prefix";
    const ShellResult install =
        Shell(Quoted(PARKING_CMAKE) + " --install " + Quoted(PARKING_BUILD_DIR) + " --prefix " + Quoted(prefix), dir_);
    ASSERT_EQ(install.exit_code, 0) << install.output;
    const fs::path share = prefix / "share";
    // Expectations rather than assertions, so one run reports every file the install left out.
    for (const fs::path& file : {prefix / "bin" / "parking", share / "parking" / "levels",
                                 share / "applications" / "org.parkinggame.Parking.desktop",
                                 share / "icons" / "hicolor" / "scalable" / "apps" / "org.parkinggame.Parking.svg",
                                 share / "metainfo" / "org.parkinggame.Parking.metainfo.xml"}) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }

    // Moved away from the build tree, as a player's copy is.
    fs::rename(prefix, dir_ / "elsewhere");
    const fs::path exe = dir_ / "elsewhere" / "bin" / "parking";
    // A fresh folder without content of its own, so the ./content fallback can't hide a failed
    // lookup beside the executable.
    const fs::path cwd = dir_ / "some_folder";
    fs::create_directories(cwd);
    const ShellResult help = Shell(Quoted(exe) + " --help", cwd);
    EXPECT_NE(help.output.find((dir_ / "elsewhere" / "share" / "parking").string()), std::string::npos)
        << "--content-dir defaults to the installed content\n"
        << help.output;
    // No --frames limit here: the autopilot run has to come to its own end, and with exit code 0.
    const ShellResult play =
        Shell(Quoted(exe) + " --data-dir " + Quoted(dir_ / "data") + " --headless --play easy:0 --autopilot", cwd);
    EXPECT_EQ(play.exit_code, 0) << play.output;

    // The installed content was just shown to work, so a failure here can only mean that the
    // option took precedence over it.
    const ShellResult overridden = Shell(Quoted(exe) + " --data-dir " + Quoted(dir_ / "data") + " --content-dir " +
                                             Quoted(cwd) + " --headless --play easy:0 --frames 1",
                                         cwd);
    EXPECT_NE(overridden.exit_code, 0) << "--content-dir still decides: that folder has no levels\n"
                                       << overridden.output;
}

TEST_F(CommandLine, ServicesFileIsCheckedBeforeTheGameStarts) {
    const std::string data = Quoted(dir_ / "data");
    const fs::path content = fs::path(PARKING_SOURCE_DIR) / "content";
    const fs::path bad = dir_ / "bad_services.json";
    {
        std::ifstream shipped(content / "services" / "flaky.json");
        std::stringstream text;
        text << shipped.rdbuf();
        std::string edited = text.str();
        const std::string rate = "\"failureRate\": 0.3";
        // Stops before replace would throw on npos, should the shipped profile no longer hold this
        // exact text.
        ASSERT_NE(edited.find(rate), std::string::npos);
        // Turns 0.3 into 3, outside 0..1. Only the first match is edited, and the message below
        // expects it to be the one under consent.
        edited.replace(edited.find(rate), rate.size(), "\"failureRate\": 3");
        std::ofstream(bad) << edited;
    }
    const ShellResult refused =
        Shell(Exe() + " --data-dir " + data + " --services " + Quoted(bad) + " --headless --frames 2", dir_);
    EXPECT_EQ(refused.exit_code, 2) << refused.output;
    EXPECT_NE(refused.output.find(bad.string() + ": consent.failureRate: 3 is outside 0..1"), std::string::npos)
        << refused.output;

    const ShellResult missing = Shell(
        Exe() + " --data-dir " + data + " --services " + Quoted(dir_ / "none.json") + " --headless --frames 2", dir_);
    EXPECT_EQ(missing.exit_code, 2) << missing.output;
    EXPECT_NE(missing.output.find("none.json: cannot read"), std::string::npos) << missing.output;

    // The unedited profile must start, which shows that the refusals above come from the bad value
    // and the absent file, not from the option itself.
    const ShellResult profile = Shell(Exe() + " --data-dir " + data + " --services " +
                                          Quoted(content / "services" / "flaky.json") + " --headless --frames 2",
                                      dir_);
    EXPECT_EQ(profile.exit_code, 0) << profile.output;
}

}  // namespace

// The fixture's unnamed namespace is closed by now, but its names stay visible to the end of this
// source file.
TEST_F(CommandLine, ABrokenContentFileStopsTheStartAndNamesTheFile) {
    // The content is read while the window opens; its errors still end the start, in a window too.
    struct Case {
        const char* file;
        const char* says;
    };
    for (const Case& c : {Case{"levels/easy.json", "that level can't start: "},
                          Case{"progress/initial_game_state.json", "cannot start: "}}) {
        const fs::path content = dir_ / "content";
        // Each case starts from a fresh copy, so the file broken by the previous case is whole
        // again and only one file is at fault. The copy also leaves the source tree's content
        // untouched.
        fs::remove_all(content);
        fs::copy(fs::path(PARKING_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        // Truncates the file to an object that ends before its value, which no JSON parser can
        // accept.
        std::ofstream(content / c.file, std::ios::trunc) << "{\"list\": ";
        for (const char* mode : {"--headless", "--windowed"}) {
            const ShellResult run =
                Shell(Exe() + " --data-dir " + Quoted(dir_ / "data") + " --content-dir " +
                          Quoted(content) + " " + mode + " --play easy:0 --frames 2",
                      dir_);
            EXPECT_EQ(run.exit_code, 2) << c.file << " " << mode << "\n" << run.output;
            // Prefix and path must appear joined, as in "cannot start: " directly followed by the
            // full path of the broken file.
            const std::string says = std::string(c.says) + (content / c.file).string();
            EXPECT_NE(run.output.find(says), std::string::npos) << c.file << " " << mode << "\n"
                                                                << run.output;
        }
    }
}
