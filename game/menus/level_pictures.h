#pragma once
// The level pictures shown on the level grids' buttons: one PNG per level under the content's
// ui/level_images/ folder, named by the records' imageLink, kept in resources() under
// "UI/LevelImages/<imageLink>".

#include <filesystem>
#include <string>

#include "engine/core/resources.h"

namespace game {

inline constexpr const char* kLevelImagesPath = "UI/LevelImages/";
inline constexpr const char* kLevelImagesFolder = "ui/level_images";  // inside the content folder

// Registers every PNG of `contentDir`/ui/level_images; returns how many.
int RegisterLevelPictures(engine::Resources& resources, const std::filesystem::path& contentDir);

// The sprite path of the picture named `imageLink`, or "" (logged) when none is registered. The
// name comes from the save, which a player can edit: one that could reach outside the pictures
// (a "..", an absolute path, a backslash or a NUL) finds nothing.
std::string LevelPictureSprite(const engine::Resources& resources, const std::string& imageLink);

}  // namespace game
