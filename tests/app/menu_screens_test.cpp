// One picture of each menu screen, taken by the game itself: it is started at its start-up scene
// without the intro's pauses, the listed buttons are pressed by name as a player would tap them,
// and the last frame is saved. A screen that only opens with progress (the medium and hard grids)
// gets it first from autopilot runs of the lists before it, on the same data folder. Each picture
// must be a drawn screen (the window's size, hundreds of colours), not a blank or single-colour
// frame.
//
// With PARKING_MENU_PICTURES set to a folder, the pictures are also copied there as
// menu_<name>.png (scripts/menu_pictures writes the ones docs/ shows).

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/app/parking_process_support.h"

namespace {

struct MenuPicture {
    const char* name;
    std::vector<std::string> presses;  // button object names, in order (docs/menus.md)
    int frames;
    std::vector<std::string> extra = {};      // more options for this picture
    std::vector<std::string> completed = {};  // lists the autopilot plays through first
    int width = 1280, height = 720;           // the window's size
};

std::string NoFill() {
    return std::string(PARKING_SOURCE_DIR) + "/content/services/no_fill.json";
}

// name, presses, frames, options, lists completed first. Frame counts from the first frame of the
// start-up scene; the splash and the loading screen are up for a few frames only, so theirs are
// exact.
const MenuPicture kPictures[] = {
    {"splash", {}, 2},
    {"main", {}, 60},
    {"parking", {"PlayButton"}, 70},
    {"difficulty", {"PlayButton", "GasStationButton"}, 80},
    {"difficulty_closed", {"PlayButton", "GasStationButton", "MediumButton"}, 90},
    {"free_coins_no_video", {"FreeCoinsButton"}, 70, {"--services", NoFill()}},
    {"quit", {"QuitButton"}, 70},
    {"grid_easy", {"PlayButton", "GasStationButton", "EasyButton"}, 100},
    {"grid_medium", {"PlayButton", "GasStationButton", "MediumButton"}, 100, {}, {"easy"}},
    {"grid_hard", {"PlayButton", "GasStationButton", "HardButton"}, 100, {}, {"easy", "medium"}},
    {"grid_tricky", {"PlayButton", "TrickyButton"}, 90},
    {"grid_multi", {"PlayButton", "MultiLevelButton"}, 90},
    {"loading", {"PlayButton", "GasStationButton", "EasyButton", "EasyLevel1"}, 12},
    {"cars_locked", {"GarageButton", "NextCar"}, 90},
    {"skins", {"GarageButton", "SelectCar", "NextSkin", "NextSkin", "NextSkin"}, 110},
    {"too_few_coins", {"GarageButton", "NextCar", "BuyCar"}, 100},
    {"settings", {"SettingsButton"}, 70},
    {"settings_terms", {"SettingsButton", "TermsButton"}, 80},
    // A phone held upright: the settings' narrow card.
    {"settings_narrow", {"SettingsButton"}, 70, {"--window-size", "405x720"}, {}, 405, 720},
};

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

class MenuScreens : public ::testing::TestWithParam<MenuPicture> {};

TEST_P(MenuScreens, EachIsADrawnPicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the suite runs under xvfb-run)";
    const MenuPicture& picture = GetParam();
    const TestFolder folder(std::string("parking_menu_") + picture.name);
    const auto png = folder / "out.png";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string data = (folder / "data").string();
    for (const std::string& list : picture.completed) {
        const ProcessEnd played =
            RunParking({"--data-dir", data, "--headless", "--campaign", list}, folder.path());
        ASSERT_EQ(played.exitCode, 0) << list << ": " << played.out << played.err;
    }
    std::vector<std::string> args = {"--data-dir", data, "--windowed", "--skip-intro"};
    if (!picture.presses.empty()) args.insert(args.end(), {"--press", Joined(picture.presses)});
    args.insert(args.end(),
                {"--frames", std::to_string(picture.frames), "--screenshot", png.string()});
    args.insert(args.end(), picture.extra.begin(), picture.extra.end());
    const ProcessEnd end = RunParking(args, folder.path());
    ASSERT_EQ(end.exitCode, 0) << end.out << end.err;

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_NEAR(w, picture.width, 1);  // an odd width may round up to an even one
    EXPECT_EQ(h, picture.height);
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + 3 * i;
        colours.insert((uint32_t(p[0] >> 3) << 10) | (uint32_t(p[1] >> 3) << 5) |
                       uint32_t(p[2] >> 3));
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 300u) << picture.name << ": a drawn screen has hundreds of colours";

    if (const char* out = std::getenv("PARKING_MENU_PICTURES"))
        std::filesystem::copy_file(
            png, std::filesystem::path(out) / ("menu_" + std::string(picture.name) + ".png"),
            std::filesystem::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Pictures, MenuScreens, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<MenuPicture>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
