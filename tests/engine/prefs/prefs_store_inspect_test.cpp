// An inspection reads a store and changes nothing in its folder, even beside a running writer.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "engine/prefs/file_lock.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/numbered_key.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace {

using engine::PrefsStore;

// Every file under `dir` with its bytes and mode.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> contents;
    if (!std::filesystem::exists(dir)) return contents;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        contents[item.path().string()] =
            std::string(std::istreambuf_iterator<char>(in), {}) + "|" +
            std::to_string(static_cast<int>(item.status().permissions()));
    }
    return contents;
}

// A running game in the middle of a save: it holds the store's lock and the database's own
// exclusive lock, with "Coins" going from its saved value to 8 in a transaction not yet committed.
class SaveInProgress {
  public:
    explicit SaveInProgress(const std::filesystem::path& file)
        : lock_(engine::FileLock::TryLock(file.string() + ".lock",
                                          engine::FileLock::Mode::Exclusive,
                                          engine::FileLock::Create::IfMissing)) {
        EXPECT_TRUE(lock_.held()) << lock_.problem();
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        Exec(
            "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE;"
            "UPDATE prefs SET value=8 WHERE key='Coins'");
    }
    ~SaveInProgress() { sqlite3_close(db_); }  // an uncommitted save rolls back
    SaveInProgress(const SaveInProgress&) = delete;
    SaveInProgress& operator=(const SaveInProgress&) = delete;

    // Commits and lets go of the database; the game still runs (its lock stays held).
    void Commit() {
        Exec("COMMIT");
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    void Exec(const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
    }

    engine::FileLock lock_;
    sqlite3* db_ = nullptr;
};

using PrefsStoreInspectTest = PrefsTestDir;

TEST_F(PrefsStoreInspectTest, AnInspectionChangesNothingAndSaysWhyWhenNothingIsReadable) {
    const std::filesystem::path kept = dir_ / "kept";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::filesystem::path file;
        const char* problem;  // nullptr: readable, "Coins" is 7
    };
    const Case cases[] = {
        {"garbage", [&] { std::ofstream(File(), std::ios::binary) << std::string(600, 'g'); },
         File(), "is damaged"},
        {"truncated",
         [&] {
             {
                 auto store = PrefsStore::Open(File());
                 for (int n = 0; n < 100; ++n)
                     store->SetString(NumberedKey("k", n), std::string(1000, 'x'));
                 store->Save();
             }
             std::filesystem::resize_file(File(), std::filesystem::file_size(File()) / 2);
         },
         File(), "is damaged"},
        {"missing folder", [] {}, dir_ / "none" / "prefs.db", "no store"},
        {"missing file", [] {}, File(), "no store"},
        {"a killed writer's WAL",
         [&] {
             // The files of a writer that never closed: copied while it has them open.
             auto store = PrefsStore::Open(File());
             store->SetInt("Coins", 7);
             store->Save();
             std::filesystem::create_directories(kept);
             for (const char* suffix : {"", "-wal"})
                 std::filesystem::copy_file(File().string() + suffix,
                                            kept / ("prefs.db" + std::string(suffix)));
         },
         kept / "prefs.db", nullptr},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        c.make();
        const auto before = Contents(dir_);
        std::string problem;
        const auto store = PrefsStore::Inspect(c.file, problem);
        EXPECT_EQ(Contents(dir_), before) << c.what;
        if (c.problem) {
            EXPECT_EQ(store, nullptr) << c.what;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        } else {
            ASSERT_NE(store, nullptr) << c.what << ": " << problem;
            EXPECT_EQ(store->GetInt("Coins"), 7) << c.what;
            EXPECT_EQ(store->access(), PrefsStore::Access::ReadOnly) << c.what;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none"));
}

TEST_F(PrefsStoreInspectTest, AnInspectionBesideARunningWriterReadsItsLastSave) {
    auto running = PrefsStore::Open(File());
    running->SetInt("Coins", 7);
    ASSERT_TRUE(running->Save());
    running->SetInt("Coins", 8);  // not saved yet
    std::string problem;
    const auto store = PrefsStore::Inspect(File(), problem);
    ASSERT_NE(store, nullptr) << problem;
    EXPECT_EQ(store->GetInt("Coins"), 7);
    EXPECT_TRUE(running->Save());  // the writer goes on as before
    EXPECT_EQ(PrefsStore::Inspect(File(), problem)->GetInt("Coins"), 8);
}

TEST_F(PrefsStoreInspectTest, AnInspectionWaitsForASaveInProgressAndReadsTheLastCommitIfItLasts) {
    {
        auto stored = PrefsStore::Open(File());
        stored->SetInt("Coins", 7);
        ASSERT_TRUE(stored->Save());
    }
    std::string problem;
    {
        // Committed well within a long wait: the inspection reads the new value. Without the wait
        // it would find the database locked and read the commit before (7).
        SaveInProgress save(File());
        std::thread commitSoon([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            save.Commit();
        });
        const auto store = PrefsStore::Inspect(File(), problem, 20000);
        commitSoon.join();
        ASSERT_NE(store, nullptr) << problem;
        EXPECT_EQ(store->GetInt("Coins"), 8);
    }
    {
        auto stored = PrefsStore::Open(File());
        stored->SetInt("Coins", 7);
        ASSERT_TRUE(stored->Save());
    }
    {
        // Still going when a short wait ends: the last commit is read and the save goes on.
        SaveInProgress save(File());
        const auto store = PrefsStore::Inspect(File(), problem, 20);
        ASSERT_NE(store, nullptr) << problem;
        EXPECT_EQ(store->GetInt("Coins"), 7);
        save.Commit();
    }
    EXPECT_EQ(PrefsStore::Open(File())->GetInt("Coins"), 8);
}

}  // namespace
