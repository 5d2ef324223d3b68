#include "game/scenes/hud_dialogs.h"

#include <string>
#include <vector>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_screen.h"
#include "game/ads/scene_ad_hooks.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/results/level_complete.h"
#include "game/results/level_fail.h"
#include "game/scenes/hud_icons.h"
#include "game/scenes/hud_labels.h"
#include "game/scenes/hud_parts.h"
#include "game/scenes/hud_reward_panel.h"
#include "game/scenes/hud_scaler.h"
#include "game/scenes/hud_timeline.h"

namespace game::hud {

using engine::GameObject;
using engine::Handle;

namespace {

// The level-complete dialog's cues after it shows, seconds of game time: the reward first (its
// panel shows kRewardPanelDelay_s after its cue and pays as it shows), then the buttons, once the
// reward is up: leaving earlier would forfeit it, and a tap meant for the car can't hit NEXT the
// instant the level ends.
constexpr float kRewardCue_s = 0.4f;
constexpr float kButtonsCue_s = kRewardCue_s + kRewardPanelDelay_s + 0.4f;
// The refuelling banner stands this long, then makes way for the drive to the parking spot.
constexpr float kRefuellingBanner_s = 4.0f;

// A full-screen shade that takes every tap, with a centred card on it.
GameObject& ShadedCard(GameObject& canvas, const std::string& name, GameObject*& card, glm::vec2 size,
                       const std::string& cardName = "Card") {
    GameObject& root = Stretched(canvas, name);
    Fill(root, kShade, 0, true);
    card = &Placed(root, cardName, At(kCentre, {0, 0}, size));
    Panel(*card, kCard, 22, true);
    return root;
}

// A coloured band across the top of a card, rounded with the card above and square below.
GameObject& Header(GameObject& card, const std::string& name, glm::vec2 size, glm::vec4 color, const std::string& title,
                   const LabelStyle& titleStyle) {
    color.a = 1;  // the band and its square base overlap: see-through colour would show the seam
    GameObject& header = Placed(card, name, At(kTop, {0, 0}, size));
    Fill(header, color, 22);
    Fill(Placed(header, "Base", At(kBottom, {0, 0}, {size.x, 24})), color, 0);
    Label(Stretched(header, "Title"), title, titleStyle);
    return header;
}

std::function<void()> Then(Handle<GameObject> hide, std::function<void()> action) {
    if (!action) return {};
    return [hide, action = std::move(action)] {
        hide->SetActive(false);
        action();
    };
}

}  // namespace

void AddBanners(GameObject& canvas, bool withRefuelling, HudRefs& refs) {
    // A sign that stays up all level long in the easier lists: small enough to leave the road in
    // view. On narrow screens both banners stand lower (see kNarrowWarningTop).
    HudScaler& scaler = *canvas.GetComponent<HudScaler>();
    GameObject& warning = canvas.CreateChild("WarningText");
    scaler.Arrange(warning, At(kTop, {0, 176}, {340, 40}),
                   At(kTop, {0, kNarrowWarningTop}, {340, 40}));
    warning.SetTag(kWarningTextTag);
    Fill(warning, {0.82f, 0.24f, 0.1f, 0.9f}, 12);
    refs.warningLabel = Label(warning, "", {20, kWhite, true});
    warning.AddComponent<BackdropWhileText>();
    refs.warningText = warning;
    if (!withRefuelling) return;

    GameObject& banner = canvas.CreateChild("FinalParkingDialog");
    scaler.Arrange(banner, At(kTop, {0, 240}, {520, 86}),
                   At(kTop, {0, kNarrowBannersTop}, {520, 86}));
    Panel(banner, kCard, 16);
    GameObject& stripe = Placed(banner, "Stripe", At(kTopLeft, {0, 0}, {10, 86}));
    Fill(stripe, kAccent, 5);
    AddLabel(banner, "Caption", At(kTop, {0, 10}, {480, 20}), "TANK FULL", {14, kAccent, true});
    refs.FinalParkingText =
        AddLabel(banner, "FinalParkingText", At(kTop, {0, 32}, {480, 44}), "Now go to the parking spot", {24, kWhite, true});
    auto& timeline = banner.AddComponent<Timeline>();
    timeline.cues.push_back({kRefuellingBanner_s, [b = Handle<GameObject>(banner)] { b->SetActive(false); }});
    banner.SetActive(false);
    refs.FinalParkingDialog = banner;
}

void AddNewModePanel(GameObject& canvas, const HudActions& actions, HudRefs& refs) {
    GameObject* card = nullptr;
    GameObject& root = ShadedCard(canvas, "NewModeUnlockedPanel", card, {520, 340});
    Header(*card, "Header", {520, 72}, kGold, "NEW MODE", {30, {0.12f, 0.1f, 0.05f, 1.0f}, true});
    refs.NewModeUnlockedText = AddLabel(*card, "NewModeUnlockedText", At(kTop, {0, 84}, {480, 150}), "Unlocked!",
                                        {28, kGold, true});
    const auto made = AddButtonRow(
        *card, kBottom, {0, -92}, 64, 20,
        {{"PlayButton", "PLAY", 200, {kGo, 22}, Then(root, actions.playNewMode), kIconPlay},
         {"ChooseModeButton", "CHOOSE MODE", 220, {kButton, 18}, actions.modeSelection}});
    refs.buttons.playNewMode = made[0];
    refs.buttons.chooseMode = made[1];
    root.SetActive(false);
    refs.NewModeUnlockedPanel = root;
}

void AddCompleteDialog(GameObject& canvas, const HudActions& actions, const GameData* tables, HudRefs& refs) {
    GameObject* card = nullptr;
    GameObject& root = ShadedCard(canvas, "LevelCompleteDialog", card, {560, 480}, "LevelCompleteDialog");
    Header(*card, "Header", {560, 96}, kGo, "LEVEL COMPLETE", {36, kWhite, true});
    AddLabel(*card, "Stars", At(kTop, {0, 108}, {400, 58}), "\u2605 \u2605 \u2605", {46, kGold, true});
    AddLabel(*card, "Message", At(kTop, {0, 168}, {480, 28}), "Parked in time!", {20, kCaption});
    card->SetActive(false);  // LevelComplete shows it

    GameObject& reward = Placed(root, "RewardPanel", At(kCentre, {0, 30}, {500, 120}));
    BuildRewardPanel(reward, tables);
    reward.SetActive(false);

    GameObject& buttons = Stretched(root, "LevelCompleteButtons");
    const auto made = AddButtonRow(
        buttons, kCentre, {0, 120}, 64, 16,
        {{"NextButton", "NEXT", 180, {kGo, 24}, actions.next, kIconNext},
         {"RestartButton", "RESTART", 150, {kButton, 18}, actions.restart, kIconRestart},
         {"MenuButton", "MENU", 150, {kButton, 18}, actions.menu, kIconMenu}});
    refs.buttons.next = made[0];
    refs.buttons.completeRestart = made[1];
    refs.buttons.completeMenu = made[2];
    buttons.SetActive(false);

    auto& complete = root.AddComponent<LevelComplete>();
    complete.LevelCompleteDialog = *card;
    complete.LevelCompleteButtons = buttons;
    complete.RewardPanel = reward;
    auto& timeline = root.AddComponent<Timeline>();
    const Handle<LevelComplete> dialog = complete;
    timeline.cues = {{kRewardCue_s, [dialog] { dialog->EnableRewardPanel(); }},
                     {kButtonsCue_s, [dialog] { dialog->EnableButtons(); }}};
    root.AddComponent<ShowInter>();
    root.SetActive(false);
    refs.LevelCompleteDialog = root;
}

void AddFailDialog(GameObject& canvas, const HudActions& actions, HudRefs& refs) {
    GameObject* card = nullptr;
    GameObject& root = ShadedCard(canvas, "LevelFailDialog", card, {520, 340});
    GameObject& timeUp = Header(*card, "TimeUp", {520, 110}, kStop, "TIME UP", {46, kWhite, true});
    timeUp.SetActive(false);  // LevelFail shows it
    AddLabel(*card, "Message", At(kTop, {0, 124}, {460, 64}), "The countdown ran out.\nTry that one again!",
             {20, kCaption});
    const auto made =
        AddButtonRow(*card, kBottom, {0, -92}, 64, 16,
                     {{"RestartButton", "RESTART", 170, {kGo, 20}, actions.restart, kIconRestart},
                      {"MenuButton", "MENU", 140, {kButton, 18}, actions.menu, kIconMenu},
                      {"RateButton", "RATE", 140, {kButton, 18}, actions.rate, kIconRate}});
    refs.buttons.failRestart = made[0];
    refs.buttons.failMenu = made[1];
    refs.buttons.rate = made[2];
    root.AddComponent<LevelFail>().TimeUp = timeUp;
    root.AddComponent<ShowInter>();
    root.SetActive(false);
    refs.LevelFailDialog = root;
}

void AddPausePanel(GameObject& canvas, const HudActions& actions, HudRefs& refs) {
    GameObject* card = nullptr;
    GameObject& root = ShadedCard(canvas, "PausePanel", card, {400, 462});
    const Handle<GameObject> panel = root;
    AddLabel(*card, "Title", At(kTop, {0, 20}, {360, 50}), "PAUSED", {34, kWhite, true});

    std::function<void()> resume;
    if (actions.pause)
        resume = [panel, then = actions.resume] {
            panel->SetActive(false);
            if (then) then();
        };
    struct Entry {
        const char* name;
        IconLook icon;
        float height;
        ButtonLook look;
        std::function<void()> onClick;
        Handle<engine::ui::Button>* ref;
    };
    const Entry entries[] = {
        {"ResumeButton", {kIconPlay, "RESUME", true}, 62, {kGo, 22}, resume, &refs.buttons.resume},
        {"RestartButton",
         {kIconRestart, "RESTART", true},
         56,
         {kButton, 18},
         actions.restart,
         &refs.buttons.pausedRestart},
        {"MenuButton",
         {kIconMenu, "MENU", true},
         56,
         {kButton, 18},
         actions.menu,
         &refs.buttons.pausedMenu},
        {"MusicButton",
         {kIconMusic, "MUSIC", true},
         56,
         {kButton, 18},
         actions.toggleMusic,
         &refs.buttons.music},
        {"SettingsButton",
         {kIconSettings, "SETTINGS", true},
         56,
         {kButton, 18},
         actions.settings,
         &refs.buttons.settings}};
    float y = 90;
    for (const Entry& e : entries) {
        if (!e.onClick) continue;
        *e.ref = AddIconButton(*card, e.name, At(kTop, {0, y}, {300, e.height}), e.icon, e.look,
                               e.onClick);
        y += e.height + 14;
    }
    // The card fits the buttons present.
    card->GetComponent<engine::ui::UiRect>()->Place(kCentre, kCentre, {0, 0}, {400, y + 16});
    if (engine::ui::Button* music = refs.buttons.music.Get()) music->gameObject().AddComponent<MusicStateLabel>();
    // Arrows, Tab and the d-pad move among its buttons, Enter or A presses one. Esc, B and the pad's
    // Start resume through the shortcuts, so the screen's own back does nothing.
    root.AddComponent<engine::ui::Screen>().firstSelected = refs.buttons.resume.Get();
    root.SetActive(false);
    refs.pausePanel = root;

    if (engine::ui::Button* pause = refs.buttons.pause.Get())
        pause->AddListener([panel, action = actions.pause] {
            action();
            panel->SetActive(true);
        });
}

}  // namespace game::hud
