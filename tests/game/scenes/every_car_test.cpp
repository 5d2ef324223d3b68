// Every level of every list, played headless by the autopilot in each of the four car models (the
// level's own model replaced): a hatch's tight lock and a sport's wide one must both get round
// every route and into every bay before the countdown ends.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>

#include "engine/log/log.h"
#include "game/content_paths.h"
#include "game/tools/game_systems.h"
#include "game/tools/level_runner.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/car_model.h"

using namespace game;

namespace {

// The shipped content with every level's car set to `model`, loaded once per model.
const GameContent& ContentWithCar(int model) {
    static std::array<std::unique_ptr<GameContent>, pkg::vehicle::kCarModelCount> loaded;
    auto& slot = loaded[static_cast<std::size_t>(model)];
    if (!slot) {
        slot = std::make_unique<GameContent>(LoadGameContent(DefaultContentDir()));
        for (auto& list : slot->levels)
            for (LevelSlot& level : list)
                if (level.plan) level.plan->car.model = model;
    }
    return *slot;
}

class EveryCar : public ::testing::TestWithParam<std::tuple<LevelListKind, int>> {};

TEST_P(EveryCar, AutopilotCompletesEveryLevelOfTheList) {
    const auto [list, model] = GetParam();
    const GameContent& content = ContentWithCar(model);
    ASSERT_GT(content.Count(list), 0);
    engine::log::SetQuiet(true);
    for (int index = 0; index < content.Count(list); ++index) {
        SCOPED_TRACE(std::string(ToString(list)) + ":" + std::to_string(index) + " in the " +
                     pkg::vehicle::CarModel(model).name);
        ASSERT_TRUE(content.Slot(list, index).plan) << content.Slot(list, index).error;
        auto engine = MakeHeadlessGame(content, {});
        OpenProgressStore(*engine, content.tables);
        PrepareLevelStart(*engine, {list, index});
        engine->LoadScene(SceneFor(list));
        LevelRunner runner(*engine, {list, index}, {});
        std::string drove;  // the model of the car the level started with
        for (int frame = 0; frame < 20000 && !runner.done(); ++frame) {
            engine->Frame(engine->time().fixedDeltaTime());
            runner.AfterFrame();
            if (const auto* car = engine->FindObjectOfType<pkg::vehicle::CarController>();
                car && drove.empty())
                drove = car->params.name;
        }
        EXPECT_EQ(drove, pkg::vehicle::CarModel(model).name);
        ASSERT_TRUE(runner.done());
        ASSERT_EQ(runner.results().size(), 1u);
        const LevelResult& r = runner.results().front();
        EXPECT_TRUE(r.completed) << "not completed after " << r.gameSeconds << " s";
    }
    engine::log::SetQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(
    ListsAndCars, EveryCar,
    ::testing::Combine(::testing::Values(LevelListKind::Easy, LevelListKind::Medium,
                                         LevelListKind::Hard, LevelListKind::Multi,
                                         LevelListKind::Tricky),
                       ::testing::Range(0, pkg::vehicle::kCarModelCount)),
    [](const ::testing::TestParamInfo<std::tuple<LevelListKind, int>>& p) {
        return std::string(ToString(std::get<0>(p.param))) + "_" +
               pkg::vehicle::CarModel(std::get<1>(p.param)).name;
    });

}  // namespace
