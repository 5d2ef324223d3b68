// docs/save-format.md documents each setting a new version keeps when it migrates a store, in a row
// of the settings table: a setting missing from it is one a reader of the format can't know of.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/scenes/startup_scenes.h"

namespace {

TEST(SaveFormatDoc, EverySettingAMigrationKeepsHasItsRow) {
    const auto file = std::filesystem::path(PARKING_SOURCE_DIR) / "docs" / "save-format.md";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    for (std::string_view key : game::MigrationKeptKeys())
        EXPECT_NE(doc.find("| \"" + std::string(key) + "\" | "), std::string::npos) << key;
}

}  // namespace
