#pragma once
// Small game tables for progress tests: `levelsPerList` levels in every list with level 0 open; car
// 1 locked at 2000; two cars, the first with three skins and the second with `skinsOfSecondCar`,
// every skin after the first locked at 300.

#include <cstddef>
#include <string>

#include "game/progress/game_data.h"

inline game::GameData SmallTables(std::size_t levelsPerList = 3, std::size_t skinsOfSecondCar = 3) {
    game::GameData g;
    auto fill = [levelsPerList](auto& list) {
        list.resize(levelsPerList);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i].levelTitle = "Level " + std::to_string(i + 1);
        list[0].locked = false;
    };
    fill(g.data.levelModel);
    fill(g.data.mediumLevelModel);
    fill(g.data.hardLevelModel);
    fill(g.data.trickyLevelModel);
    fill(g.data.multiLevelModel);
    g.data.characterModelT20.resize(2);
    g.data.characterModelT20[1] = {{true, 2000}, 0.5f, 0.5f, 0.5f, 0.5f};
    for (const std::size_t skinCount : {std::size_t{3}, skinsOfSecondCar}) {
        game::CharacterSkinT20Model skins;
        skins.skinModel.resize(skinCount);
        for (std::size_t i = 1; i < skins.skinModel.size(); ++i) skins.skinModel[i] = {true, 300};
        g.data.characterSkinT20.push_back(skins);
    }
    return g;
}
