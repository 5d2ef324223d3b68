// Where the game finds its content: installed beside its executable, in a build tree through the
// marker configuring writes, else ./content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/content_paths.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ContentLookup : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("parking_content_lookup_" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path MakeContent(const fs::path& dir) {
        fs::create_directories(dir / "levels");
        return dir;
    }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    fs::path root_;
};

TEST_F(ContentLookup, InstalledContentSitsInShareBesideBin) {
    const fs::path content = MakeContent(root_ / "usr" / "share" / "parking");
    EXPECT_EQ(ContentDirFor(root_ / "usr" / "bin" / "parking"), content);
}

TEST_F(ContentLookup, ABuildTreeNamesItsCheckoutsContentRelativeToTheMarker) {
    const fs::path content = MakeContent(root_ / "checkout" / "content");
    Write(root_ / "checkout" / "build" / kContentMarkerFile, "../content\n");
    EXPECT_EQ(ContentDirFor(root_ / "checkout" / "build" / "app" / "parking"), content) << "found from a subfolder";
    EXPECT_EQ(ContentDirFor(root_ / "checkout" / "build" / "parking"), content);

    // The tree moved with its checkout: still found, nothing absolute was kept.
    fs::rename(root_ / "checkout", root_ / "moved");
    EXPECT_EQ(ContentDirFor(root_ / "moved" / "build" / "tests" / "app_tests"), root_ / "moved" / "content");
}

TEST_F(ContentLookup, WithoutEitherItIsTheWorkingFoldersContent) {
    Write(root_ / "build" / kContentMarkerFile, "../gone\n");
    fs::create_directories(root_ / "share" / "parking");  // no levels in it: not content
    EXPECT_EQ(ContentDirFor(root_ / "build" / "bin" / "parking"), fs::path("content"));
    EXPECT_EQ(ContentDirFor(root_ / "bin" / "parking"), fs::path("content"));
    EXPECT_EQ(ContentDirFor({}), fs::path("content"));
}

}  // namespace
}  // namespace game
