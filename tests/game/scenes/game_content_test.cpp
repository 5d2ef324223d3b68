// Loading the content at start-up: each level file is read once, a file of another list is refused,
// and a long list of faults stays a few lines in the log.

#include "game/scenes/game_content.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/log.h"
#include "game/content_paths.h"
#include "game/tools/game_systems.h"

using namespace game;

namespace {

// A copy of the shipped content of its own per test, edited by the test and removed at its end.
class GameContentTest : public ::testing::Test {
  protected:
    GameContentTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("game_content_test_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::copy(DefaultContentDir(), dir, std::filesystem::copy_options::recursive);
    }
    ~GameContentTest() override { std::filesystem::remove_all(dir); }

    void Edit(const std::filesystem::path& file,
              const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json json = nlohmann::json::parse(std::ifstream(dir / file));
        edit(json);
        std::ofstream(dir / file) << json.dump(1);
    }

    std::filesystem::path dir;
};

// Counts the opens of each file in a folder while it lives. inotify reports them by name; it merges
// an event into an identical one still unread, so closes are watched too, to keep opens apart.
class OpenCounter {
  public:
    explicit OpenCounter(const std::filesystem::path& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE);
    }
    ~OpenCounter() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool ok() const { return fd_ >= 0; }

    // Opens by file name since the last call.
    std::map<std::string, int> Take() {
        std::map<std::string, int> opens;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t size;
        while ((size = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && (event->mask & IN_OPEN) && !(event->mask & IN_ISDIR))
                    ++opens[event->name];
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

  private:
    int fd_;
};

TEST_F(GameContentTest, EachLevelFileIsReadOnce) {
    OpenCounter counter(dir / "levels");
    ASSERT_TRUE(counter.ok());
    const GameContent content = LoadGameContent(dir);
    const std::map<std::string, int> once = {{"easy.json", 1},   {"medium.json", 1},
                                             {"hard.json", 1},   {"multi.json", 1},
                                             {"tricky.json", 1}, {"level_times.json", 1}};
    EXPECT_EQ(counter.Take(), once);
    EXPECT_TRUE(content.problems.empty()) << ::testing::PrintToString(content.problems);
    EXPECT_TRUE(content.Slot(LevelListKind::Multi, 9).plan);
}

TEST_F(GameContentTest, AListFileNamingAnotherListIsRefused) {
    Edit("levels/easy.json", [](nlohmann::json& json) { json["list"] = "tricky"; });
    const GameContent content = LoadGameContent(dir);
    const std::string why =
        (dir / "levels" / "easy.json").string() + R"(: list: expected "easy", found "tricky")";
    ASSERT_EQ(content.problems.size(), 1u) << ::testing::PrintToString(content.problems);
    EXPECT_EQ(content.problems.front(), why);
    for (int i = 0; i < content.Count(LevelListKind::Easy); ++i) {
        EXPECT_FALSE(content.Slot(LevelListKind::Easy, i).plan)
            << "easy " << i << " played by tricky rules";
        EXPECT_EQ(content.Slot(LevelListKind::Easy, i).error, why);
    }
    EXPECT_TRUE(content.Slot(LevelListKind::Tricky, 0).plan);
}

TEST_F(GameContentTest, ALongListOfProblemsIsCutInTheLogWithACount) {
    Edit("levels/medium.json", [](nlohmann::json& json) {
        for (auto& level : json["levels"]) level["time_s"] = "soon";
    });
    engine::log::Capture capture;
    const GameContent content = LoadGameContent(dir);
    EXPECT_EQ(content.problems.size(), 10u) << "every fault is kept";
    ASSERT_EQ(capture.Count("[levels]"), 6) << ::testing::PrintToString(capture.Lines());
    EXPECT_EQ(capture.Count("levels[4].time_s: expected number"), 1);
    EXPECT_EQ(capture.Count("levels[5].time_s"), 0);
    EXPECT_EQ(capture.Lines().back(), "[levels] error: and 5 more problems");
}

// One loaded content serves many engines (every test of a binary, each run of a level in a tool),
// but the clips it hands out belong to one engine's audio system: they go with that engine, and the
// next engine gets clips of its own, however its audio system happens to be allocated.
TEST(GameContentSounds, EachEngineGetsClipsOfItsOwnAndTheyGoWithIt) {
    const GameContent content = LoadGameContent(DefaultContentDir());
    engine::audio::AudioSystemDef silent;
    silent.open = [](const engine::audio::AudioDeviceDef&) {
        return engine::audio::AudioOpenResult{std::nullopt, "no device in this test"};
    };
    auto engineWithAudio = [&] {
        auto engine = MakeHeadlessGame(content, {});
        engine->AddSystem(std::make_unique<engine::audio::AudioEngineSystem>(silent));
        return engine;
    };
    std::weak_ptr<engine::audio::AudioClip> firstMusic;
    {
        auto first = engineWithAudio();
        const GameSounds& sounds = content.Sounds(*first);
        ASSERT_NE(sounds.music, nullptr);
        EXPECT_EQ(content.Sounds(*first).music, sounds.music) << "made once per engine";
        firstMusic = sounds.music;
    }
    EXPECT_TRUE(firstMusic.expired()) << "the content kept a gone engine's clips";
    auto second = engineWithAudio();
    EXPECT_NE(content.Sounds(*second).music, nullptr);
}

}  // namespace
