// Small service files: what is written reads back, a link is neither read nor written through,
// and a write that can't happen says where and why.

#include "engine/prefs/small_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// SetUp removes the folder but doesn't create it, so a test that needs it beforehand makes it
// itself. The name holds only the process id, so tests in one process share the path and rely on
// the cleanup between them.
class SmallFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("small_file_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SmallFile, WrittenTextReadsBackAndReplacesTheOld) {
    std::string problem;
    // Neither the file nor its folder exists yet. The write that follows has to succeed all the
    // same.
    EXPECT_FALSE(engine::ReadSmallFile(dir_ / "answer.json"));
    ASSERT_TRUE(engine::ReplaceSmallFile(dir_ / "answer.json", "first", problem)) << problem;
    ASSERT_TRUE(engine::ReplaceSmallFile(dir_ / "answer.json", "second", problem)) << problem;
    EXPECT_EQ(engine::ReadSmallFile(dir_ / "answer.json"), "second");
    EXPECT_FALSE(fs::exists(dir_ / "answer.json.tmp"));
}

TEST_F(SmallFile, ALinkIsNeitherReadNorWrittenThrough) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "elsewhere") << "kept";
    // The link's target exists and can be read, so a failed read comes from the link and not from
    // a missing file.
    fs::create_symlink(dir_ / "elsewhere", dir_ / "answer.json");
    std::string problem;
    EXPECT_FALSE(engine::ReadSmallFile(dir_ / "answer.json"));
    EXPECT_FALSE(engine::ReplaceSmallFile(dir_ / "answer.json", "new", problem));
    EXPECT_NE(problem.find("symbolic link"), std::string::npos) << problem;
    EXPECT_EQ(engine::ReadSmallFile(dir_ / "elsewhere"), "kept");
}

TEST_F(SmallFile, AFailedWriteNamesTheFile) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "not_a_folder") << "x";
    std::string problem;
    // The parent is a regular file, so nothing can be created below it, whatever rights the test
    // runs with.
    EXPECT_FALSE(engine::ReplaceSmallFile(dir_ / "not_a_folder" / "answer.json", "x", problem));
    EXPECT_NE(problem.find("answer.json"), std::string::npos) << problem;
}

}  // namespace
