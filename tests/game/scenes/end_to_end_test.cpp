// Every level of every list, played headless by the autopilot through the real scenes, physics and
// triggers: it must be completed before its countdown ends, and the next level of its list must then
// be open in the stored document. Each list prints its smallest time margin.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iostream>

#include "engine/json/record_json.h"
#include "engine/log/log.h"
#include "game/content_paths.h"
#include "game/progress/game_data_handler.h"
#include "game/tools/game_systems.h"
#include "game/tools/level_runner.h"

using namespace game;

namespace {

const GameContent& Content() {
    static const GameContent content = LoadGameContent(DefaultContentDir());
    return content;
}

bool NextLevelOpen(const GameData& stored, LevelListKind list, int index) {
    const size_t i = static_cast<size_t>(index + 1);
    switch (list) {
        case LevelListKind::Easy: return !stored.data.levelModel.at(i).locked;
        case LevelListKind::Medium: return !stored.data.mediumLevelModel.at(i).locked;
        case LevelListKind::Hard: return !stored.data.hardLevelModel.at(i).locked;
        case LevelListKind::Multi: return !stored.data.multiLevelModel.at(i).locked;
        case LevelListKind::Tricky: return !stored.data.trickyLevelModel.at(i).locked;
    }
    return false;
}

class EveryLevel : public ::testing::TestWithParam<LevelListKind> {};

TEST_P(EveryLevel, AutopilotCompletesEachBeforeItsCountdownEnds) {
    const LevelListKind list = GetParam();
    const GameContent& content = Content();
    ASSERT_GT(content.Count(list), 0);
    engine::log::SetQuiet(true);
    int smallest = INT_MAX, smallestAt = -1;
    for (int index = 0; index < content.Count(list); ++index) {
        SCOPED_TRACE(std::string(ToString(list)) + ":" + std::to_string(index));
        ASSERT_TRUE(content.Slot(list, index).plan) << content.Slot(list, index).error;
        auto engine = MakeHeadlessGame(content, {});
        engine->LoadSceneNow("Start");
        PrepareLevelStart(*engine, {list, index});
        engine->LoadScene(SceneFor(list));
        LevelRunner runner(*engine, {list, index}, {});
        for (int frame = 0; frame < 20000 && !runner.done(); ++frame) {
            engine->Frame(engine->time().fixedDeltaTime());
            runner.AfterFrame();
        }
        ASSERT_TRUE(runner.done());
        ASSERT_EQ(runner.results().size(), 1u);
        const LevelResult& r = runner.results().front();
        EXPECT_TRUE(r.completed) << "not completed after " << r.gameSeconds << " s";
        if (!r.completed) continue;
        if (r.secondsLeft < smallest) {
            smallest = r.secondsLeft;
            smallestAt = index;
        }
        if (index + 1 < content.Count(list)) {
            const auto stored = engine::json::FromJson<GameData>(engine->prefs().GetString(kGameStateKey));
            EXPECT_TRUE(NextLevelOpen(stored, list, index)) << "the next level is still locked in the stored document";
        }
    }
    engine::log::SetQuiet(false);
    std::cout << "smallest time margin in " << ToString(list) << ": " << smallest << " s (level " << smallestAt
              << ")\n";
}

INSTANTIATE_TEST_SUITE_P(Lists, EveryLevel,
                         ::testing::Values(LevelListKind::Easy, LevelListKind::Medium, LevelListKind::Hard,
                                           LevelListKind::Multi, LevelListKind::Tricky),
                         [](const ::testing::TestParamInfo<LevelListKind>& p) { return std::string(ToString(p.param)); });

}  // namespace
