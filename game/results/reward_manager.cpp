#include "game/results/reward_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/parking_choice.h"
#include "game/progress/game_manager_t20.h"

namespace game {

namespace {

constexpr int kEasyRewardLevels = 3;  // "Reward0" to "Reward2"
// "MLTReward0" to "MLTReward3". Multi-level levels 4 to 9 grant no reward car: the reward design
// leaves them open, so their keys are never written.
constexpr int kMultiRewardLevels = 4;

// Marks the reward of `key` shown and shows its car; false when it was shown before.
bool ShowOnce(engine::Engine& engine, const std::string& key,
              std::vector<engine::Handle<engine::GameObject>>& cars, int index) {
    if (engine.prefs().GetInt(key, 0) == 1) return false;
    engine.prefs().SetInt(key, 1);
    if (index < static_cast<int>(cars.size()))
        if (engine::GameObject* car = cars[index].Get()) car->SetActive(true);
    return true;
}

}  // namespace

void RewardManager::ShowReward() {
    GameManagerT20* store = GameManagerT20::Instance(engine());
    if (store) {
        const int level = store->levelNo;
        if (IsGasStation(engine()) && ModeIs(engine(), kEasy) && level >= 0 &&
            level < kEasyRewardLevels &&
            ShowOnce(engine(), "Reward" + std::to_string(level), RewardCars, level))
            return;
        const int multi = store->multiLevelNo;
        if (IsMultiLevelParking(engine()) && multi >= 0 && multi < kMultiRewardLevels &&
            ShowOnce(engine(), "MLTReward" + std::to_string(multi), MultiRewardCars, multi))
            return;
    }
    gameObject().SetActive(false);
}

}  // namespace game
