// The menu's own screens: the main menu, the parking type, the difficulty, the loading screen, and
// the popups over them (a closed difficulty, no video for free coins, the quit confirmation).
// Button object names are what `--press` finds; docs/menus.md lists them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/popup.h"
#include "game/menus/loading_screen.h"
#include "game/menus/mode_selection.h"
#include "game/menus/parking_selection.h"
#include "game/scenes/menu_canvas_fit.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/menu_look.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ui::Button;
using hud::At;
using hud::kBottom;
using hud::kBottomLeft;
using hud::kBottomRight;
using hud::kCentre;
using hud::kTop;
using hud::Placement;
using namespace menu;

// A button bound to one of the handler's operations.
template <class... Arg>
void Bind(Button& button, MainUIHandler& handler, void (MainUIHandler::*operation)(Arg...),
          Arg... argument) {
    // The arguments are fixed when the button is bound and handed to the operation on each click.
    // Arg is deduced from both the operation and the arguments, so their types must match exactly:
    // TurnOnUI takes a UIScreens value, not an int.
    button.onClick.Add(handler, operation, argument...);
}

// A shape of a card's picture, centred at `centre` of the picture.
void Shape(GameObject& picture, const std::string& name, glm::vec2 centre, glm::vec2 size,
           glm::vec4 colour, float radius) {
    // Anchor and pivot are both the middle, so {0, 0} is the picture's centre, with x growing to
    // the right and y downwards. Later shapes draw over earlier ones, which the pictures below
    // rely on.
    hud::Fill(hud::Placed(picture, name, {kCentre, kCentre, centre, size}), colour, radius);
}

constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 0.95f};
constexpr glm::vec4 kInkDim{1.0f, 1.0f, 1.0f, 0.55f};

void DrawFuelPump(GameObject& picture) {
    Shape(picture, "Pump", {-18, 4}, {58, 92}, kInk, 8);
    Shape(picture, "Display", {-18, -20}, {40, 24}, {0.2f, 0.25f, 0.35f, 1}, 4);
    Shape(picture, "Hose", {22, 0}, {8, 56}, kInk, 4);
    // Joins the pump to the hose: it runs from x -2 to 26, starting inside the pump, whose right
    // edge is at 11, and ending flush with the hose's outer edge.
    Shape(picture, "HoseTop", {12, -26}, {28, 8}, kInk, 4);
    Shape(picture, "Nozzle", {26, 30}, {18, 14}, kInk, 4);
    Shape(picture, "Base", {-18, 52}, {80, 10}, kInkDim, 4);
}

void DrawLevels(GameObject& picture) {
    for (int floor = 0; floor < 3; ++floor) {
        // The floors go from the bottom up, at y 40, 6 and -28.
        const float y = 40.0f - 34.0f * static_cast<float>(floor);
        Shape(picture, "Floor" + std::to_string(floor), {0, y}, {150, 10}, kInk, 4);
        // Each car stands exactly on its floor: its centre is 12 above the floor's, which is half
        // the car's 14 plus half the floor's 10. The cars step right as they climb, at x -40, -4
        // and 32, to suggest a ramp.
        Shape(picture, "Car" + std::to_string(floor),
              {-40.0f + 36.0f * static_cast<float>(floor), y - 12}, {34, 14}, kInkDim, 5);
    }
    // The pillars reach from -33 to 45, the top edge of the highest floor to the bottom edge of
    // the lowest. A change to the floors' spacing or thickness has to be carried over here.
    Shape(picture, "PillarLeft", {-70, 6}, {8, 78}, kInk, 3);
    Shape(picture, "PillarRight", {70, 6}, {8, 78}, kInk, 3);
}

void DrawTightBay(GameObject& picture) {
    Shape(picture, "CarLeft", {-62, 6}, {44, 84}, kInkDim, 10);
    Shape(picture, "CarRight", {62, 6}, {44, 84}, kInkDim, 10);
    // The player's car is in full ink between two dim neighbours, with 19 pixels free on either
    // side.
    Shape(picture, "Yours", {0, 14}, {42, 80}, kInk, 10);
    Shape(picture, "Windscreen", {0, -6}, {30, 16}, {0.2f, 0.25f, 0.35f, 1}, 4);
    Shape(picture, "Kerb", {0, 60}, {190, 8}, kInk, 3);
}

// One, two or three pips: how hard a difficulty is.
void DrawPips(GameObject& picture, int pips) {
    for (int i = 0; i < 3; ++i) {
        const float x = 44.0f * (static_cast<float>(i) - 1.0f);
        // The pips that don't count are still drawn, only faintly, so a single bright one reads as
        // one out of three. A radius of 17 on a 34 pixel square makes them round.
        Shape(picture, "Pip" + std::to_string(i), {x, 0}, {34, 34},
              i < pips ? kInk : glm::vec4{1, 1, 1, 0.22f}, 17);
    }
}

GameObject& Picture(Button& card) {
    // Only for buttons made by AddChoiceCard, which gives each card a "Picture" child; the result
    // of Find is dereferenced without a check.
    return *card.gameObject().Find("Picture");
}

// Three cards side by side, a little below the middle of the screen.
Placement CardAt(int column, glm::vec2 size) {
    // The cards stand 36 apart and column 1 is the middle one. With cards 340 wide the step is
    // 376, so the row's outer edges lie 546 from the centre, inside the 640 of the reference
    // canvas.
    const float step = size.x + 36;
    return {kCentre, kCentre, {step * static_cast<float>(column - 1), 50}, size};
}

// Opens the popup, if it is still there.
std::function<void()> Opener(engine::Handle<engine::ui::Popup> popup) {
    // The handle is copied into the function and looked up at each call, so a button may keep the
    // function after the popup is destroyed; the call then does nothing.
    return [popup] {
        if (engine::ui::Popup* p = popup.Get()) p->Show();
    };
}

void AddMainMenu(MenuLayout& layout, engine::Handle<engine::ui::Popup> quit) {
    MainUIHandler& handler = layout.handler;
    GameObject& panel = layout.AddScreen(UIScreens::MAIN_MENU, "MainMenuPanel");
    AddBackdrop(panel);
    AddTitle(panel, "PARKING", "Park it right, beat the clock");
    // The handler itself holds this balance, while the parking and difficulty screens keep theirs
    // in their own components.
    handler.CoinsText = AddCoinBalance(panel);

    // Like most buttons here, it is made with an empty callback and bound to the handler on the
    // next line.
    Button& play = AddMenuButton(panel, "PlayButton", {kCentre, kCentre, {0, -10}, {440, 124}},
                                 "PLAY", {kPlay, 56, 34}, {});
    Bind(play, handler, &MainUIHandler::Play);
    Button& garage =
        AddMenuButton(panel, "GarageButton", {kCentre, kCentre, {-146, 126}, {272, 86}}, "GARAGE",
                      {kGarage, 30, 26}, {});
    Bind(garage, handler, &MainUIHandler::TurnOnUI, UIScreens::CharacterSelection);
    Button& freeCoins =
        AddMenuButton(panel, "FreeCoinsButton", {kCentre, kCentre, {146, 126}, {272, 86}},
                      "FREE COINS", {kFreeCoins, 28, 26}, {});
    Bind(freeCoins, handler, &MainUIHandler::ShowRewardBasedVideo);
    // A gold tag on the button's corner: what a video pays.
    GameObject& tag =
        hud::Placed(freeCoins.gameObject(), "Bonus", {{1, 0}, {0.5f, 0.5f}, {-22, 0}, {92, 36}});
    // The tag hangs on the button's top right corner by its own middle: 92 wide and centred 22
    // inside the edge, it sticks out 24 to the right and 18 above.
    hud::Panel(tag, hud::kGold, 18);
    // The amount is built from the constant, as on the parking screen's button, so the two labels
    // cannot disagree.
    hud::Label(tag, "+" + std::to_string(kMenuVideoCoins), {20, {0.35f, 0.2f, 0.0f, 1}, true});

    // This only opens the confirmation; the game quits from the popup's YES button.
    AddMenuButton(panel, "QuitButton", At(kBottomLeft, {28, -28}, {170, 62}), "QUIT",
                  {kQuit, 24, 31}, Opener(quit));
    // The settings' builder puts its button here.
    hud::Placed(panel, "SettingsSlot", At(kBottomRight, {-28, -28}, {200, 62}));
    // Decided once, while the menu is built: the URL must be set on the handler before then, or
    // the button is missing for this scene. Its offset of -252 clears the settings slot, 28 from
    // the edge and 200 wide, by 24.
    if (!handler.moreGamesURL.empty()) {
        Button& more =
            AddMenuButton(panel, "MoreGamesButton", At(kBottomRight, {-252, -28}, {230, 62}),
                          "MORE GAMES", {kQuiet, 24, 31}, {});
        Bind(more, handler, &MainUIHandler::MoreGame);
    }
    // Esc and the pad's B ask the same question as the QUIT button instead of leaving at once.
    MakeNavigable(panel, &play, Opener(quit));
}

void AddParkingSelection(MenuLayout& layout) {
    MainUIHandler& handler = layout.handler;
    GameObject& panel = layout.AddScreen(UIScreens::PARKING_SELECTION, "ParkingSelectionPanel");
    // The component is added first and its fields are filled in as the widgets they point to are
    // made.
    auto& screen = panel.AddComponent<ParkingSelection>();
    AddBackdrop(panel);
    AddTitle(panel, "CHOOSE PARKING");
    Bind(AddBackButton(panel, "ParkingBackButton", {}), handler,
         &MainUIHandler::ParkingSelectionBack);
    screen.CoinsText = AddCoinBalance(panel);

    const glm::vec2 size{340, 300};
    Button& gas = AddChoiceCard(panel, "GasStationButton", CardAt(0, size), "GAS STATION",
                                "Three difficulties, with fuel stops along the way",
                                {0.86f, 0.3f, 0.24f, 1}, {});
    Bind(gas, handler, &MainUIHandler::GasStationParking);
    DrawFuelPump(Picture(gas));
    Button& multi =
        AddChoiceCard(panel, "MultiLevelButton", CardAt(1, size), "MULTI-LEVEL",
                      "Ramps and bays on every floor of the garage", {0.2f, 0.46f, 0.88f, 1}, {});
    Bind(multi, handler, &MainUIHandler::MultiLevelParking);
    DrawLevels(Picture(multi));
    Button& tricky =
        AddChoiceCard(panel, "TrickyButton", CardAt(2, size), "TRICKY",
                      "Squeeze into the tightest bays in town", {0.58f, 0.3f, 0.84f, 1}, {});
    Bind(tricky, handler, &MainUIHandler::TrickyParking);
    DrawTightBay(Picture(tricky));

    Button& freeCash =
        AddMenuButton(panel, "ParkingFreeCoinsButton", At(kBottom, {0, -30}, {360, 66}),
                      "FREE COINS  +" + std::to_string(kMenuVideoCoins), {kFreeCoins, 24, 33}, {});
    Bind(freeCash, handler, &MainUIHandler::ShowRewardBasedVideo);
    freeCash.interactable = false;  // until a video can be shown
    // The component gets the button so that it can enable it later; it starts out disabled.
    screen.FreeCashButton = freeCash;
    // Runs the same operation as the BACK button, so a change to one needs the other changed too.
    // The capture refers to the handler itself, not to the local name, and stays valid for as long
    // as the handler lives.
    MakeNavigable(panel, &gas, [&handler] { handler.ParkingSelectionBack(); });
}

void AddModeSelection(MenuLayout& layout) {
    MainUIHandler& handler = layout.handler;
    GameObject& panel = layout.AddScreen(UIScreens::MODE_SELECTION, "ModeSelectionPanel");
    AddBackdrop(panel);
    AddTitle(panel, "CHOOSE DIFFICULTY", "Gas station");
    Bind(AddBackButton(panel, "ModeBackButton", {}), handler, &MainUIHandler::ModeSelectionBack);
    auto& screen = panel.AddComponent<ModeSelection>();
    screen.CoinsText = AddCoinBalance(panel);

    // The cards are 20 higher than the parking ones, which leaves 92 pixels for the wrapped
    // caption.
    const glm::vec2 size{320, 320};
    Button& easy = AddChoiceCard(panel, "EasyButton", CardAt(0, size), "EASY",
                                 "Roomy bays and plenty of time on the clock", kEasy, {});
    Bind(easy, handler, &MainUIHandler::ModeSelectionEasy);
    DrawPips(Picture(easy), 1);
    Button& medium = AddChoiceCard(panel, "MediumButton", CardAt(1, size), "MEDIUM",
                                   "Pass every checkpoint before the bay counts", kMedium, {});
    Bind(medium, handler, &MainUIHandler::ModeSelectionMedium);
    DrawPips(Picture(medium), 2);
    // The radius is the choice card's own 24. The marker is made after the card's picture, so its
    // shade dims the pips too.
    AddLockMarker(medium.gameObject(), 24);
    Button& hard = AddChoiceCard(panel, "HardButton", CardAt(2, size), "HARD",
                                 "Tight turns, tighter bays, no time to spare", kHard, {});
    Bind(hard, handler, &MainUIHandler::ModeSelectionHard);
    DrawPips(Picture(hard), 3);
    AddLockMarker(hard.gameObject(), 24);
    // The component receives the whole button, and the marker lies under it at "Center/locked".
    // Easy has no marker and is not handed over.
    screen.MediumMode = medium.gameObject();
    screen.HardMode = hard.gameObject();
    MakeNavigable(panel, &easy, [&handler] { handler.ModeSelectionBack(); });
}

void AddLoading(MenuLayout& layout) {
    MainUIHandler& handler = layout.handler;
    GameObject& panel = layout.AddScreen(UIScreens::LOADING, "LoadingPanel");
    AddBackdrop(panel);
    auto& loading = panel.AddComponent<LoadingScreen>();
    GameObject& card = hud::Placed(panel, "Card", {kCentre, kCentre, {0, 0}, {700, 330}});
    hud::Panel(card, kCard, 28);
    GameObject& ring = hud::Placed(card, "Spinner", At(kTop, {0, 34}, {96, 96}));
    // A faint full ring serves as the track. The gold sweep below uses the same sprite and is
    // stretched over it, so the two always line up.
    hud::Fill(ring, {1, 1, 1, 0.15f}, 0).sprite = "ring";
    GameObject& sweep = hud::Stretched(ring, "Sweep");
    engine::ui::Image& spinner = hud::Fill(sweep, hud::kGold, 0);
    spinner.sprite = "ring";
    spinner.fillMethod = engine::ui::FillMethod::Radial360;
    // Three tenths of a circle, an arc of 108 degrees. The loading component gets this image as
    // its spinner.
    spinner.fillAmount = 0.3f;
    loading.spinner = spinner;
    hud::AddLabel(card, "Title", At(kTop, {0, 146}, {640, 64}), "LOADING", {48, hud::kWhite, true});
    // Empty until the loading component has a level to name.
    loading.levelText =
        hud::AddLabel(card, "LevelText", At(kTop, {0, 214}, {640, 40}), "", {26, hud::kGold, true});
    hud::AddLabel(card, "Tip", At(kTop, {0, 266}, {640, 34}),
                  "Hold the car still in the bay until the ring fills", {20, hud::kCaption});
    // Nothing loads while "Parking" names no parking type: Esc or B leads back to the main menu.
    MakeNavigable(panel, nullptr, [&handler] { handler.TurnOnUI(UIScreens::MAIN_MENU); });
}

engine::ui::PopupButtonDef PopupButton(const std::string& name, const std::string& label,
                                       std::function<void()> onClick = {}) {
    engine::ui::PopupButtonDef button;
    button.name = name;
    button.label = label;
    button.onClick = std::move(onClick);
    return button;
}

engine::ui::Popup& AddPopup(engine::ui::ModalLayer& modal, const std::string& name,
                            const std::string& title, const std::string& text,
                            std::vector<engine::ui::PopupButtonDef> buttons) {
    engine::ui::PopupDef def;
    def.name = name;
    def.title = title;
    def.text = text;
    // The order is kept by the popup: AddPopups relies on front() being the first button given
    // here and back() the last.
    def.buttons = std::move(buttons);
    def.size = {660, 320};
    def.card = {0.09f, 0.1f, 0.2f, 1.0f};
    // One colour for all of a popup's buttons; a button that should differ is recoloured after the
    // popup is built, as YES is.
    def.button = kGarage;
    return engine::ui::BuildPopup(modal, def);
}

// The popups draw above every panel of the canvas; returns the quit confirmation.
engine::ui::Popup& AddPopups(MenuLayout& layout) {
    MainUIHandler& handler = layout.handler;
    // All three popups share this one layer, and the canvas fit is added to it once for all of
    // them.
    engine::ui::ModalLayer& modal = engine::ui::CreateModalLayer(layout.scene);
    modal.gameObject().AddComponent<MenuCanvasFit>();
    engine::ui::Popup& mode =
        AddPopup(modal, "ModeWarning", "LOCKED", "", {PopupButton("ModeWarningClose", "OK")});
    handler.ModeWarning = mode.gameObject();
    // The text is left empty above because the handler fills in this message itself, so it needs
    // both the popup's object and its message.
    handler.ModeWarningText = mode.message;
    engine::ui::Popup& video =
        AddPopup(modal, "RewardVideoWarning", "NO VIDEO YET",
                 "No video is ready to play right now. Try again in a moment.",
                 {PopupButton("RewardVideoWarningClose", "OK")});
    handler.RewardVideoWarning = video.gameObject();
    // The YES callback runs long after the building is done, so it captures the engine's address
    // and not `layout`.
    engine::Engine* engine = &layout.scene.engine();
    engine::ui::Popup& quit =
        AddPopup(modal, "QuitConfirm", "QUIT?", "Leave the game? Your progress is saved.",
                 {PopupButton("QuitYes", "YES", [engine] { engine->RequestQuit(); }),
                  PopupButton("QuitNo", "NO")});
    // YES is the first button in the list above and NO the last. Swapping them would turn NO red
    // and put the first focus on YES.
    quit.buttons.front()->gameObject().GetComponent<engine::ui::Image>()->color = kQuit;
    quit.firstSelected = quit.buttons.back().Get();  // a stray Enter keeps the game running
    return quit;
}

}  // namespace

void AddMainMenuScreens(MenuLayout& layout) {
    // The popups come first because the main menu's QUIT button and back key need the confirmation
    // to open.
    engine::ui::Popup& quit = AddPopups(layout);
    AddMainMenu(layout, quit);
    AddParkingSelection(layout);
    AddModeSelection(layout);
    AddLoading(layout);
}

}  // namespace game
