/*
 * Builds one shared card layout for the five level lists, with the button component as the part
 * that varies. RegisterLevelTemplates gives Register a path, a ribbon word and an accent per list;
 * Register leaves a builder with the engine, and that builder runs BuildCard on the root object it
 * is handed. BuildCard creates the handler early, then stores each part in it as the part is made.
 */
#include "game/scenes/level_card_template.h"

#include <string>

#include "engine/ui/ui_rect.h"
#include "game/menus/level_grids.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/menu_textures.h"

namespace game {
namespace {

using namespace hud;

constexpr float kPictureWidth = 256;
constexpr float kPictureHeight = 144;  // the pictures' own 16:9
constexpr glm::vec4 kFrame{0.17f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 kSign{0.3f, 0.36f, 0.46f, 1.0f};
constexpr glm::vec4 kDarkStar{0.3f, 0.33f, 0.38f, 1.0f};
constexpr glm::vec4 kLockShade{0.04f, 0.05f, 0.08f, 0.6f};
constexpr const char* kStars = "\u2605\u2605\u2605";

// `ribbon` is a borrowed pointer. The string literals passed by RegisterLevelTemplates outlive the
// stored builders; a temporary string's buffer would not.
struct CardLook {
    const char* ribbon;  // the list's name on the picture's corner
    glm::vec4 accent;
};

// `ButtonHandler` must be a component that has every field assigned below, under these exact
// names, since the fields are reached by name and not through a base class.
template <class ButtonHandler>
void BuildCard(engine::GameObject& root, const CardLook& look) {
    root.AddComponent<engine::ui::UiRect>().Place(kTopLeft, kTopLeft, {0, 0}, kLevelCardSize);
    Panel(root, kCard, 16, true);
    auto& button = root.AddComponent<engine::ui::Button>();
    auto& handler = root.AddComponent<ButtonHandler>();
    handler.button = button;

    engine::GameObject& frame =
        Placed(root, "Picture", {kTop, kTop, {0, 8}, {kPictureWidth, kPictureHeight}});
    Fill(frame, kFrame, 10);
    // Created before the icon, so a level's picture lies over the sign.
    AddLabel(frame, "Sign", At(kCentre, {0, 0}, {120, 100}), "P", {84, kSign, true});
    engine::GameObject& icon = Stretched(frame, "Icon");
    auto& picture = Fill(icon, kWhite, 10);
    handler.levelIcon = picture;
    handler.colorLocked = {0.42f, 0.45f, 0.52f, 1.0f};
    handler.normalLocked = kWhite;

    engine::GameObject& ribbon = Placed(frame, "Ribbon", At(kTopLeft, {8, 8}, {96, 24}));
    Fill(ribbon, look.accent, 12);
    Label(ribbon, look.ribbon, {13, kWhite, true});

    engine::GameObject& lock = Stretched(frame, "Locked");
    Fill(lock, kLockShade, 10);
    Fill(Placed(lock, "Padlock", At(kCentre, {0, -10}, {72, 72})), kWhite, 0).sprite =
        menu::kLockTexture;
    AddLabel(lock, "Caption", At(kBottom, {0, -8}, {200, 24}), "LOCKED", {15, kGold, true});
    handler.lockedImage = lock;

    // Comes to 158: the title then fills 158 to 188 and the description 188 to 232, just inside
    // the card's height of 236. A taller picture needs a taller card.
    const float textTop = 8 + kPictureHeight + 6;
    handler.levelName = AddLabel(root, "Title", At(kTopLeft, {12, textTop}, {160, 30}), "Level",
                                 {22, kWhite, true, engine::ui::HAlign::Left});
    engine::ui::Text& about =
        AddLabel(root, "Description", At(kTopLeft, {12, textTop + 30}, {248, 44}), "",
                 {15, kCaption, false, engine::ui::HAlign::Left, engine::ui::VAlign::Top});
    about.wrap = true;
    handler.description = about;

    // Gold is laid over dark: a button refreshed after its following level opened shows gold.
    const Placement stars = At(kTopRight, {-10, textTop}, {92, 30});
    engine::GameObject& dark = Placed(root, "DarkStars", stars);
    Label(dark, kStars, {24, kDarkStar, true, engine::ui::HAlign::Right});
    // Both star sets start switched off, so a freshly built card shows no stars.
    dark.SetActive(false);
    handler.DarkStars = dark;
    engine::GameObject& gold = Placed(root, "GoldStars", stars);
    Label(gold, kStars, {24, kGold, true, engine::ui::HAlign::Right});
    gold.SetActive(false);
    handler.GoldStars = gold;
}

template <class ButtonHandler>
void Register(engine::Engine& engine, const char* path, CardLook look) {
    // `look` is captured by value because the builder can run after this call's parameter is gone.
    engine.RegisterTemplate(
        path, [look](engine::GameObject& root) { BuildCard<ButtonHandler>(root, look); });
}

}  // namespace

void RegisterLevelTemplates(engine::Engine& engine) {
    Register<LevelButtonHandler>(engine, EasyLevels::kTemplatePath,
                                 {"EASY", {0.2f, 0.62f, 0.3f, 1}});
    Register<MediumLevelButtonHandler>(engine, MediumLevels::kTemplatePath,
                                       {"MEDIUM", {0.9f, 0.55f, 0.1f, 1}});
    Register<HardLevelButtonHandler>(engine, HardLevels::kTemplatePath,
                                     {"HARD", {0.8f, 0.2f, 0.18f, 1}});
    Register<TrickyLevelButtonHandler>(engine, TrickyLevels::kTemplatePath,
                                       {"TRICKY", {0.55f, 0.3f, 0.8f, 1}});
    Register<MultiLevelButtonHandler>(engine, MultiLevels::kTemplatePath,
                                      {"GARAGE", {0.2f, 0.45f, 0.85f, 1}});
}

}  // namespace game
