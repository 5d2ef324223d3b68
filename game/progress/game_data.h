#pragma once
// The game-state document: the level, car and skin tables kept between runs. Plain records,
// written whole as one compact JSON line under the preference key "GameState"
// (engine/json/record_json.h); field names and order are the stored form.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The fields every level list shares.
struct LevelModelFields {
    std::string levelTitle = "Level";  // on the level's button
    std::string levelDescription;      // on the level's button
    std::int32_t totalEnemies = 0;     // carried, not interpreted
    std::int32_t maxInWaves = 0;       // carried, not interpreted
    std::string playerType = "Robot";  // carried, not interpreted
    bool locked = true;                // can't be chosen while true
    bool unlockNextOnSucces = true;    // completing it opens the next level of the same list
    std::string imageLink;             // button picture inside "UI/LevelImages/"
    std::string objective;             // carried, not interpreted

    template <class V>
    void Visit(V& v) {
        v("levelTitle", levelTitle);
        v("levelDescription", levelDescription);
        v("totalEnemies", totalEnemies);
        v("maxInWaves", maxInWaves);
        v("playerType", playerType);
        v("locked", locked);
        v("unlockNextOnSucces", unlockNextOnSucces);
        v("imageLink", imageLink);
        v("objective", objective);
    }
    bool operator==(const LevelModelFields&) const = default;
};

// One type per level list, so a list of one kind can't be handed where another is meant.
struct LevelModelT20 : LevelModelFields {
    bool operator==(const LevelModelT20&) const = default;
};
struct MediumLevelModelT20 : LevelModelFields {
    bool operator==(const MediumLevelModelT20&) const = default;
};
struct HardLevelModelT20 : LevelModelFields {
    bool operator==(const HardLevelModelT20&) const = default;
};
struct TrickyLevelModelT20 : LevelModelFields {
    bool operator==(const TrickyLevelModelT20&) const = default;
};
struct MultiLevelModelT20 : LevelModelFields {
    bool operator==(const MultiLevelModelT20&) const = default;
};

// Lock and price of a car or of one skin.
struct CharacterModel {
    bool isLocked = false;    // can't be selected while true
    std::int32_t price = 0;   // coins, shown while locked

    template <class V>
    void Visit(V& v) {
        v("isLocked", isLocked);
        v("price", price);
    }
    bool operator==(const CharacterModel&) const = default;
};

// A car: lock and price, then four bar fills 0..1 on the car screen (see initial_tables.h for
// what each stands for in the car's handling).
struct CharacterModelT20 : CharacterModel {
    float health = 0;
    float healthRecovery = 0;
    float stamina = 0;
    float staminaRecovery = 0;

    template <class V>
    void Visit(V& v) {
        CharacterModel::Visit(v);
        v("health", health);
        v("healthRecovery", healthRecovery);
        v("stamina", stamina);
        v("staminaRecovery", staminaRecovery);
    }
    bool operator==(const CharacterModelT20&) const = default;
};

// The skins of one car, in skin order; skin j of car i is drawn with the texture
// "Shop/CharacterTextures/<i>/<j>".
struct CharacterSkinT20Model {
    std::vector<CharacterModel> skinModel;

    template <class V>
    void Visit(V& v) {
        v("skinModel", skinModel);
    }
    bool operator==(const CharacterSkinT20Model&) const = default;
};

struct DataModel {
    std::vector<LevelModelT20> levelModel;              // easy gas-station levels, in play order
    std::vector<MediumLevelModelT20> mediumLevelModel;  // medium gas-station levels
    std::vector<HardLevelModelT20> hardLevelModel;      // hard gas-station levels
    std::vector<TrickyLevelModelT20> trickyLevelModel;  // tricky-parking levels
    std::vector<MultiLevelModelT20> multiLevelModel;    // multi-level parking levels
    std::vector<CharacterModelT20> characterModelT20;   // cars, in showroom order
    std::vector<CharacterSkinT20Model> characterSkinT20;  // entry i: the skins of car i

    template <class V>
    void Visit(V& v) {
        v("levelModel", levelModel);
        v("mediumLevelModel", mediumLevelModel);
        v("hardLevelModel", hardLevelModel);
        v("trickyLevelModel", trickyLevelModel);
        v("multiLevelModel", multiLevelModel);
        v("characterModelT20", characterModelT20);
        v("characterSkinT20", characterSkinT20);
    }
    bool operator==(const DataModel&) const = default;
};

struct GameData {
    DataModel data;

    template <class V>
    void Visit(V& v) {
        v("data", data);
    }
    bool operator==(const GameData&) const = default;
};

}  // namespace game
