/*
 * Draws a full-screen advert over the frozen scene and reports clicks and the way it closed
 * through the callbacks handed to Present. Present builds the objects on first use, stores the
 * show and freezes the scene; after that OverlayUpdate reads input, advances the clock, lets the
 * auto viewer act and refreshes the card. A set show_ means an advert is up, and elapsed_s_
 * measured against its timing decides what a press of the close button does. Closing goes through
 * Finish, which thaws the scene before it calls back. BeginFrame separately ends the spell in the
 * background that a click on the card begins.
 */
#include "packages/ads/advert_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace pkg::ads {
namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::UiRect;

constexpr glm::vec2 kCardSize_ref{760, 470};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kButton{0.08f, 0.09f, 0.12f, 0.92f};

GameObject& Box(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot,
                glm::vec2 offset, glm::vec2 size, glm::vec4 colour, float cornerRadius) {
    GameObject& o = parent.CreateChild(name);
    o.AddComponent<UiRect>().Place(anchor, pivot, offset, size);
    Image& image = o.AddComponent<Image>();
    image.color = colour;
    image.cornerRadius = cornerRadius;
    return o;
}

// Anchored to the middle of the parent's top edge, so offset.y counts down from there and rows are
// spaced by y alone.
Text& Label(GameObject& parent, const char* name, glm::vec2 offset, glm::vec2 size, float fontSize,
            bool bold, const std::string& text = "") {
    GameObject& o = parent.CreateChild(name);
    o.AddComponent<UiRect>().Place({0.5f, 0.0f}, {0.5f, 0.0f}, offset, size);
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.bold = bold;
    t.color = kWhite;
    return t;
}

// A button-looking box with a centred label; the screen hit-tests it itself.
GameObject& LabelledBox(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot,
                        glm::vec2 offset, glm::vec2 size, const char* label) {
    GameObject& box = Box(parent, name, anchor, pivot, offset, size, kButton, 12);
    Text& t = box.AddComponent<Text>();
    t.text = label;
    t.fontSize = 24;
    t.bold = true;
    t.color = kWhite;
    return box;
}

// Rounds up, so the text does not reach 0 s while time is left: 11.2 gives "12 s". Taking off 1e-9
// first keeps a value a hair above 3 at "3 s" instead of "4 s".
std::string WholeSeconds(double seconds) {
    return std::to_string(static_cast<long long>(std::ceil(seconds - 1e-9))) + " s";
}

}  // namespace

AdvertScreen::AdvertScreen(engine::Engine& engine, AdvertScreenDef def)
    : engine_(engine), def_(def) {}

// An advert still up would otherwise leave the scene frozen after the screen is gone. The closed
// callback is not called on this path.
AdvertScreen::~AdvertScreen() {
    if (show_) engine_.ThawScene();
}

bool AdvertScreen::Present(const AdvertShow& show, AdvertCallbacks callbacks) {
    // One advert at a time: a call while one is up returns false and leaves the running show and
    // its callbacks as they are.
    if (show_) return false;
    if (!parts_.root) Build();
    show_ = show;
    callbacks_ = std::move(callbacks);
    // The objects are reused from show to show, so whatever the last advert left behind has to be
    // set again here.
    elapsed_s_ = 0;
    confirmOpen_ = false;
    parts_.card->GetComponent<Image>()->color = glm::vec4(show.colour, 1.0f);
    parts_.subtitle->text = std::string(DisplayName(show.ad.format)) + " · " + show.ad.network +
                            (show.personalised ? "" : " · non-personalised");
    parts_.creative->text = "\u201c" + show.ad.creative + "\u201d";
    parts_.root->SetActive(true);
    engine_.FreezeScene();
    Refresh();
    if (def_.logAdverts)
        engine::log::Info("ads", "advert up: " + parts_.subtitle->text + ", " + show.ad.creative);
    return true;
}

bool AdvertScreen::closeButtonShown() const {
    // The 1e-9 absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, which must still count as 1 s. The other time checks use the same margin
    // and so agree with this one.
    return show_ && elapsed_s_ + 1e-9 >= show_->timing.closeAfter_s;
}

// A show that pays a reward counts to its full length, any other to its close time. With a length
// of 30 s and closing from 5 s, at 12 s the first reads "Reward in 18 s" and the second is empty.
std::string AdvertScreen::countdownText() const {
    if (!show_) return "";
    const AdvertTiming& t = show_->timing;
    if (show_->paysReward)
        return elapsed_s_ + 1e-9 < t.length_s ? "Reward in " + WholeSeconds(t.length_s - elapsed_s_)
                                              : "Reward earned";
    return elapsed_s_ + 1e-9 < t.closeAfter_s
               ? "Close in " + WholeSeconds(t.closeAfter_s - elapsed_s_)
               : "";
}

// With a reward, a length of 30 s and closing from 5 s, a press at 12 s opens the question and a
// press at 30 s finishes as watched. Without a reward, a press at 12 s finishes at once as not
// watched.
void AdvertScreen::PressClose() {
    if (!closeButtonShown() || confirmOpen_) return;
    const bool watched = elapsed_s_ + 1e-9 >= show_->timing.length_s;
    if (show_->paysReward && !watched) {
        confirmOpen_ = true;  // the video waits while the player decides
        Refresh();
        return;
    }
    Finish(watched);
}

// Giving up can report false outright: the question opens only before the end, and the clock
// stands still while it is open.
void AdvertScreen::AnswerGiveUp(bool giveUp) {
    if (!confirmOpen_) return;
    confirmOpen_ = false;
    if (giveUp)
        Finish(false);
    else
        Refresh();
}

void AdvertScreen::ClickBody() {
    // A backAt_s_ of zero or more means the application is already away, so further clicks do not
    // count until it is back.
    if (!show_ || confirmOpen_ || backAt_s_ >= 0) return;
    if (callbacks_.clicked) callbacks_.clicked();
    // The advertiser's page opens in front of the game, and the player comes back from it.
    engine::log::Info("ads", "advert clicked: the application goes to the background");
    backAt_s_ = engine_.time().realtimeSinceStartup() + def_.clickThroughAway_s;
    engine_.NotifyApplicationPause(true);
}

// Does not look at show_, so the application also comes back when the advert was closed in the
// meantime. A backAt_s_ of -1 means no return is due.
void AdvertScreen::BeginFrame(engine::Engine& engine) {
    if (backAt_s_ < 0 || engine.time().realtimeSinceStartup() + 1e-9 < backAt_s_) return;
    backAt_s_ = -1;
    engine.NotifyApplicationPause(false);
}

void AdvertScreen::OverlayUpdate(engine::Engine& engine) {
    if (!show_) return;
    ReadInput();
    // ReadInput may have closed the advert, so show_ is asked again here, and once more after
    // AutoView for the same reason.
    if (!show_) return;
    // The freeze stops game time, so a scaled step would leave the countdown stuck. Time spent on
    // the question does not count towards the reward.
    if (!confirmOpen_) elapsed_s_ += engine.time().unscaledDeltaTime();
    AutoView();
    if (show_) Refresh();
}

void AdvertScreen::ReadInput() {
    const engine::input::InputState* in = def_.input;
    if (!in) return;
    bool back = in->KeyPressed(engine::input::Key::Escape);
    for (int pad = 0; pad < engine::input::kMaxGamepads; ++pad)
        back = back || in->GamepadButtonPressed(pad, engine::input::GamepadButton::B);
    if (back) {
        // With the question open, Esc and B mean going back to the video, not closing it.
        if (confirmOpen_)
            AnswerGiveUp(false);
        else
            PressClose();
    }
    for (const engine::input::PointerEdge& edge : in->PointerEdges()) {
        // An earlier edge of the same frame may have closed the advert, hence the check of show_
        // for each one. Releases are skipped.
        if (!show_ || !edge.down) continue;
        // The order of the tests settles overlaps. An open question takes every press, and the
        // close button lies on top of the card, so it is tested first; otherwise closing would
        // count as a click on the advert.
        if (confirmOpen_) {
            if (Hit(parts_.resume, edge.x_px, edge.y_px))
                AnswerGiveUp(false);
            else if (Hit(parts_.giveUp, edge.x_px, edge.y_px))
                AnswerGiveUp(true);
        } else if (closeButtonShown() && Hit(parts_.close, edge.x_px, edge.y_px)) {
            PressClose();
        } else if (Hit(parts_.card, edge.x_px, edge.y_px)) {
            ClickBody();
        }
    }
}

void AdvertScreen::AutoView() {
    if (!def_.autoViewer || !show_) return;
    if (confirmOpen_) {
        AnswerGiveUp(true);
        return;
    }
    // Takes the later of the two times, because PressClose does nothing before the close time: a
    // length of 15 s with closing from 20 s waits until 20 s.
    const bool atEnd =
        elapsed_s_ + 1e-9 >= std::max(show_->timing.length_s, show_->timing.closeAfter_s);
    if (*def_.autoViewer == AutoViewer::CloseAtFirstMoment ? closeButtonShown() : atEnd) {
        PressClose();
        // Closing a rewarded video early opens the question, which is answered in the same frame.
        if (confirmOpen_) AnswerGiveUp(true);
    }
}

void AdvertScreen::Finish(bool watchedToEnd) {
    // The callbacks are moved out and show_ is cleared before closed runs as the last step, so
    // that callback may present the next advert straight away. Called any earlier, it would find
    // Present returning false.
    AdvertCallbacks callbacks = std::move(callbacks_);
    callbacks_ = {};
    show_.reset();
    confirmOpen_ = false;
    if (parts_.root) parts_.root->SetActive(false);
    engine_.ThawScene();
    if (def_.logAdverts)
        engine::log::Info(
            "ads", watchedToEnd ? "advert closed, watched to its end" : "advert closed early");
    if (callbacks.closed) callbacks.closed(watchedToEnd);
}

// Hidden parts are never hit, and without a UiSystem nothing is.
bool AdvertScreen::Hit(const engine::Handle<engine::GameObject>& object, float x, float y) const {
    if (!def_.ui || !object || !object->activeInHierarchy()) return false;
    return def_.ui->RectOf(engine_, *object).Contains({x, y});
}

void AdvertScreen::Refresh() {
    if (!show_) return;
    parts_.countdown->text = countdownText();
    parts_.close->SetActive(closeButtonShown() && !confirmOpen_);
    parts_.confirm->SetActive(confirmOpen_);
}

void AdvertScreen::Build() {
    // Lives in the persistent scene and stays inactive until Present switches it on.
    GameObject& root = engine_.persistentScene().CreateObject("Advert");
    root.SetActive(false);
    root.AddComponent<engine::ui::Canvas>().sortOrder = def_.sortOrder;
    root.AddComponent<UiRect>();
    // A shade over the frozen scene, not a blank: the game stays visible beneath.
    root.AddComponent<Image>().color = {0, 0, 0, 0.55f};

    GameObject& card =
        Box(root, "AdvertCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize_ref, kWhite, 20);
    // The title starts under the close button's row, so the button never covers it.
    Label(card, "Title", {0, 76}, {700, 56}, 44, true, "Advert (simulated)");
    parts_.subtitle = &Label(card, "Format", {0, 146}, {700, 40}, 28, false);
    parts_.creative = &Label(card, "Creative", {0, 216}, {700, 60}, 38, true);
    Label(card, "Hint", {0, 306}, {700, 30}, 20, false, "Click the advert to visit the advertiser");
    parts_.countdown = &Label(card, "Countdown", {0, 384}, {700, 40}, 30, true);

    // The pivot is the button's top right corner, placed 12 inside the card's: 760 / 2 - 12 = 368
    // across and -470 / 2 + 12 = -223 down. The button ends 12 + 52 = 64 below the card's top
    // edge, clear of the title at 76.
    GameObject& close =
        LabelledBox(root, "AdvertClose", {0.5f, 0.5f}, {1.0f, 0.0f},
                    {kCardSize_ref.x / 2 - 12, -kCardSize_ref.y / 2 + 12}, {150, 52}, "Close");
    GameObject& confirm = Box(root, "AdvertGiveUpQuestion", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                              {640, 250}, {0.09f, 0.11f, 0.16f, 0.97f}, 18);
    Label(confirm, "Question", {0, 36}, {600, 80}, 26, true,
          "Close the video? You will lose the reward.");
    GameObject& resume = LabelledBox(confirm, "AdvertResume", {0.5f, 1.0f}, {1.0f, 1.0f},
                                     {-12, -28}, {240, 60}, "Resume");
    GameObject& giveUp = LabelledBox(confirm, "AdvertGiveUp", {0.5f, 1.0f}, {0.0f, 1.0f}, {12, -28},
                                     {240, 60}, "Close video");

    parts_.root = &root;
    parts_.card = &card;
    parts_.close = &close;
    parts_.confirm = &confirm;
    parts_.resume = &resume;
    parts_.giveUp = &giveUp;
}

}  // namespace pkg::ads
