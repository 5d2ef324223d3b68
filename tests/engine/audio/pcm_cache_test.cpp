/*
 * Checks the on-disk clip cache: what is stored under a name and digest reads back whole, and
 * anything damaged, stale or reached through a link is refused. The fixture owns a private folder
 * and a cache on it, and Bytes and Write go past the cache to the raw file so that tests can spoil
 * it. The tests then look at the file system itself, at temporaries, links and link counts,
 * besides what Load and Store return. The folder does not exist when a test begins, so the first
 * Store has to create it.
 */
#include "engine/audio/pcm_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

// Neighbouring samples differ by 37, so a shifted or swapped sample shows up. The longest ramp
// used here, 1000 samples, runs from -9000 to 27963 and stays within int16_t.
PcmData Ramp(size_t frames, int channels = 1) {
    PcmData pcm;
    pcm.sample_rate_hz = 22050;
    pcm.channels = channels;
    for (size_t i = 0; i < frames * size_t(channels); ++i)
        pcm.samples.push_back(int16_t(i * 37 - 9000));
    return pcm;
}

class PcmCacheTest : public testing::Test {
  protected:
    PcmCacheTest()
        : dir(fs::temp_directory_path() /
              ("pcm_cache_test_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name())),
          cache(dir) {
        // Runs after the cache is constructed, so the cache object must not rely on its folder
        // existing from then on.
        fs::remove_all(dir);
    }
    ~PcmCacheTest() override { fs::remove_all(dir); }

    // Reads the file raw, bypassing the cache's checks. A missing file gives an empty string.
    std::string Bytes() const {
        std::ifstream in(cache.FileFor("clip"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole content. The folder must already exist: the stream does not create it and
    // its failure is not reported here.
    void Write(const std::string& bytes) const {
        std::ofstream(cache.FileFor("clip"), std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path dir;
    PcmCache cache;
};

TEST_F(PcmCacheTest, StoredClipReadsBackWhole) {
    // The stereo round stores over the mono clip under the same name and digest, so it also shows
    // that an existing file is replaced.
    for (int channels : {1, 2}) {
        const PcmData pcm = Ramp(500, channels);
        std::string why;
        ASSERT_TRUE(cache.Store("clip", 42, pcm, &why)) << why;
        const auto loaded = cache.Load("clip", 42);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->samples, pcm.samples);
        EXPECT_EQ(loaded->sample_rate_hz, pcm.sample_rate_hz);
        EXPECT_EQ(loaded->channels, channels);
    }
    // The += joins the suffix straight onto the file name, where / would have added a path
    // component.
    EXPECT_FALSE(fs::exists(fs::path(cache.FileFor("clip")) += ".tmp"))
        << "the temporary was renamed";
    EXPECT_FALSE(cache.Load("other", 42)) << "no file";
    EXPECT_FALSE(PcmCache().Load("clip", 42)) << "no folder";
}

// Whatever happened to the file, a damaged one reads as nothing, never as wrong samples.
TEST_F(PcmCacheTest, DamagedOrStaleFilesReadAsNothing) {
    ASSERT_TRUE(cache.Store("clip", 42, Ramp(500), nullptr));
    const std::string good = Bytes();
    struct Case {
        const char* what;
        // Takes the bytes by value, so each case spoils its own copy of the good file.
        std::function<std::string(std::string)> damage;
        uint64_t digest;
    };
    // The clip was stored under 42, so the first case leaves the bytes intact and asks for 43. The
    // replace calls swap a single byte and keep the length, so the file's size cannot give those
    // cases away. The samples take 1000 bytes, which puts the middle byte well past the 40 kept by
    // "header only", and flipping one bit with ^ 0x10 is bound to change it.
    const Case cases[] = {
        {"another digest", [](std::string b) { return b; }, 43},
        {"empty", [](std::string) { return std::string(); }, 42},
        {"header only", [](std::string b) { return b.substr(0, 40); }, 42},
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 1); }, 42},
        {"a byte too many", [](std::string b) { return b + 'x'; }, 42},
        {"a sample changed",
         [](std::string b) { return b.replace(b.size() / 2, 1, 1, char(b[b.size() / 2] ^ 0x10)); },
         42},
        {"wrong magic", [](std::string b) { return b.replace(0, 1, 1, 'X'); }, 42},
        {"absurd frame count", [](std::string b) { return b.replace(39, 1, 1, char(0x7f)); }, 42},
        {"text", [](std::string) { return std::string("not a clip at all"); }, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.damage(good));
        EXPECT_FALSE(cache.Load("clip", c.digest));
    }
    // Shows that the refusals above came from the damage and not from the way Write puts a file in
    // place.
    Write(good);
    EXPECT_TRUE(cache.Load("clip", 42)) << "the unharmed file still reads";
}

TEST_F(PcmCacheTest, StoreThatCannotWriteSaysWhereAndWhy) {
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    // The parent of this folder is a plain file, so the folder cannot be created. The message has
    // to contain the path, which the search for "blocker" checks.
    const PcmCache blocked(dir / "blocker" / "sounds");
    std::string why;
    EXPECT_FALSE(blocked.Store("clip", 1, Ramp(10), &why));
    EXPECT_NE(why.find("blocker"), std::string::npos) << why;
    EXPECT_FALSE(cache.Store("../escape", 1, Ramp(10), &why)) << "names stay inside the folder";
}

TEST_F(PcmCacheTest, LinksAreNeitherReadNorWrittenThrough) {
    const fs::path elsewhere = dir / "elsewhere";
    const PcmCache outside(elsewhere);
    // A valid clip with digest 1 lies behind the links, so a refused Load below can be put down to
    // the link and not to a missing or stale file.
    ASSERT_TRUE(outside.Store("clip", 1, Ramp(10), nullptr));
    fs::create_symlink(elsewhere, dir / "linked");
    const PcmCache linked(dir / "linked");
    std::string why;
    EXPECT_FALSE(linked.Load("clip", 1));
    EXPECT_FALSE(linked.Store("clip", 1, Ramp(10), &why));
    EXPECT_NE(why.find("is a link"), std::string::npos) << why;

    // The second half turns it round: the folder is real and the clip's own file is the link.
    fs::create_directories(dir / "cache");
    const PcmCache cache_with_link(dir / "cache");
    fs::create_symlink(outside.FileFor("clip"), cache_with_link.FileFor("clip"));
    EXPECT_FALSE(cache_with_link.Load("clip", 1));
    EXPECT_FALSE(cache_with_link.Store("clip", 1, Ramp(10), &why));
    EXPECT_TRUE(outside.Load("clip", 1)) << "the file the link points at is left alone";
}

// The temporary beside a clip's file may already exist: left by a crash, or a link put there.
// The store makes its own file under that name and never writes into the old one.
TEST_F(PcmCacheTest, TemporaryInTheWayIsReplacedNotWrittenThrough) {
    const fs::path victim = dir / "victim";
    const fs::path temp = fs::path(cache.FileFor("clip")) += ".tmp";
    // Planting is deferred because the loop empties the folder and writes the victim first; a hard
    // link needs an existing file to point to.
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a stale temporary", [&] { std::ofstream(temp) << "left by a crash"; }},
        {"a symbolic link", [&] { fs::create_symlink(victim, temp); }},
        {"a hard link", [&] { fs::create_hard_link(victim, temp); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the clip stored in the previous round, so each case has to produce it anew.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(victim) << "someone else's file";
        c.plant();
        std::string why;
        ASSERT_TRUE(cache.Store("clip", 7, Ramp(100), &why)) << why;
        ASSERT_TRUE(cache.Load("clip", 7));
        EXPECT_EQ(cache.Load("clip", 7)->samples, Ramp(100).samples);
        std::ifstream in(victim);
        // Writing into either kind of link would have changed the victim, as both lead to its
        // content.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's file");
        EXPECT_EQ(fs::hard_link_count(victim), 1u);
        // Had the planted hard link been renamed into place, the clip's file would still be a
        // second name of the victim and both counts would read 2.
        EXPECT_EQ(fs::hard_link_count(cache.FileFor("clip")), 1u);
        // symlink_status looks at the link itself, so a leftover link would be noticed even if its
        // target were gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    }
}

}  // namespace
}  // namespace engine::audio
