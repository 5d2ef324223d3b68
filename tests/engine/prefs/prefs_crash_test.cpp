// A writer killed at an arbitrary moment must leave one of its committed states on disk.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/numbered_key.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace {

using engine::PrefsStore;

constexpr int kKeys = 20;

std::string Document(std::int32_t round) { return std::string(2000 + round % 97, static_cast<char>('a' + round % 26)); }

// Saves round 1, 2, 3... forever; every key and the document carry the round number.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int report_fd, int reports) {
    auto store = PrefsStore::Open(file);
    for (std::int32_t round = 1;; ++round) {
        for (int k = 0; k < kKeys; ++k) store->SetInt(NumberedKey("k", k), round);
        store->SetString("doc", Document(round));
        store->Save();
        if (round <= reports && write(report_fd, "s", 1) != 1) _exit(2);
    }
}

using PrefsCrashTest = PrefsTestDir;

TEST_F(PrefsCrashTest, AKilledWriterLeavesACommittedState) {
    // The kill lands a little later into the next save each round.
    for (int trial = 0; trial < 4; ++trial) {
        const int reports = 5 + trial;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(File(), fds[1], reports);
        }
        close(fds[1]);
        char byte;
        for (int n = 0; n < reports; ++n) ASSERT_EQ(read(fds[0], &byte, 1), 1);
        usleep(static_cast<useconds_t>(trial * 150));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = PrefsStore::Open(File());
        const std::int32_t round = store->GetInt("k0");
        EXPECT_GE(round, reports);
        for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store->GetInt(NumberedKey("k", k)), round) << "key " << k;
        EXPECT_EQ(store->GetString("doc"), Document(round));
        EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
    }
}

}  // namespace
