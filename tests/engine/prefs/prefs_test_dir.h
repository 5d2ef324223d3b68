/*
 * Gives a test a path for its database and a way to list what ended up beside it. The process id,
 * suite and test name in the folder's name keep parallel runs apart. File() only names a path;
 * nothing exists there until a test creates it.
 */
#pragma once
// A fresh folder per test under the system temp folder, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

class PrefsTestDir : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("prefs_test_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // An earlier process with the same id may have stopped before its TearDown.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path File() const { return dir_ / "prefs.db"; }

    // Names in the folder that start with the prefix.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& item : std::filesystem::directory_iterator(dir_)) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test.
            if (item.path().filename().string().rfind(prefix, 0) == 0) found.push_back(item.path());
        }
        return found;
    }

    std::filesystem::path dir_;
};
