/*
 * Builds the car and skin screens around one shared 3D stage. BuildStage sets up cameras that draw
 * into named textures, and the screens show those textures by using the same names as sprites, so
 * no picture is passed about. Each screen builder creates its panel, puts the component that runs
 * it on that panel and fills in the component's handles as the widgets are made.
 * AddShowroomScreens fixes the order: resources, stage, car screen, then the skin screen, which
 * takes the car component and the close-up cameras, and last ShowroomPurchase, which adds its
 * handlers to the buttons of both.
 */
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
#include "game/scenes/menu_look.h"
#include "game/scenes/menu_textures.h"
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

// These names are resource keys that tie three places together: RegisterPicture, a camera's
// targetTexture and a UI image's sprite. A picture shows its camera only while they match.
constexpr const char* kStagePicture = "Showroom/Stage";
constexpr const char* kWheelsPicture = "Showroom/Wheels";
constexpr const char* kDecalsPicture = "Showroom/Decals";
// Far from anything else a menu might put in its world.
constexpr glm::vec3 kStageAt{400, 0, 400};

// The view of the stage on either screen, and the column beside it.
constexpr glm::vec2 kViewAt{40, 130}, kViewSize{760, 428};
// The view spans x 40 to 800, so the column starts 30 further on and ends at 1240. It shares the
// view's top and height, ending at 558, 42 above the action button.
constexpr float kColumnX = 830, kColumnWidth = 410;
constexpr float kColumnTop = 130, kColumnHeight = 428;
constexpr float kActionTop = 600, kActionHeight = 84;
constexpr float kCardInset = 22;  // the column card's content sits this far inside its edge

constexpr glm::vec4 kBarTrack{1, 1, 1, 0.12f};
constexpr glm::vec4 kLockRed{0.72f, 0.12f, 0.1f, 0.95f};

// Plain pointers to objects in the scene, with no ownership. BuildStage fills all three before
// returning, so AddShowroomScreens dereferences turntable unchecked.
struct Stage {
    GameObject* turntable = nullptr;
    GameObject* wheelCamera = nullptr;
    GameObject* decalCamera = nullptr;
};

void RegisterPicture(engine::Engine& engine, const char* path, glm::ivec2 size_px) {
    // A name already taken is left alone, so building the scene a second time keeps the texture
    // registered first.
    if (!engine.resources().Contains(path))
        engine.resources().Register(
            path, std::make_shared<engine::RenderTexture>(engine::RenderTexture{size_px}));
}

// at and lookAt are both in the parent's space, so a camera under the turntable moves with it.
// They must differ, and not lie straight above one another, or the viewing direction or its
// sideways axis cannot be worked out.
GameObject& AddCamera(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 lookAt,
                      const char* picture, float fieldOfView_deg) {
    GameObject& object = parent.CreateChild(name);
    object.transform().localPosition = at;
    // quatLookAtRH turns local -Z towards the target. The half turn about Y, applied first, makes
    // that local +Z instead, so dropping it would turn the camera right round.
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

// Changes the sky settings of the whole scene, not just the stage, and needs
// scene.renderSettings.skybox to be set beforehand.
Stage BuildStage(engine::Scene& scene) {
    engine::Engine& engine = scene.engine();
    // The stage picture is 16:9, close to the 760 by 428 view it fills, so it is hardly stretched;
    // the close-ups are 36:22, the shape addCloseUp keeps.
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
    AddLamp(stage, "KeyLamp", {3.5f, 4.5f, 4.5f}, {1.0f, 0.96f, 0.9f}, 3.8f);
    AddLamp(stage, "FillLamp", {-4.5f, 3.0f, 2.5f}, {0.7f, 0.8f, 1.0f}, 2.8f);
    AddLamp(stage, "RimLamp", {0, 3.5f, -5}, {1.0f, 0.9f, 0.8f}, 3.4f);

    Stage made;
    GameObject& turntable = stage.CreateChild("Turntable");
    // Matches the plinth's 0.16 height, so raising one means raising the other.
    turntable.transform().localPosition = {0, 0.16f, 0};
    turntable.AddComponent<Turntable>();
    made.turntable = &turntable;
    // This camera hangs on the stage, not the turntable, so it stays put while the car turns.
    AddCamera(stage, "ShowroomCamera", {0, 2.1f, 7.6f}, {0, 0.75f, 0}, kStagePicture, 38);
    // The close-ups turn with the car: one on the front left wheel, one on the left side.
    made.wheelCamera = &AddCamera(turntable, "CameraWheel", {2.3f, 0.55f, 2.4f},
                                  {0.74f, 0.31f, 1.28f}, kWheelsPicture, 40);
    made.decalCamera = &AddCamera(turntable, "CameraDecals", {4.0f, 0.95f, 0.3f}, {0, 0.6f, 0},
                                  kDecalsPicture, 44);
    // Both start off, like the frames that show their pictures; BuildSkinScreen hands cameras and
    // frames together to WheelsDecals.
    made.wheelCamera->SetActive(false);
    made.decalCamera->SetActive(false);
    return made;
}

// The backdrop, the title, the coin badge (kept up to date after a purchase) and BACK.
void AddHeader(GameObject& panel, const std::string& title, const std::string& backName,
               std::function<void()> back) {
    menu::AddBackdrop(panel);
    menu::AddTitle(panel, title);
    engine::ui::Text& coins = menu::AddCoinBalance(panel);
    // AddCoinBalance returns the text itself, so the component that updates it goes on the object
    // around it.
    coins.gameObject().parent()->AddComponent<CoinBalanceText>().text = coins;
    menu::AddBackButton(panel, backName, std::move(back));
}

// The picture of the stage, with the arrows that step through what it shows.
GameObject& AddView(GameObject& panel, const std::string& prefix, std::function<void()> previous,
                    std::function<void()> next) {
    GameObject& border =
        hud::Placed(panel, "ViewFrame", At(kTopLeft, kViewAt - 4.0f, kViewSize + 8.0f));
    hud::Panel(border, menu::kCard, 20);
    GameObject& frame = hud::Placed(panel, "View", At(kTopLeft, kViewAt, kViewSize));
    auto& picture = hud::Fill(frame, hud::kWhite, 16);
    picture.sprite = kStagePicture;
    const menu::MenuButtonLook arrow{menu::kQuiet, 44, 20};
    // Centres the 104 high arrows: (428 - 104) / 2 puts them 162 below the view's top.
    const float middle = (kViewSize.y - 104) / 2;
    menu::AddMenuButton(frame, "Previous" + prefix, At(kTopLeft, {14, middle}, {76, 104}), "<",
                        arrow, std::move(previous));
    menu::AddMenuButton(frame, "Next" + prefix, At(kTopRight, {-14, middle}, {76, 104}), ">", arrow,
                        std::move(next));
    return frame;
}

// Padlock and text are children of the returned marker, so switching that one object shows or
// hides the lot.
GameObject& AddLockMarker(GameObject& view, const std::string& name) {
    GameObject& marker = hud::Placed(view, name, At(kTopRight, {-16, 16}, {190, 54}));
    hud::Panel(marker, kLockRed, 27);
    hud::Fill(hud::Placed(marker, "Padlock", {{0, 0.5f}, {0, 0.5f}, {12, 0}, {40, 40}}),
              hud::kWhite, 0)
        .sprite = menu::kLockTexture;
    hud::AddLabel(marker, "Text", At(kTopLeft, {56, 0}, {122, 54}), "LOCKED",
                  {22, hud::kWhite, true, engine::ui::HAlign::Left});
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

// Where the screens' main action (select, buy, unlock) stands: under the column.
hud::Placement ActionPlace() {
    return At(kTopLeft, {kColumnX, kActionTop}, {kColumnWidth, kActionHeight});
}

// The holder of one of the two action buttons that take turns in that place, so the button's
// shadow comes and goes with it.
GameObject& ActionSlot(GameObject& panel, const std::string& button) {
    // Stretched over the panel so that ActionPlace's coordinates still count from the panel's
    // corner. The screens keep this slot, not the button, as the object to switch.
    return hud::Stretched(panel, button + "Slot");
}

// A wide button with its caption on the left and the price, on a gold pill, on the right.
struct PriceButton {
    engine::ui::Button* button;
    GameObject* pill;
    engine::ui::Text* price;
};
PriceButton AddPriceButton(GameObject& panel, const std::string& name, const std::string& caption) {
    // Caption and click action are passed empty: the caption gets its own label on the left, and
    // AddPriceButton's callers leave the click to be attached later.
    auto& button = menu::AddMenuButton(ActionSlot(panel, name), name, ActionPlace(), "",
                                       {menu::kFreeCoins, 26, 24}, {});
    // This label ends at 198 and the pill starts at 200 (410 - 14 - 196), so a wider label would
    // run under the price.
    hud::AddLabel(button.gameObject(), "Caption", At(kTopLeft, {28, 0}, {170, kActionHeight}),
                  caption, {28, hud::kWhite, true, engine::ui::HAlign::Left});
    GameObject& pill =
        hud::Placed(button.gameObject(), "PricePanel", At(kTopRight, {-14, 14}, {196, 56}));
    hud::Fill(pill, {0.12f, 0.07f, 0.02f, 0.85f}, 28);
    hud::Fill(hud::Placed(pill, "Coin", {{0, 0.5f}, {0, 0.5f}, {6, 0}, {44, 44}}), hud::kWhite, 0)
        .sprite = menu::kCoinTexture;
    auto& price = hud::AddLabel(pill, "Price", At(kTopLeft, {54, 0}, {130, 56}), "0",
                                {28, hud::kGold, true, engine::ui::HAlign::Left});
    return {&button, &pill, &price};
}

// One labelled bar; returns its fill.
engine::ui::Image& AddStatBar(GameObject& column, int row, const std::string& name,
                              const std::string& caption) {
    // Rows stand 74 apart, from 70 to 292 for rows 0 to 3. The last track ends at 292 + 32 + 18 =
    // 342, within the 392 inside the card; a fifth row would end at 416 and run out of it.
    const float top = 70 + 74.0f * static_cast<float>(row);
    const float width = kColumnWidth - 2 * kCardInset;
    hud::AddLabel(column, name + "Label", At(kTopLeft, {0, top}, {width, 28}), caption,
                  {19, hud::kCaption, true, engine::ui::HAlign::Left});
    GameObject& track =
        hud::Placed(column, name + "Track", At(kTopLeft, {0, top + 32}, {width, 18}));
    hud::Fill(track, kBarTrack, 9);
    GameObject& bar = hud::Stretched(track, name);
    auto& fill = hud::Fill(bar, hud::kGold, 9);
    // Lets the bar be filled partway from the side, so a stat shows as a share of the track.
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    return fill;
}

// The card beside the view, with its heading; returns the card's inside.
GameObject& AddColumn(GameObject& panel, const std::string& name, const std::string& heading) {
    GameObject& column = hud::Placed(
        panel, name, At(kTopLeft, {kColumnX, kColumnTop}, {kColumnWidth, kColumnHeight}));
    hud::Panel(column, menu::kCard, 20);
    // Children count from the inset corner and have 410 - 2 * 22 = 366 across.
    GameObject& inner = hud::Stretched(column, "Inside", {kCardInset, 18});
    hud::AddLabel(inner, "Heading", At(kTopLeft, {0, 0}, {kColumnWidth - 2 * kCardInset, 40}),
                  heading, {24, hud::kWhite, true, engine::ui::HAlign::Left});
    return inner;
}

CharacterSelectionT20& BuildCarScreen(const MenuLayout& layout, GameObject& turntable) {
    MainUIHandler& menu = layout.handler;
    GameObject& panel = layout.AddScreen(UIScreens::CharacterSelection, "CharacterSelectionPanel");
    auto& cars = panel.AddComponent<CharacterSelectionT20>();
    // Browsing and buying are reached through the base class, which is also the type that the
    // member pointer in onClick.Add below names.
    CharacterSelection& browse = cars;
    cars.parentObj = turntable;
    // The lambdas on this screen hold references to the handler and the component, so both must
    // last as long as the buttons do.
    AddHeader(panel, "GARAGE", "CarBack", [&menu] { menu.robotSelectionBack(); });

    GameObject& view = AddView(
        panel, "Car", [&browse] { browse.OnPreviousClick(); }, [&browse] { browse.OnNextClick(); });
    cars.lockIcon = AddLockMarker(view, "LockIcon");
    cars.carNumber = AddViewCaption(view, "CarNumber");

    GameObject& stats = AddColumn(panel, "Stats", "PERFORMANCE");
    // Each bar is named after what its stat drives when the car is driven.
    cars.staminaFillImage = AddStatBar(stats, 0, "EnginePower", "Engine power");
    // The handles' names do not match the captions: healthRecovery stands for the brakes,
    // staminaRecovery for the grip and health for the weight.
    cars.healthRecoveryFillImage = AddStatBar(stats, 1, "Brakes", "Brakes");
    cars.staminaRecoveryFillImage = AddStatBar(stats, 2, "Grip", "Tyre grip");
    cars.healthFillImage = AddStatBar(stats, 3, "Weight", "Weight (sturdiness)");

    auto& selectButton =
        menu::AddMenuButton(ActionSlot(panel, "SelectCar"), "SelectCar", ActionPlace(), "SELECT",
                            {menu::kPlay, 30, 24}, [&cars] { cars.OnSelect(); });
    cars.selectButton = selectButton.gameObject().parent();
    PriceButton buy = AddPriceButton(panel, "BuyCar", "BUY");
    // One of two handlers on this click: AddShowroomScreens adds ShowroomPurchase::BuyCar later.
    buy.button->onClick.Add(browse, &CharacterSelection::OnBuy);
    // parent() is the slot from ActionSlot; AddShowroomScreens relies on that when it looks for
    // the button inside buyButton.
    cars.buyButton = buy.button->gameObject().parent();
    cars.priceObj = *buy.pill;
    cars.price = *buy.price;
    menu::MakeNavigable(panel, &selectButton, [&menu] { menu.robotSelectionBack(); });
    return cars;
}

SkinSelection& BuildSkinScreen(const MenuLayout& layout, CharacterSelectionT20& cars,
                               const Stage& stage) {
    MainUIHandler& menu = layout.handler;
    GameObject& panel = layout.AddScreen(UIScreens::SKINSELECTION, "SkinSelectionPanel");
    auto& skins = panel.AddComponent<SkinSelection>();
    // The skin screen is given the car screen's component, which is why that screen has to be
    // built first.
    skins.characterSelectionT20 = cars;
    AddHeader(panel, "PAINT SHOP", "SkinBack", [&menu] { menu.bikeSelection_Back(); });

    GameObject& view = AddView(
        panel, "Skin", [&skins] { skins.PreviousButton(); }, [&skins] { skins.NextButton(); });
    skins.locked = AddLockMarker(view, "SkinLocked");
    skins.skinName = AddViewCaption(view, "SkinName");

    // The close-ups: each button opens its own picture in the column.
    auto& closeUps = panel.AddComponent<WheelsDecals>();
    GameObject& column = AddColumn(panel, "CloseUps", "CLOSE-UPS");
    const float inside = kColumnWidth - 2 * kCardInset;
    // The hint lies from 150 to 270, within the 130 to about 354 that an opened picture takes up.
    auto& hint = hud::AddLabel(column, "Hint", At(kTopLeft, {0, 150}, {inside, 120}),
                               "Pick a close-up above.", {20, hud::kCaption});
    hint.wrap = true;
    const menu::MenuButtonLook toggle{menu::kGarage, 22, 20};
    const float half = (inside - 14) / 2;
    menu::AddMenuButton(column, "WheelsView", At(kTopLeft, {0, 52}, {half, 58}), "WHEELS", toggle,
                        [&closeUps] { closeUps.Wheels(); });
    menu::AddMenuButton(column, "DecalsView", At(kTopRight, {0, 52}, {half, 58}), "PAINT", toggle,
                        [&closeUps] { closeUps.Decals(); });
    // Captures column by reference, which holds because the lambda is called only while this
    // function runs.
    auto addCloseUp = [&column, inside](const std::string& name,
                                        const char* picture) -> GameObject& {
        // The picture keeps the camera's 36:22 shape.
        GameObject& frame =
            hud::Placed(column, name, At(kTopLeft, {0, 130}, {inside, inside * 22 / 36}));
        hud::Fill(frame, hud::kWhite, 12).sprite = picture;
        frame.SetActive(false);
        return frame;
    };
    // Frame and camera have to stay paired: the frame showing kWheelsPicture goes with the camera
    // that draws it, and likewise for the decals.
    closeUps.WheelsImage = addCloseUp("WheelsPanel", kWheelsPicture);
    closeUps.DecalsImage = addCloseUp("DecalsPanel", kDecalsPicture);
    closeUps.CameraWheel = stage.wheelCamera;
    closeUps.CameraDecals = stage.decalCamera;

    auto& selectButton =
        menu::AddMenuButton(ActionSlot(panel, "SelectSkin"), "SelectSkin", ActionPlace(), "SELECT",
                            {menu::kPlay, 30, 24}, [&skins] { skins.OnSelect(); });
    skins.selectButton = selectButton.gameObject().parent();
    // No click handler is attached here; AddShowroomScreens adds ShowroomPurchase::BuySkin once
    // that component exists.
    PriceButton unlock = AddPriceButton(panel, "UnlockSkin", "UNLOCK");
    skins.unlockButton = unlock.button->gameObject().parent();
    skins.unlockPrice = *unlock.price;
    menu::MakeNavigable(panel, &selectButton, [&menu] { menu.bikeSelection_Back(); });
    return skins;
}

}  // namespace

void AddShowroomScreens(MenuLayout& layout) {
    engine::Engine& engine = layout.scene.engine();
    // Models and skin textures are registered from the game's data before the stage and the
    // screens that use them are built.
    RegisterShowroomModels(engine, layout.content.tables.data);
    RegisterSkinTextures(engine, layout.content.tables.data);
    const Stage stage = BuildStage(layout.scene);
    CharacterSelectionT20& cars = BuildCarScreen(layout, *stage.turntable);
    SkinSelection& skins = BuildSkinScreen(layout, cars, stage);

    // Comes after both screens because it holds handles to both and its methods are bound to their
    // buttons.
    auto& purchase = layout.scene.CreateObject("ShowroomPurchase").AddComponent<ShowroomPurchase>();
    purchase.characterSelection = cars;
    purchase.skinSelection = skins;
    MainUIHandler& menu = layout.handler;
    engine::ui::ModalLayer& modal = engine::ui::CreateModalLayer(layout.scene, 1100);
    engine::ui::PopupDef popup;
    popup.name = "TooFewCoinsPopup";
    popup.title = "NOT ENOUGH COINS";
    popup.text = ShortfallMessage(0);
    // FREE COINS has to stay first, as the recolouring below takes buttons.front(). CLOSE has no
    // action of its own.
    popup.buttons = {{"FreeCoinsVideo", "FREE COINS", [&menu] { menu.ShowRewardBasedVideo(); }},
                     {"CloseCoinsPopup", "CLOSE", {}}};
    popup.size = {660, 320};
    popup.card = {0.09f, 0.1f, 0.2f, 1.0f};
    popup.button = menu::kGarage;
    purchase.tooFewCoins = engine::ui::BuildPopup(modal, popup);
    // Done after BuildPopup, since popup.button gives one colour for the whole popup.
    purchase.tooFewCoins->buttons.front()->gameObject().GetComponent<engine::ui::Image>()->color =
        menu::kFreeCoins;
    // Each slot holds its one button.
    cars.buyButton->GetComponentsInChildren<engine::ui::Button>(true).front()->onClick.Add(
        purchase, &ShowroomPurchase::BuyCar);
    // unlockButton is the slot, so the button is looked up under it. front() needs at least one
    // match, so the button must stay inside its slot.
    skins.unlockButton->GetComponentsInChildren<engine::ui::Button>(true).front()->onClick.Add(
        purchase, &ShowroomPurchase::BuySkin);
}

}  // namespace game
