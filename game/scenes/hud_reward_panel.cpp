#include "game/scenes/hud_reward_panel.h"

#include <string>

#include "engine/core/handle.h"
#include "game/results/level_complete_reward.h"
#include "game/results/reward_manager.h"
#include "game/scenes/double_reward_button.h"
#include "game/scenes/hud_parts.h"
#include "game/tools/car_test.h"

namespace game::hud {

using engine::GameObject;
using engine::Handle;

namespace {

constexpr float kColumn = 112;

// A caption over an amount, in one of the four columns of the panel's top row.
engine::ui::Text& Amount(GameObject& panel, int column, const char* name, const char* caption,
                         glm::vec4 color) {
    const float x = (column - 1.5f) * (kColumn + 8);
    GameObject& box = Placed(panel, name, At(kTop, {x, 10}, {kColumn, 62}));
    AddLabel(box, "Caption", At(kTop, {0, 0}, {kColumn, 20}), caption, {13, kCaption, true});
    return AddLabel(box, "Amount", At(kTop, {0, 20}, {kColumn, 40}), "0", {30, color, true});
}

// The car each reward shows: easy levels 0-2 the three cars after the starter, multi-level levels
// 0-3 the same three again, then the first.
int RewardCarIndex(bool multi, int level) {
    return multi ? 1 + level % 3 : 1 + level;
}

// A card over the dialog's heading, just above the panel (so the double button stays free), naming
// the car won, with its price, and a button to close it.
GameObject& RewardCarCard(GameObject& parent, const std::string& name, int car,
                          const GameData* tables) {
    GameObject& card = Placed(parent, name, At(kTop, {0, -204}, {420, 200}));
    Panel(card, kCard, 20, true);
    AddLabel(card, "Caption", At(kTop, {0, 18}, {380, 24}), "NEW CAR FOR YOU", {16, kGold, true});
    AddLabel(card, "CarName", At(kTop, {0, 50}, {380, 50}), CarName(car), {40, kWhite, true});
    std::string worth;
    if (tables && car < static_cast<int>(tables->data.characterModelT20.size()))
        worth = "worth " + std::to_string(tables->data.characterModelT20[car].price) + " coins";
    AddLabel(card, "Price", At(kTop, {0, 104}, {380, 28}), worth, {18, kCaption});
    const Handle<GameObject> self = card;
    AddButton(card, "RewardCarClose", At(kBottom, {0, -16}, {200, 48}), "GREAT!", {kGo, 20},
              [self] { self->SetActive(false); });
    card.SetActive(false);
    return card;
}

}  // namespace

void BuildRewardPanel(GameObject& panel, const GameData* tables) {
    Fill(panel, {1, 1, 1, 0.07f}, 14);
    auto& reward = panel.AddComponent<LevelCompleteReward>();
    reward.timeRewardText = Amount(panel, 0, "TimeReward", "TIME", kWhite);
    reward.levelRewardText = Amount(panel, 1, "LevelReward", "LEVEL", kWhite);
    reward.gameplayRewardText = Amount(panel, 2, "GameplayReward", "DRIVING", kWhite);
    reward.totalRewardText = Amount(panel, 3, "TotalReward", "TOTAL", kGold);
    const Handle<LevelCompleteReward> handle = reward;
    engine::ui::Button& double_ =
        AddButton(panel, "DoubleReward", At(kBottom, {0, -8}, {300, 40}), "\u25B6 WATCH: DOUBLE IT",
                  {kAccent, 16}, [handle] { handle->RewardBasedVideo(); });
    double_.gameObject().AddComponent<DoubleRewardButton>().reward = handle;

    // The cars' manager wakes with the panel, when the level just completed is still the progress
    // store's current one; it hides its own object when no car is due.
    GameObject& cars = Stretched(panel, "RewardCars");
    auto& manager = cars.AddComponent<RewardManager>();
    for (int level = 0; level < 3; ++level)
        manager.RewardCars.emplace_back(&RewardCarCard(cars, "RewardCar" + std::to_string(level),
                                                       RewardCarIndex(false, level), tables));
    for (int level = 0; level < 4; ++level)
        manager.MultiRewardCars.emplace_back(&RewardCarCard(
            cars, "MultiRewardCar" + std::to_string(level), RewardCarIndex(true, level), tables));
}

}  // namespace game::hud
