#pragma once
// UserRewardManager: a table of per-level rewards for each parking type, declared for the reward
// design and read by nothing yet.

#include <cstdint>
#include <vector>

namespace game {

enum class Modes : int32_t { GasStationParking = 0, MultiLevelParking = 1, TrickParking = 2 };
enum class ModeDifficulty : int32_t { None = 0, Easy = 1, Medium = 2, Hard = 3 };

struct RewardItem {
    int32_t LevelNo = 0;
    Modes gameMode = Modes::GasStationParking;
    ModeDifficulty modeDifficulty = ModeDifficulty::None;
    bool isRewardGiven = false;
};

struct RewardItems {
    std::vector<RewardItem> RewardItems;
};

struct UserRewardManager {
    game::RewardItems gasStationParkingMode;
    game::RewardItems multiLevelParkingMode;
    game::RewardItems trickyParkingMode;
};

}  // namespace game
