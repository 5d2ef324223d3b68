// How a store meets a file it can't write, a file another store holds, and links.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace {

using engine::PrefsStore;
using Access = PrefsStore::Access;

// Binary mode keeps the bytes exact for before-and-after comparisons. A file that can't be opened
// reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child process and returns what it returned. As root, who may write anything,
// the child first becomes "nobody", so that the modes the test set hold for it as for a player.
std::string InChildAsPlayer(const std::function<std::string()>& body) {
    // The child's answer comes back through this pipe, since memory written after the fork isn't
    // shared with the parent.
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        constexpr uid_t kNobody = 65534;
        // The groups go first and the user id last: once setuid has given up root, the process may
        // no longer change the others.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(3);
        const std::string out = body();
        const bool written =
            write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        // _exit skips the exit handlers and stream flushing inherited from the test process. The
        // status tells only whether the answer was sent, so a failed gtest check inside the body
        // would not reach the parent; the body has to return what it saw.
        _exit(written ? 0 : 4);
    }
    // While the parent held a write end, read would never report the end of the data and the loop
    // below would hang.
    close(fds[1]);
    std::string out;
    char buffer[256];
    // Reading until the end comes before waitpid, because a child with more output than the pipe
    // can hold would block in write and never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return out;
}

using PrefsStoreAccessTest = PrefsTestDir;

TEST_F(PrefsStoreAccessTest, AStoreThatCantBeWrittenIsReadNotSetAside) {
    struct Case {
        const char* what;
        mode_t file_mode;
        mode_t folder_mode;
        const char* problem;
    };
    // Each case blocks one thing only: the first a file in a folder open to everyone, the second a
    // folder around a file open to everyone.
    const Case cases[] = {
        {"read-only file", 0444, 0777, "prefs.db is read-only"},
        {"read-only folder", 0666, 0555, "is read-only"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        {
            // The block closes this store before the child opens the file; otherwise its lock
            // would make the child see InUse instead of ReadOnly.
            auto store = PrefsStore::Open(File());
            store->SetInt("Coins", 250);
            store->SetString("GameState", "{\"data\":{}}");
            ASSERT_TRUE(store->Save());
        }
        const std::string before = ReadAll(File());
        chmod(File().c_str(), c.file_mode);
        chmod(dir_.c_str(), c.folder_mode);
        const std::string seen = InChildAsPlayer([&] {
            // The capture has to exist before Open, so that a warning logged while opening is
            // counted too.
            engine::log::Capture capture;
            auto store = PrefsStore::Open(File());
            std::string out = std::to_string(static_cast<int>(store->access())) + "|" +
                              std::to_string(store->GetInt("Coins")) + "|" +
                              store->GetString("GameState") + "|";
            store->SetInt("Coins", 300);
            // The failed save leaves the new value in memory, so the running game still reads 300
            // while the file keeps 250.
            out += std::string(store->Save() ? "saved" : "not saved") + "|" +
                   std::to_string(store->GetInt("Coins")) + "|" +
                   std::to_string(capture.Count("saves can't be written")) + "|" +
                   store->saveProblem();
            return out;
        });
        // Write permission on the folder has to return before the next pass, or remove_all could
        // not delete the files in it.
        chmod(dir_.c_str(), 0755);
        chmod(File().c_str(), 0644);
        // The prefix ends just before the problem text, whose wording differs by case and is
        // searched for separately below.
        const std::string expected = std::to_string(static_cast<int>(Access::ReadOnly)) +
                                     "|250|{\"data\":{}}|not saved|300|1|";
        EXPECT_EQ(seen.substr(0, expected.size()), expected) << c.what;
        EXPECT_NE(seen.find(c.problem), std::string::npos) << c.what << ": " << seen;
        EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty()) << c.what;
        EXPECT_EQ(ReadAll(File()), before) << c.what;
        // With the modes restored the store opens again and holds 250, so the child's 300 never
        // reached the disk.
        EXPECT_EQ(PrefsStore::Open(File())->GetInt("Coins"), 250) << c.what;
    }
}

TEST_F(PrefsStoreAccessTest, AFileInUseReportsItselfSoTheGameCanRefuseToStart) {
    auto first = PrefsStore::Open(File());
    EXPECT_EQ(first->access(), Access::Writable);
    // Open hands back a store even when the file is taken; the caller has to ask access() to find
    // out.
    auto second = PrefsStore::Open(File());
    EXPECT_EQ(second->access(), Access::InUse);
    EXPECT_NE(second->saveProblem().find("in use"), std::string::npos);
    first.reset();  // the lock goes with the store, as it goes with a process that dies
    // The second store is still alive here, so a store that was turned away must not hold the lock
    // itself.
    EXPECT_EQ(PrefsStore::Open(File())->access(), Access::Writable);
}

TEST_F(PrefsStoreAccessTest, TheStoreItsJournalAndItsLockMustBePlainFiles) {
    const std::filesystem::path outside = dir_ / "elsewhere";
    std::filesystem::create_directories(outside);
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
        const std::filesystem::path own = File().string() + suffix;
        const std::filesystem::path target = outside / "target";
        // The target doesn't exist yet, so the link dangles. Opening it with creation allowed
        // would make the target appear, which is what the exists check looks for.
        std::filesystem::create_symlink(target, own);
        engine::log::Capture capture;
        auto store = PrefsStore::Open(File());
        EXPECT_EQ(store->access(), Access::Refused) << suffix;
        EXPECT_TRUE(capture.Contains(own.string() + " is a symbolic link")) << suffix;
        store->SetInt("Coins", 5);
        // The result is ignored on purpose: what counts is that neither the open nor the save goes
        // through the link.
        store->Save();
        EXPECT_FALSE(std::filesystem::exists(target)) << suffix << ": written through the link";
        std::string problem;
        EXPECT_EQ(PrefsStore::Inspect(File(), problem), nullptr) << suffix;
        EXPECT_NE(problem.find("symbolic link"), std::string::npos) << suffix;
        // Leaves a single offending link per pass, and frees the store's own name for the folder
        // created after the loop.
        std::filesystem::remove(own);
    }
    std::filesystem::create_directories(File());  // a folder where the store should be
    EXPECT_EQ(PrefsStore::Open(File())->access(), Access::Refused);
}

TEST_F(PrefsStoreAccessTest, AStoreFileSharingItsContentsThroughAHardLinkIsRefused) {
    // The other name is another folder's store: writing through the link would change its progress.
    const std::filesystem::path outside = dir_ / "elsewhere";
    std::filesystem::create_directories(outside);
    const std::filesystem::path target = outside / "prefs.db";
    {
        // The store is closed at the end of this block, so the bytes read next are its settled
        // contents.
        auto other = PrefsStore::Open(target);
        other->SetInt("Coins", 1);
        ASSERT_TRUE(other->Save());
    }
    const std::string before = ReadAll(target);
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
        const std::filesystem::path own = File().string() + suffix;
        // The link gives the same file a second name, so its link count becomes 2 whichever name
        // is being tried.
        std::filesystem::create_hard_link(target, own);
        engine::log::Capture capture;
        auto store = PrefsStore::Open(File());
        EXPECT_EQ(store->access(), Access::Refused) << suffix;
        EXPECT_TRUE(capture.Contains(own.string() + " has 2 hard links")) << suffix;
        store->SetInt("Coins", 5);
        store->Save();
        // Closed before the comparison, so that anything written on closing would be caught as
        // well.
        store.reset();
        EXPECT_TRUE(ReadAll(target) == before) << suffix << ": written through the link";
        std::string problem;
        EXPECT_EQ(PrefsStore::Inspect(File(), problem), nullptr) << suffix;
        EXPECT_NE(problem.find("hard links"), std::string::npos) << suffix << ": " << problem;
        // Brings the count back to 1. A link left behind would make it 3 on the next pass, and the
        // expected "has 2 hard links" would not be found.
        std::filesystem::remove(own);
    }
    EXPECT_EQ(PrefsStore::Open(File())->access(), Access::Writable);  // its own file again
}

}  // namespace
