/*
 * Follows a paint choice from the showroom to a car built for a level: a skin is picked for one
 * model, then player cars of that model and of another are built and their body materials
 * compared.
 */
#include "game/menus/car_paints.h"

#include <gtest/gtest.h>

#include "engine/core/render_data.h"
#include "game/menus/skin_textures.h"
#include "game/scenes/player_car.h"
#include "tests/game/menus/showroom_scene.h"

namespace game {
namespace {

using testing::ShowroomMenu;

TEST(CarPaints, ALevelCarWearsThePaintChosenForItsModelInTheShowroom) {
    ShowroomMenu showroom;
    showroom.OpenSkinsOf(2);
    showroom.store().UpdateCharacterSkin(3);
    showroom.skins->ChangeColorWithButtons(3);
    showroom.skins->OnSelect();

    // The showroom stays alive beside this second scene, since its model's material is compared
    // with the level car's below.
    engine::Scene level(showroom.engine, "Level", -1);
    CarRecord record;
    record.model = 2;
    engine::GameObject& car =
        BuildPlayerCar(level.CreateObject("Level"), record, testing::ShowroomTables(), false);
    auto* body = car.Find("Shell/Body")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    engine::GameObject* model = showroom.skins->obj[2].Get();
    // Compares pointers: the level car shares the showroom model's material object, not a
    // lookalike.
    EXPECT_EQ(body->sharedMaterial(), model->GetComponent<MatHandler>()->MyMaterials);
    EXPECT_EQ(body->sharedMaterial()->mainTexture, SkinTexturePath(2, 3));
    // Another model's car keeps its own paint.
    record.model = 1;
    engine::GameObject& other =
        BuildPlayerCar(level.CreateObject("Other"), record, testing::ShowroomTables(), false);
    auto* otherBody = other.Find("Shell/Body")->GetComponent<engine::MeshRenderer>();
    EXPECT_NE(otherBody->sharedMaterial(), body->sharedMaterial());
    // Model 1 was never repainted, so it shows skin 0.
    EXPECT_EQ(otherBody->sharedMaterial()->mainTexture, SkinTexturePath(1, 0));
}

}  // namespace
}  // namespace game
