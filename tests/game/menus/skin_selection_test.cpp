/*
 * Drives the skin screen of the showroom menu and checks that the current index, the paint on the
 * car's model and the buttons shown agree. The SkinSelection tests build a ShowroomMenu, open a
 * car's skins with OpenSkinsOf, then call the screen's methods as its buttons would. Paint is
 * compared with SkinTexturePath for the same car and index, so a wrong car fails as well as a
 * wrong skin. The last test looks at the generated pictures alone.
 */
#include "game/menus/skin_selection.h"

#include <gtest/gtest.h>

#include "game/menus/skin_textures.h"
#include "tests/game/menus/showroom_scene.h"

namespace game {
namespace {

using testing::ShowroomMenu;

TEST(SkinSelection, NextAndPreviousWrapAroundAndPaintTheModel) {
    struct Case {
        int32_t from;
        bool next;
        int32_t to;
    };
    // The first two cases cross the ends of a five-skin list: next from 4 gives 0 and previous
    // from 0 gives 4. The other two are plain steps inside it.
    for (const Case c :
         {Case{4, true, 0}, Case{0, false, 4}, Case{1, true, 2}, Case{3, false, 2}}) {
        ShowroomMenu showroom;
        showroom.OpenSkinsOf(1);
        showroom.skins->ChangeColorWithButtons(c.from);
        if (c.next)
            showroom.skins->NextButton();
        else
            showroom.skins->PreviousButton();
        EXPECT_EQ(showroom.skins->currentSkin, c.to) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(showroom.PaintOf(1).mainTexture, SkinTexturePath(1, c.to));
    }
}

TEST(SkinSelection, EveryEnableStartsAtSkinZeroOfTheSelectedCar) {
    ShowroomMenu showroom;
    showroom.OpenSkinsOf(3);
    showroom.skins->ChangeColorWithButtons(2);
    // Leaving and opening again enables the screen a second time, so the index 2 chosen above has
    // to give way to 0.
    showroom.menu->bikeSelection_Back();
    showroom.OpenSkinsOf(3);
    EXPECT_EQ(showroom.skins->currentSkin, 0);
    EXPECT_EQ(showroom.PaintOf(3).mainTexture, SkinTexturePath(3, 0));
}

TEST(SkinSelection, ALockedSkinShowsUnlockWithItsPriceAndTheLockAnOpenOneOnlySelect) {
    ShowroomMenu showroom;
    showroom.OpenSkinsOf(0);
    SkinSelection& skins = *showroom.skins;
    EXPECT_TRUE(ShowroomMenu::Shown(skins.selectButton));
    EXPECT_FALSE(ShowroomMenu::Shown(skins.unlockButton));
    EXPECT_FALSE(ShowroomMenu::Shown(skins.locked));
    skins.NextButton();
    EXPECT_FALSE(ShowroomMenu::Shown(skins.selectButton));
    EXPECT_TRUE(ShowroomMenu::Shown(skins.unlockButton));
    EXPECT_TRUE(ShowroomMenu::Shown(skins.locked));
    EXPECT_EQ(skins.unlockPrice->text, "250");
}

TEST(SkinSelection, ASkinWithoutATextureEmptiesTheMainTextureAndKeepsItsLock) {
    // The stored tables know a sixth skin of car 0 that no texture was made for.
    GameData stored = testing::ShowroomTables();
    // Added before the showroom is built, because the constructor takes the tables. The new skin
    // has index 5 and is locked, so the lock can be checked without a picture.
    stored.data.characterSkinT20[0].skinModel.push_back({true, 900});
    ShowroomMenu showroom(nullptr, stored);
    showroom.OpenSkinsOf(0);
    showroom.skins->ChangeColorWithButtons(5);
    EXPECT_EQ(showroom.PaintOf(0).mainTexture, "");
    EXPECT_TRUE(ShowroomMenu::Shown(showroom.skins->unlockButton));
    EXPECT_FALSE(ShowroomMenu::Shown(showroom.skins->selectButton));
}

TEST(SkinSelection, TheGlowFollowsThePaintOnlyOnAnEmissiveMaterial) {
    for (bool emissive : {true, false}) {
        ShowroomMenu showroom;
        showroom.PaintOf(2).emissionEnabled = emissive;
        // Cleared before the screen opens, since opening already paints skin 0. On the material
        // without emission the map must still be empty at the end.
        showroom.PaintOf(2).emissionMap = "";
        showroom.OpenSkinsOf(2);
        showroom.skins->ChangeColorWithButtons(3);
        EXPECT_EQ(showroom.PaintOf(2).mainTexture, SkinTexturePath(2, 3));
        EXPECT_EQ(showroom.PaintOf(2).emissionMap, emissive ? SkinTexturePath(2, 3) : "");
    }
}

TEST(SkinSelection, SelectingASkinRecordsItAndOpensTheLevelGrid) {
    ShowroomMenu showroom;
    showroom.OpenSkinsOf(1);
    showroom.store().UpdateCharacterSkin(2);
    showroom.skins->ChangeColorWithButtons(2);
    showroom.skins->OnSelect();
    EXPECT_EQ(showroom.store().selectedSkin, 2);
    EXPECT_EQ(showroom.menu->currentScreen(), UIScreens::LEVEL_SELECTION);
    EXPECT_EQ(showroom.PaintOf(1).mainTexture, SkinTexturePath(1, 2));
}

TEST(SkinSelection, LeavingOnALockedSkinPaintsBackTheSkinSelectedLast) {
    struct Case {
        const char* what;
        bool selectedSkinTwoBefore;
        int32_t paintedAfter;
    };
    for (const Case c : {Case{"selected before", true, 2}, Case{"none selected", false, 0}}) {
        ShowroomMenu showroom;
        if (c.selectedSkinTwoBefore) {
            showroom.OpenSkinsOf(1);
            showroom.store().UpdateCharacterSkin(2);
            showroom.skins->ChangeColorWithButtons(2);
            showroom.skins->OnSelect();
        }
        // Opening again paints skin 0 and the next line paints skin 4, so a 2 at the end can only
        // come from the recorded selection.
        showroom.OpenSkinsOf(1);
        showroom.skins->ChangeColorWithButtons(4);  // locked
        showroom.menu->bikeSelection_Back();
        EXPECT_EQ(showroom.PaintOf(1).mainTexture, SkinTexturePath(1, c.paintedAfter)) << c.what;
    }
}

TEST(SkinTextures, EachSkinHasAPictureOfItsOwn) {
    const auto a = MakeSkinTexture(0, 0), b = MakeSkinTexture(0, 3), again = MakeSkinTexture(0, 3);
    EXPECT_EQ(a.width, kSkinTextureWidth_px);
    EXPECT_NE(a.rgba, b.rgba);
    // Equal bytes for the same car and skin show that the picture depends on its arguments alone.
    EXPECT_EQ(b.rgba, again.rgba);
    EXPECT_NE(MakeSkinTexture(1, 3).rgba, b.rgba);
}

}  // namespace
}  // namespace game
