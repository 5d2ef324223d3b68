#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/core/render_texture.h"
#include "engine/render/basic_meshes.h"
#include "engine/ui/popup.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_screen.h"
#include "game/menus/character_selection_t20.h"
#include "game/menus/coin_balance_text.h"
#include "game/menus/showroom_models.h"
#include "game/menus/showroom_purchase.h"
#include "game/menus/skin_selection.h"
#include "game/menus/skin_textures.h"
#include "game/menus/turntable.h"
#include "game/menus/wheels_decals.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/scene_style.h"

// The car and skin screens: a showroom stage (floor, turntable, lights, a camera drawing into a
// picture) that both screens show, the car screen's stats, lock, price and buttons, the skin
// screen's paint controls with its wheels and decals close-ups, and the too-few-coins popup.

namespace game {
namespace {

using engine::GameObject;
using hud::At;
using hud::kBottomLeft;
using hud::kBottomRight;
using hud::kTopLeft;
using hud::kTopRight;

constexpr const char* kStagePicture = "Showroom/Stage";
constexpr const char* kWheelsPicture = "Showroom/Wheels";
constexpr const char* kDecalsPicture = "Showroom/Decals";
// Far from anything else a menu might put in its world.
constexpr glm::vec3 kStageAt{400, 0, 400};

// The view of the stage on either screen, and the column beside it.
constexpr glm::vec2 kViewAt{40, 100}, kViewSize{800, 450};
constexpr float kColumnX = 880, kColumnWidth = 360;
constexpr float kCardInset = 22;  // the column card's content sits this far inside its edge

constexpr glm::vec4 kBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
constexpr glm::vec4 kBarTrack{1, 1, 1, 0.12f};
constexpr glm::vec4 kLockRed{0.72f, 0.12f, 0.1f, 0.95f};

struct Stage {
    GameObject* turntable = nullptr;
    GameObject* wheelCamera = nullptr;
    GameObject* decalCamera = nullptr;
};

void RegisterPicture(engine::Engine& engine, const char* path, glm::ivec2 size_px) {
    if (!engine.resources().Contains(path))
        engine.resources().Register(
            path, std::make_shared<engine::RenderTexture>(engine::RenderTexture{size_px}));
}

GameObject& AddCamera(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 lookAt,
                      const char* picture, float fieldOfView_deg) {
    GameObject& object = parent.CreateChild(name);
    object.transform().localPosition = at;
    object.transform().localRotation =
        glm::quatLookAtRH(glm::normalize(lookAt - at), glm::vec3(0, 1, 0)) *
        glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.targetTexture = picture;
    camera.fieldOfView_deg = fieldOfView_deg;
    camera.farClip = 80;
    return object;
}

void AddLamp(GameObject& stage, const std::string& name, glm::vec3 at, glm::vec3 colour,
             float intensity) {
    GameObject& lamp = stage.CreateChild(name);
    lamp.transform().localPosition = at;
    auto& light = lamp.AddComponent<engine::Light>();
    light.color = colour;
    light.intensity = intensity;
    light.range = 16;
}

Stage BuildStage(engine::Scene& scene) {
    engine::Engine& engine = scene.engine();
    RegisterPicture(engine, kStagePicture, {800, 450});
    RegisterPicture(engine, kWheelsPicture, {360, 220});
    RegisterPicture(engine, kDecalsPicture, {360, 220});
    // A dim studio: the lamps do the lighting.
    auto& sky = *scene.renderSettings.skybox;
    sky.top = {0.05f, 0.06f, 0.08f};
    sky.horizon = {0.16f, 0.17f, 0.2f};
    sky.bottom = {0.08f, 0.08f, 0.09f};
    sky.sunIntensity = 0.6f;
    sky.ambient = glm::vec3(0.3f);

    GameObject& stage = scene.CreateObject("ShowroomStage");
    stage.transform().localPosition = kStageAt;
    style::AddMesh(stage, "Floor", engine::render::kPlaneMesh, {40, 0, 40}, {0, 0, 0},
                   style::Paint({0.07f, 0.075f, 0.085f}));
    auto plinth = style::Paint({0.1f, 0.1f, 0.12f});
    plinth->specular = 0.6f;
    style::AddMesh(stage, "Plinth", engine::render::kCylinderMesh, {6.4f, 0.16f, 6.4f},
                   {0, 0.08f, 0}, plinth);
    style::AddMesh(stage, "PlinthRing", engine::render::kCylinderMesh, {6.7f, 0.06f, 6.7f},
                   {0, 0.03f, 0}, style::Glow({0.55f, 0.34f, 0.08f}));
    AddLamp(stage, "KeyLamp", {3.5f, 4.5f, 4.5f}, {1.0f, 0.96f, 0.9f}, 2.2f);
    AddLamp(stage, "FillLamp", {-4.5f, 3.0f, 2.5f}, {0.7f, 0.8f, 1.0f}, 1.4f);
    AddLamp(stage, "RimLamp", {0, 3.5f, -5}, {1.0f, 0.9f, 0.8f}, 1.6f);

    Stage made;
    GameObject& turntable = stage.CreateChild("Turntable");
    turntable.transform().localPosition = {0, 0.16f, 0};
    turntable.AddComponent<Turntable>();
    made.turntable = &turntable;
    AddCamera(stage, "ShowroomCamera", {0, 2.1f, 7.6f}, {0, 0.75f, 0}, kStagePicture, 38);
    // The close-ups turn with the car: one on the front left wheel, one on the left side.
    made.wheelCamera = &AddCamera(turntable, "CameraWheel", {2.3f, 0.55f, 2.4f},
                                  {0.74f, 0.31f, 1.28f}, kWheelsPicture, 40);
    made.decalCamera = &AddCamera(turntable, "CameraDecals", {4.0f, 0.95f, 0.3f}, {0, 0.6f, 0},
                                  kDecalsPicture, 44);
    made.wheelCamera->SetActive(false);
    made.decalCamera->SetActive(false);
    return made;
}

engine::ui::Screen& MakeScreen(GameObject& panel, std::function<void()> back) {
    hud::Fill(panel, kBackdrop, 0, true);
    auto& screen = panel.AddComponent<engine::ui::Screen>();
    screen.onBack.Add(std::move(back));
    return screen;
}

void AddHeader(GameObject& panel, const std::string& title) {
    hud::AddLabel(panel, "Title", At(kTopLeft, {40, 24}, {600, 60}), title,
                  {40, hud::kWhite, true, engine::ui::HAlign::Left});
    GameObject& badge = hud::Placed(panel, "CoinBadge", At(kTopRight, {-40, 28}, {220, 52}));
    hud::Panel(badge, hud::kCard, 26);
    hud::AddLabel(badge, "CoinCaption", At(kTopLeft, {18, 0}, {80, 52}), "COINS",
                  {15, hud::kCaption, true, engine::ui::HAlign::Left});
    auto& balance = hud::AddLabel(badge, "Balance", At(kTopRight, {-18, 0}, {120, 52}), "",
                                  {24, hud::kGold, true, engine::ui::HAlign::Right});
    badge.AddComponent<CoinBalanceText>().text = balance;
}

// The picture of the stage, with the arrows that step through what it shows.
GameObject& AddView(GameObject& panel, const std::string& prefix, std::function<void()> previous,
                    std::function<void()> next) {
    GameObject& frame = hud::Placed(panel, "View", At(kTopLeft, kViewAt, kViewSize));
    auto& picture = hud::Fill(frame, hud::kWhite, 18);
    picture.sprite = kStagePicture;
    hud::ButtonLook arrow{hud::kButton, 40, 16};
    hud::AddButton(frame, "Previous" + prefix, At(kTopLeft, {16, 177}, {72, 96}), "<", arrow,
                   std::move(previous));
    hud::AddButton(frame, "Next" + prefix, At(kTopRight, {-16, 177}, {72, 96}), ">", arrow,
                   std::move(next));
    return frame;
}

GameObject& AddLockMarker(GameObject& view, const std::string& name) {
    GameObject& marker = hud::Placed(view, name, At(kTopRight, {-18, 18}, {176, 48}));
    hud::Panel(marker, kLockRed, 24);
    hud::AddLabel(marker, "Text", At(kTopLeft, {0, 0}, {176, 48}), "LOCKED",
                  {20, hud::kWhite, true});
    return marker;
}

// The name of what the view shows, on a shaded pill at its foot.
engine::ui::Text& AddViewCaption(GameObject& view, const std::string& name) {
    GameObject& caption =
        hud::Placed(view, name + "Caption", {hud::kBottom, hud::kBottom, {0, -16}, {420, 48}});
    hud::Fill(caption, hud::kShade, 24);
    return hud::AddLabel(caption, name, At(kTopLeft, {0, 0}, {420, 48}), "",
                         {22, hud::kWhite, true});
}

// A wide button with its caption on the left and the price, on a gold pill, on the right.
struct PriceButton {
    engine::ui::Button* button;
    GameObject* pill;
    engine::ui::Text* price;
};
PriceButton AddPriceButton(GameObject& panel, const std::string& name, const std::string& caption) {
    hud::ButtonLook look{hud::kAccent, 22, 14};
    auto& button =
        hud::AddButton(panel, name, At(kTopLeft, {kColumnX, 590}, {kColumnWidth, 76}), "", look);
    hud::AddLabel(button.gameObject(), "Caption", At(kTopLeft, {24, 0}, {150, 76}), caption,
                  {24, hud::kWhite, true, engine::ui::HAlign::Left});
    GameObject& pill =
        hud::Placed(button.gameObject(), "PricePanel", At(kTopRight, {-14, 14}, {164, 48}));
    hud::Fill(pill, {0.1f, 0.08f, 0.04f, 0.85f}, 24);
    auto& price =
        hud::AddLabel(pill, "Price", At(kTopLeft, {0, 0}, {164, 48}), "0", {24, hud::kGold, true});
    return {&button, &pill, &price};
}

// One labelled bar; returns its fill.
engine::ui::Image& AddStatBar(GameObject& column, int row, const std::string& name,
                              const std::string& caption) {
    const float top = 70 + 74.0f * static_cast<float>(row);
    const float width = kColumnWidth - 2 * kCardInset;
    hud::AddLabel(column, name + "Label", At(kTopLeft, {0, top}, {width, 28}), caption,
                  {19, hud::kCaption, true, engine::ui::HAlign::Left});
    GameObject& track =
        hud::Placed(column, name + "Track", At(kTopLeft, {0, top + 32}, {width, 18}));
    hud::Fill(track, kBarTrack, 9);
    GameObject& bar = hud::Stretched(track, name);
    auto& fill = hud::Fill(bar, hud::kGold, 9);
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    return fill;
}

CharacterSelectionT20& BuildCarScreen(const MenuLayout& layout, GameObject& turntable) {
    MainUIHandler& menu = layout.handler;
    GameObject& panel = layout.AddScreen(UIScreens::CharacterSelection, "CharacterSelectionPanel");
    auto& cars = panel.AddComponent<CharacterSelectionT20>();
    CharacterSelection& browse = cars;
    cars.parentObj = turntable;
    auto& screen = MakeScreen(panel, [&menu] { menu.robotSelectionBack(); });
    AddHeader(panel, "GARAGE");

    GameObject& view = AddView(
        panel, "Car", [&browse] { browse.OnPreviousClick(); }, [&browse] { browse.OnNextClick(); });
    cars.lockIcon = AddLockMarker(view, "LockIcon");
    cars.carNumber = AddViewCaption(view, "CarNumber");

    GameObject& column =
        hud::Placed(panel, "Stats", At(kTopLeft, {kColumnX, 100}, {kColumnWidth, 400}));
    hud::Panel(column, hud::kCard, 18);
    GameObject& inner = hud::Stretched(column, "Bars", {kCardInset, 18});
    hud::AddLabel(inner, "Heading", At(kTopLeft, {0, 0}, {kColumnWidth - 2 * kCardInset, 40}),
                  "PERFORMANCE", {22, hud::kWhite, true, engine::ui::HAlign::Left});
    // Each bar is named after what its stat drives when the car is driven.
    cars.staminaFillImage = AddStatBar(inner, 0, "EnginePower", "Engine power");
    cars.healthRecoveryFillImage = AddStatBar(inner, 1, "Brakes", "Brakes");
    cars.staminaRecoveryFillImage = AddStatBar(inner, 2, "Grip", "Tyre grip");
    cars.healthFillImage = AddStatBar(inner, 3, "Weight", "Weight (sturdiness)");

    hud::ButtonLook select{hud::kGo, 26, 14};
    auto& selectButton =
        hud::AddButton(panel, "SelectCar", At(kTopLeft, {kColumnX, 590}, {kColumnWidth, 76}),
                       "SELECT", select, [&cars] { cars.OnSelect(); });
    cars.selectButton = selectButton.gameObject();
    PriceButton buy = AddPriceButton(panel, "BuyCar", "BUY");
    buy.button->onClick.Add(browse, &CharacterSelection::OnBuy);
    cars.buyButton = buy.button->gameObject();
    cars.priceObj = *buy.pill;
    cars.price = *buy.price;
    hud::AddButton(panel, "CarBack", At(kTopLeft, {40, 600}, {200, 64}), "BACK",
                   {hud::kBack, 22, 14}, [&menu] { menu.robotSelectionBack(); });
    screen.firstSelected = &selectButton;
    return cars;
}

SkinSelection& BuildSkinScreen(const MenuLayout& layout, CharacterSelectionT20& cars,
                               const Stage& stage) {
    MainUIHandler& menu = layout.handler;
    GameObject& panel = layout.AddScreen(UIScreens::SKINSELECTION, "SkinSelectionPanel");
    auto& skins = panel.AddComponent<SkinSelection>();
    skins.characterSelectionT20 = cars;
    auto& screen = MakeScreen(panel, [&menu] { menu.bikeSelection_Back(); });
    AddHeader(panel, "PAINT SHOP");

    GameObject& view = AddView(
        panel, "Skin", [&skins] { skins.PreviousButton(); }, [&skins] { skins.NextButton(); });
    skins.locked = AddLockMarker(view, "SkinLocked");
    skins.skinName = AddViewCaption(view, "SkinName");

    // The close-ups: each button opens its own picture in the column.
    auto& closeUps = panel.AddComponent<WheelsDecals>();
    GameObject& column =
        hud::Placed(panel, "CloseUps", At(kTopLeft, {kColumnX, 100}, {kColumnWidth, 400}));
    hud::Panel(column, hud::kCard, 18);
    hud::AddLabel(column, "Heading", At(kTopLeft, {22, 14}, {kColumnWidth - 44, 40}), "CLOSE-UPS",
                  {22, hud::kWhite, true, engine::ui::HAlign::Left});
    hud::AddLabel(column, "Hint", At(kTopLeft, {22, 150}, {kColumnWidth - 44, 80}),
                  "Look closer at the wheels\nor at the paint.", {18, hud::kCaption});
    hud::ButtonLook toggle{hud::kButton, 20, 12};
    hud::AddButton(column, "WheelsView", At(kTopLeft, {22, 60}, {150, 56}), "WHEELS", toggle,
                   [&closeUps] { closeUps.Wheels(); });
    hud::AddButton(column, "DecalsView", At(kTopRight, {-22, 60}, {150, 56}), "PAINT", toggle,
                   [&closeUps] { closeUps.Decals(); });
    auto addCloseUp = [&column](const std::string& name, const char* picture) -> GameObject& {
        GameObject& frame =
            hud::Placed(column, name, At(kTopLeft, {22, 134}, {kColumnWidth - 44, 196}));
        hud::Fill(frame, hud::kWhite, 12).sprite = picture;
        frame.SetActive(false);
        return frame;
    };
    closeUps.WheelsImage = addCloseUp("WheelsPanel", kWheelsPicture);
    closeUps.DecalsImage = addCloseUp("DecalsPanel", kDecalsPicture);
    closeUps.CameraWheel = stage.wheelCamera;
    closeUps.CameraDecals = stage.decalCamera;

    hud::ButtonLook select{hud::kGo, 26, 14};
    auto& selectButton =
        hud::AddButton(panel, "SelectSkin", At(kTopLeft, {kColumnX, 590}, {kColumnWidth, 76}),
                       "SELECT", select, [&skins] { skins.OnSelect(); });
    skins.selectButton = selectButton.gameObject();
    PriceButton unlock = AddPriceButton(panel, "UnlockSkin", "UNLOCK");
    skins.unlockButton = unlock.button->gameObject();
    skins.unlockPrice = *unlock.price;
    hud::AddButton(panel, "SkinBack", At(kTopLeft, {40, 600}, {200, 64}), "BACK",
                   {hud::kBack, 22, 14}, [&menu] { menu.bikeSelection_Back(); });
    screen.firstSelected = &selectButton;
    return skins;
}

}  // namespace

void AddShowroomScreens(MenuLayout& layout) {
    engine::Engine& engine = layout.scene.engine();
    RegisterShowroomModels(engine, layout.content.tables.data);
    RegisterSkinTextures(engine, layout.content.tables.data);
    const Stage stage = BuildStage(layout.scene);
    CharacterSelectionT20& cars = BuildCarScreen(layout, *stage.turntable);
    SkinSelection& skins = BuildSkinScreen(layout, cars, stage);

    auto& purchase = layout.scene.CreateObject("ShowroomPurchase").AddComponent<ShowroomPurchase>();
    purchase.characterSelection = cars;
    purchase.skinSelection = skins;
    MainUIHandler& menu = layout.handler;
    engine::ui::ModalLayer& modal = engine::ui::CreateModalLayer(layout.scene, 1100);
    purchase.tooFewCoins = engine::ui::BuildPopup(
        modal, {"TooFewCoinsPopup",
                "Not enough coins",
                ShortfallMessage(0),
                {{"FreeCoinsVideo", "FREE COINS", [&menu] { menu.ShowRewardBasedVideo(); }},
                 {"CloseCoinsPopup", "CLOSE", {}}}});
    cars.buyButton->GetComponent<engine::ui::Button>()->onClick.Add(purchase,
                                                                    &ShowroomPurchase::BuyCar);
    skins.unlockButton->GetComponent<engine::ui::Button>()->onClick.Add(purchase,
                                                                        &ShowroomPurchase::BuySkin);
}

}  // namespace game
