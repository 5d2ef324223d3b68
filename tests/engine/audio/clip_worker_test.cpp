/*
 * Drives the background clip worker from the owner's side: recipes go in through Request, and
 * TakeFinished hands back the samples, whether they came from the cache, and any problem text. The
 * recipes bump an atomic counter on the worker's thread, which is how a test tells a real
 * synthesis from a cache hit. Results are collected either after WaitUntilIdle or by polling while
 * the worker runs. Each test has its own folder, and the state meant to survive from one worker to
 * the next lies there.
 */
#include "engine/audio/clip_worker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

// A recipe that counts how often it really synthesises.
ClipRecipe Counted(std::atomic<int>& made, uint64_t digest, int16_t value = 5) {
    ClipRecipe r;
    r.name = "tone";
    // Agrees with the samples made below: 80 frames at 8000 Hz last 0.01 s.
    r.length_s = 0.01;
    r.digest = digest;
    // The counter is held by reference and must outlive the worker that runs the recipe; the
    // sample value is copied.
    r.synthesize = [&made, value](std::stop_token) {
        ++made;
        PcmData pcm;
        pcm.sample_rate_hz = 8000;
        pcm.samples.assign(80, value);
        return pcm;
    };
    return r;
}

class ClipWorkerTest : public testing::Test {
  protected:
    // Process id and test name keep parallel runs apart. The folder is also cleared at the start,
    // since a crashed run skips the destructor and its process id may come round again.
    ClipWorkerTest()
        : dir(fs::temp_directory_path() /
              ("clip_worker_test_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
    }
    ~ClipWorkerTest() override { fs::remove_all(dir); }

    // One run of a game: a fresh worker on the same folder makes the clip once.
    ClipWorker::Finished MakeOnce(const PcmCache& cache, ClipRecipe recipe) {
        // A new worker per call has nothing in memory from the previous one, so a repeated clip
        // can come only from the folder.
        ClipWorker worker(cache);
        worker.Request({1, 1}, std::move(recipe));
        // Taking results before the worker is idle could find none yet.
        worker.WaitUntilIdle();
        std::vector<ClipWorker::Finished> done = worker.TakeFinished();
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the next line avoids calling front() on an empty list.
        EXPECT_EQ(done.size(), 1u);
        return done.empty() ? ClipWorker::Finished{} : std::move(done.front());
    }

    fs::path dir;
    std::atomic<int> made{0};
};

TEST_F(ClipWorkerTest, SynthesisedOnceThenReadFromTheCacheUntilTheDigestChanges) {
    const PcmCache cache(dir);
    ClipWorker::Finished first = MakeOnce(cache, Counted(made, 1));
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(first.pcm.samples.size(), 80u);
    EXPECT_TRUE(fs::exists(cache.FileFor("tone")));

    ClipWorker::Finished second = MakeOnce(cache, Counted(made, 1));
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.pcm.samples, first.pcm.samples);
    EXPECT_EQ(made, 1);

    // New parameters: the stored clip is stale, made again and stored in its place.
    ClipWorker::Finished changed = MakeOnce(cache, Counted(made, 2, 9));
    // The sample value 9 instead of 5 shows that the new recipe's samples came back, not the
    // stored ones under a new digest.
    EXPECT_FALSE(changed.fromCache);
    EXPECT_EQ(changed.pcm.samples.front(), 9);
    EXPECT_EQ(made, 2);
    // Another run with digest 2 must hit the cache, which proves the remade clip replaced the old
    // one on disk.
    EXPECT_TRUE(MakeOnce(cache, Counted(made, 2, 9)).fromCache);
    EXPECT_EQ(made, 2);
}

TEST_F(ClipWorkerTest, CorruptCacheIsRemadeAndRewritten) {
    const PcmCache cache(dir);
    MakeOnce(cache, Counted(made, 1));
    // The stream is a temporary that closes at the end of the statement, so the garbage is on disk
    // before the next worker looks.
    std::ofstream(cache.FileFor("tone"), std::ios::binary | std::ios::trunc) << "garbage";
    ClipWorker::Finished again = MakeOnce(cache, Counted(made, 1));
    EXPECT_FALSE(again.fromCache);
    EXPECT_EQ(again.pcm.samples.size(), 80u);
    // A damaged cache file is not reported as a problem, because the clip could be remade and
    // stored.
    EXPECT_TRUE(again.problem.empty()) << again.problem;
    EXPECT_TRUE(cache.Load("tone", 1)) << "rewritten whole";
    EXPECT_EQ(made, 2);
}

TEST_F(ClipWorkerTest, UnwritableFolderStillGivesTheClipAndSaysWhy) {
    fs::create_directories(dir);
    // A plain file where the folder should be blocks writing even for a privileged user, whom
    // permission bits would not stop.
    std::ofstream(dir / "not_a_folder") << "x";
    ClipWorker::Finished done = MakeOnce(PcmCache(dir / "not_a_folder"), Counted(made, 1));
    EXPECT_EQ(done.pcm.samples.size(), 80u);
    EXPECT_NE(done.problem.find("not_a_folder"), std::string::npos) << done.problem;
}

TEST_F(ClipWorkerTest, ServesInOrderAndStopsALongSynthesisOnDestruction) {
    // Declared outside the block so that it outlives the worker, whose running recipe writes to
    // it.
    std::atomic<bool> started{false};
    {
        ClipWorker worker;  // no cache folder: synthesised every time, nothing stored
        for (uint32_t i = 1; i <= 3; ++i) worker.Request({i, 1}, Counted(made, i));
        worker.WaitUntilIdle();
        const auto done = worker.TakeFinished();
        // Fatal, since the loop below indexes three results.
        ASSERT_EQ(done.size(), 3u);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(done[i].clip.index, i + 1);
        EXPECT_TRUE(worker.TakeFinished().empty()) << "taken once";

        ClipRecipe endless;
        endless.name = "endless";
        endless.synthesize = [&started](std::stop_token stop) {
            started = true;
            while (!stop.stop_requested()) std::this_thread::yield();
            return PcmData{};
        };
        // The wait that follows makes sure the worker is destroyed in the middle of the synthesis
        // and not while the request is still queued.
        worker.Request({9, 1}, std::move(endless));
        while (!started) std::this_thread::yield();
    }  // would never return if the stop request weren't passed on
    EXPECT_EQ(made, 3);
}

// The owner polls while the worker finishes (as the frame does): every result arrives once,
// whole and in order. Run under -fsanitize=thread this is the worker's race check.
TEST_F(ClipWorkerTest, ResultsTakenWhileTheWorkerRunsArriveOnceAndInOrder) {
    ClipWorker worker(PcmCache{dir});
    constexpr uint32_t kClips = 40;
    for (uint32_t i = 1; i <= kClips; ++i) {
        ClipRecipe r = Counted(made, i, int16_t(i));
        // A name of its own gives each clip its own cache file; the shared name "tone" would have
        // all forty overwrite one.
        r.name = "tone_" + std::to_string(i);
        worker.Request({i, 1}, std::move(r));
    }
    std::vector<ClipWorker::Finished> all;
    // Polls on purpose without waiting for idle, so that taking and finishing overlap. A lost
    // result shows up as a test that never ends.
    while (all.size() < kClips) {
        for (ClipWorker::Finished& done : worker.TakeFinished()) all.push_back(std::move(done));
        std::this_thread::yield();
    }
    for (uint32_t i = 0; i < kClips; ++i) {
        EXPECT_EQ(all[i].clip.index, i + 1);
        ASSERT_EQ(all[i].pcm.samples.size(), 80u);
        // The last sample carries the clip's number, so a result that is mixed up or not filled to
        // its end is caught.
        EXPECT_EQ(all[i].pcm.samples.back(), int16_t(i + 1));
    }
    // Once the worker is idle nothing more can arrive, so an empty list here rules out duplicates.
    worker.WaitUntilIdle();
    EXPECT_TRUE(worker.TakeFinished().empty());
}

}  // namespace
}  // namespace engine::audio
