#pragma once
// AdvertScreen: the drawn full-screen advert. It freezes the scene (nothing of it runs, game time
// stands still, its last frame stays drawn beneath) and puts up a card in the network's colour
// reading "Advert (simulated)", the format and network ("non-personalised" beside them when the
// player did not consent), the creative's name and a countdown
// ("Reward in 12 s", "Close in 3 s"). The close button shows once the timing allows it: an
// interstitial after its close time, a rewarded video at its end (pressing it earlier, from the
// close time on, asks whether to give the reward up), an app-open advert at once. Esc and the
// gamepad's B act as the close button while it shows. A click on the card's body is a click
// and a click-through: the application goes to the background and comes back a second later, as
// when a phone's browser opens and the player returns.
//
// The countdown runs on the unscaled clock, and only while the application runs (the window
// visible and focused). Headless, an auto viewer plays the player: it watches each advert to its
// end and closes it, or closes at the first moment, by setting.

#include <optional>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "packages/ads/advert_presenter.h"

namespace engine {
class Engine;
class GameObject;
namespace input {
class InputState;
}
namespace ui {
class UiSystem;
class Text;
}  // namespace ui
}  // namespace engine

namespace pkg::ads {

struct AdvertScreenDef {
    const engine::input::InputState* input = nullptr;  // the player's devices; null: none
    const engine::ui::UiSystem* ui = nullptr;  // lays the card out for pointer hits; null: none
    std::optional<AutoViewer> autoViewer;      // set: it plays the player (headless runs)
    double clickThroughAway_s = 1.0;           // how long a click-through stays in the background
    int sortOrder = 30000;                     // above every scene canvas and modal layer
    bool logAdverts = true;                    // a log line as each advert goes up and away
};

class AdvertScreen : public engine::EngineSystem, public AdvertPresenter {
  public:
    AdvertScreen(engine::Engine& engine, AdvertScreenDef def);
    ~AdvertScreen() override;

    bool Present(const AdvertShow& show, AdvertCallbacks callbacks) override;
    bool IsShowing() const override { return show_.has_value(); }

    // ---- What is on screen (tests and logs)
    double elapsed_s() const { return elapsed_s_; }
    bool closeButtonShown() const;
    bool confirmShown() const { return confirmOpen_; }
    std::string countdownText() const;

    // ---- The player's actions, as the pointer, Esc and B do them
    void PressClose();               // nothing while the close button is hidden
    void ClickBody();                // a click and a click-through
    void AnswerGiveUp(bool giveUp);  // the "give the reward up?" question

    void BeginFrame(engine::Engine& engine) override;
    void OverlayUpdate(engine::Engine& engine) override;

  private:
    void Build();
    void Refresh();
    void ReadInput();
    void AutoView();
    void Finish(bool watchedToEnd);
    bool Hit(const engine::Handle<engine::GameObject>& object, float x, float y) const;

    engine::Engine& engine_;
    AdvertScreenDef def_;
    std::optional<AdvertShow> show_;
    AdvertCallbacks callbacks_;
    double elapsed_s_ = 0;
    bool confirmOpen_ = false;
    double backAt_s_ = -1;  // a click-through returns to the foreground at this unscaled time
    struct PartHandles {
        engine::Handle<engine::GameObject> root, card, close, confirm, resume, giveUp;
        engine::Handle<engine::ui::Text> subtitle, creative, countdown;
    } parts_;
};

}  // namespace pkg::ads
