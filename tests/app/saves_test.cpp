// The game's executable and its data folder: one game per folder, an inspection that changes
// nothing, files reached through links refused.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/prefs/prefs_store.h"
#include "tests/app/parking_process_support.h"

namespace {

// Every file under `dir` with its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    // Keyed by full path, so two calls compare equal only if the same files hold the same bytes.
    // Directories leave no entry: a folder created empty would go unnoticed here.
    std::map<std::string, std::string> contents;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
        // Skips directories, and also a link whose target doesn't exist, since the check follows
        // links.
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        contents[item.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

// The store object held by this process stands in for a running game, so a second process meets a
// folder that is in use. The game must refuse to start there, while the dump, which only reads,
// must still work.
TEST(Saves, ASecondGameOnTheSameDataFolderIsRefusedAndTheDumpReadsTheFirstOnesLastSave) {
    const TestFolder folder("saves_second_game");
    const auto data = folder / "data";
    // This process plays the running game: it holds the store as the game does.
    auto running = engine::PrefsStore::Open(data / "prefs.sqlite");
    running->SetInt("Coins", 7);
    ASSERT_TRUE(running->Save());
    // Memory now says 8 and the file says 7, so the value the dump prints tells which of the two
    // it read.
    running->SetInt("Coins", 8);  // not saved yet

    const ProcessEnd second =
        RunParking({"--data-dir", data.string(), "--headless", "--frames", "5"}, folder.path());
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("the game is already running with this data folder"),
              std::string::npos)
        << second.err;

    // Run while the store is still held: the dump has to succeed where the game was refused.
    const ProcessEnd dump =
        RunParking({"--data-dir", data.string(), "prefs", "dump"}, folder.path());
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find(R"("Coins":{"type":"int","value":7})"), std::string::npos) << dump.out;

    // The store must be let go before the next launch, or that run would be refused like the
    // second one.
    running.reset();  // the game ends: the next one starts
    EXPECT_EQ(
        RunParking({"--data-dir", data.string(), "--headless", "--frames", "5"}, folder.path())
            .exitCode,
        0);
}

// Each case runs the dump and compares the folder before and after. A failed dump must give its
// reason on stderr, print nothing on stdout and neither repair, replace nor create a store.
TEST(Saves, PrefsDumpOnADamagedOrMissingStoreSaysWhyAndChangesNothing) {
    const TestFolder folder("saves_dump");
    struct Case {
        const char* what;
        bool garbage;
        const char* reason;
    };
    for (const Case& c :
         {Case{"damaged", true, "is damaged"}, Case{"missing", false, "no store"}}) {
        const auto data = folder / c.what;
        if (c.garbage) {
            std::filesystem::create_directories(data);
            // The temporary stream closes at the end of the statement, so all 5000 bytes are
            // written before the game starts. They lack SQLite's file header, so the file can't
            // pass as a database.
            std::ofstream(data / "prefs.sqlite", std::ios::binary) << std::string(5000, 'x');
        }
        const auto before = Contents(folder.path());
        const ProcessEnd dump =
            RunParking({"--data-dir", data.string(), "prefs", "dump"}, data.parent_path());
        EXPECT_EQ(dump.exitCode, 1) << c.what;
        EXPECT_NE(dump.err.find(c.reason), std::string::npos) << c.what << ": " << dump.err;
        EXPECT_TRUE(dump.out.empty()) << c.what << ": " << dump.out;
        auto after = Contents(folder.path());
        // The run's captured output lands in the same folder and is no change to the store. It is
        // dropped from both sides because the second case already finds the first one's output in
        // its earlier listing; erasing an absent key does nothing.
        after.erase((folder / "out.txt").string());
        after.erase((folder / "err.txt").string());
        auto expected = before;
        expected.erase((folder / "out.txt").string());
        expected.erase((folder / "err.txt").string());
        EXPECT_EQ(after, expected) << c.what;
        // Contents lists files only, so this catches a data folder created for the missing store.
        EXPECT_EQ(std::filesystem::exists(data), c.garbage) << c.what;
    }
}

// The store and the log each get a data folder of their own, so one refusal can't hide the lack of
// the other.
TEST(Saves, TheGameRefusesAStoreOrLogReachedThroughALink) {
    const TestFolder folder("saves_links");
    for (const char* name : {"prefs.sqlite", "parking.log"}) {
        const auto data = folder / ("data_" + std::string(name));
        const auto target = folder / ("elsewhere_" + std::string(name));
        std::filesystem::create_directories(data);
        // The link dangles on purpose: opening it for writing would create the target, which the
        // last check of the loop would then find.
        std::filesystem::create_symlink(target, data / name);
        const ProcessEnd run =
            RunParking({"--data-dir", data.string(), "--headless", "--frames", "5"}, folder.path());
        EXPECT_NE(run.exitCode, 0) << name;
        EXPECT_NE(run.err.find("is a symbolic link"), std::string::npos) << name << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(target)) << name << ": written through the link";
    }
}

// A hard link looks like an ordinary file, so it is the link count that gives it away: the
// target's own name plus the one in the data folder makes 2.
TEST(Saves, TheGameRefusesAStoreOrLogThatIsAHardLinkToAnotherFile) {
    const TestFolder folder("saves_hard_links");
    for (const char* name : {"prefs.sqlite", "parking.log"}) {
        const auto data = folder / ("data_" + std::string(name));
        const auto target = folder / ("elsewhere_" + std::string(name));
        std::filesystem::create_directories(data);
        std::ofstream(target, std::ios::binary) << "another file's bytes";
        std::filesystem::create_hard_link(target, data / name);
        const ProcessEnd run =
            RunParking({"--data-dir", data.string(), "--headless", "--frames", "5"}, folder.path());
        EXPECT_NE(run.exitCode, 0) << name;
        EXPECT_NE(run.err.find("has 2 hard links"), std::string::npos) << name << ": " << run.err;
        // A target that had vanished would read as an empty string here and fail too.
        EXPECT_EQ(Contents(folder.path())[target.string()], "another file's bytes") << name;
        // A count of 1 would mean the game had removed or replaced the name in its data folder
        // instead of leaving it alone.
        EXPECT_EQ(std::filesystem::hard_link_count(target), 2u) << name << ": link broken";
    }
}

}  // namespace
