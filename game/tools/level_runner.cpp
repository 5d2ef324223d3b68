/*
 * Follows levels from the outside by comparing the game's state after each frame with the state
 * remembered from the frame before. AfterFrame finds a new level through its LevelRoute and hands
 * it to BeginLevel, which takes the starting state and may add an autopilot. Watch then prints the
 * changes and calls EndLevel once there is a result. EndLevel stores the result and either
 * finishes the run or has NEXT clicked and lets go of level_, which sends AfterFrame looking
 * again.
 */
#include "game/tools/level_runner.h"

#include <cstdio>

#include "engine/physics/collider_components.h"
#include "game/gameplay/autopilot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_lists.h"
#include "game/gameplay/tricky_game_manager.h"
#include "game/menus/settings/player_settings.h"
#include "game/results/level_complete.h"
#include "game/scenes/hud_gear_selector.h"
#include "game/scenes/keyboard_shortcuts.h"
#include "game/scenes/level_route.h"
#include "game/tools/key_pilot.h"

namespace game {
namespace {

// What the runner reads of either controller.
struct ControllerView {
    bool fillParking = false, fillGas = false;
    float fill = 0;
    bool complete = false, failed = false, newModePanel = false, finalPanel = false;
    int timeLeft = 0;
};

// Works for both controllers because they use the same member names. An object that is gone leaves
// its field at the default, and an index outside LevelTime leaves timeLeft at 0.
template <class C>
ControllerView ViewOf(C& c, int index) {
    ControllerView v;
    v.fillParking = c.fillParkingImage;
    v.fillGas = c.fillGasImage;
    if (auto* img = c.ParkingFillImage.Get()) v.fill = img->fillAmount;
    if (auto* d = c.LevelCompleteDialog.Get()) v.complete = d->activeInHierarchy();
    if (auto* d = c.LevelFailDialog.Get()) v.failed = d->activeInHierarchy();
    if (auto* d = c.FinalParkingDialog.Get()) v.finalPanel = d->activeInHierarchy();
    if (index >= 0 && static_cast<size_t>(index) < c.LevelTime.size())
        v.timeLeft = c.LevelTime[static_cast<size_t>(index)];
    return v;
}

// Empty when neither controller exists. The new-difficulty panel is read from GameManager alone,
// so it stays false for tricky levels.
std::optional<ControllerView> View(int index) {
    if (GameManager* g = GameManager::instance.Get()) {
        ControllerView v = ViewOf(*g, index);
        if (auto* p = g->NewModeUnlockedPanel.Get()) v.newModePanel = p->activeInHierarchy();
        return v;
    }
    if (TrickyGameManager* t = TrickyGameManager::instance.Get()) return ViewOf(*t, index);
    return std::nullopt;
}

std::string Percent(float fill) {
    // Rounds to the nearest whole percent: 0.456 becomes 45.6, then 46.1 with the half added, and
    // is cut to 46%.
    return std::to_string(static_cast<int>(fill * 100 + 0.5f)) + "%";
}

// Clicks NEXT once the level-complete dialog has brought its buttons up.
class NextWhenReady : public engine::Component {
  public:
    engine::Handle<engine::ui::Button> next;
    void Update() override {
        if (auto* b = next.Get(); b && b->gameObject().activeInHierarchy()) {
            b->Click();
            // Removing its own object keeps it from clicking again on later frames.
            engine().Destroy(gameObject());
        }
    }
};

}  // namespace

LevelRunner::LevelRunner(engine::Engine& engine, PlayRequest start, LevelRunnerOptions options)
    : engine_(engine), current_(start), options_(std::move(options)) {
    // A pilot plays as a player on the touch controls would (the manual gear goes through them).
    if (options_.autopilot) settings::ShowOnScreenControlsThisRun(engine_);
}

void LevelRunner::Say(const std::string& line) {
    if (!options_.out) return;
    char stamp[32];
    // Stamps count game time from the start of the current level, not from the start of the run.
    std::snprintf(stamp, sizeof stamp, "[%7.2f s] ", engine_.time().time() - levelStart_);
    *options_.out << stamp << line << "\n";
    // Flushed line by line so that events show as they happen.
    options_.out->flush();
}

int LevelRunner::exitCode() const {
    // A run that ended no level counts as a failure, not as an empty success.
    if (results_.empty()) return 1;
    for (const LevelResult& r : results_)
        if (!r.completed) return 1;
    return 0;
}

void LevelRunner::AfterFrame() {
    if (done_) return;
    // A level stays until its scene is reloaded: look for the next one only while none is running.
    if (!level_ || !level_->activeInHierarchy()) {
        LevelRoute* route = engine_.FindObjectOfType<LevelRoute>();
        // After a campaign level ends, level_ is empty while the old scene may still be loaded.
        // Without the id check the finished level would be found again and started a second time.
        if (route && route->gameObject().id() != ended_.id()) BeginLevel(route->gameObject());
    }

    // The new-difficulty panel holds the campaign's next level back until PLAY is pressed.
    if (auto view = View(current_.index); view && view->newModePanel && options_.campaign) {
        Say("new difficulty unlocked: pressing PLAY");
        if (GameManager* g = GameManager::instance.Get()) {
            // Hides the panel and starts the objective text directly rather than clicking a
            // button. Watching resumes on the next frame.
            if (auto* panel = g->NewModeUnlockedPanel.Get()) panel->SetActive(false);
            g->StartObjectiveTyping();
        }
        return;
    }
    if (level_) Watch();
}

void LevelRunner::BeginLevel(engine::GameObject& root) {
    level_ = &root;
    levelOver_ = false;
    levelStart_ = engine_.time().time();
    // Read back from the store, because NEXT moves the campaign on without telling the runner; the
    // list stays the one asked for.
    current_.index = CurrentLevelNumber(engine_, current_.list);
    auto* data = root.GetComponent<LevelData>();
    auto view = View(current_.index);
    // LevelTime counts down while the level runs, so the full limit has to be taken now.
    timeLimit_ = view ? view->timeLeft : 0;
    fillParking_ = fillGas_ = finalShown_ = false;
    Say("level " + std::string(ToString(current_.list)) + ":" + std::to_string(current_.index) +
        " started (" + std::to_string(timeLimit_) +
        " s): " + (data ? data->LevelObjectiveStatement : std::string()));

    points_.clear();
    for (auto& child : root.children()) {
        if (!child->CompareTag(kParkingSpotTag) && !child->CompareTag(kGasSpotTag) &&
            !child->CompareTag("Checkpoint"))
            continue;
        auto* box = child->GetComponent<engine::physics::BoxCollider>();
        // The starting state is stored with each point, so a collider or object that is already
        // off isn't reported as passed or refuelled.
        points_.push_back({child.get(), box, child->CompareTag("Checkpoint"),
                           child->CompareTag(kGasSpotTag), box && box->enabled(),
                           child->activeSelf()});
    }

    if (options_.autopilot && data) {
        auto& pilot = engine_.activeScene()->CreateObject("Autopilot").AddComponent<Autopilot>();
        pilot.car = data->LevelVehicle;
        // The root was found through its LevelRoute, so this lookup has a component to return.
        pilot.route = root.GetComponent<LevelRoute>()->steps;
        if (KeyPilot* keys = options_.keyPilot) {
            // The lambdas keep the bare pointer, so the KeyPilot must outlive this autopilot.
            pilot.report = [keys](const AutopilotControls& controls) { keys->Want(controls); };
            pilot.selectGear = [keys](pkg::vehicle::Gear gear) { keys->WantGear(gear); };
            return;
        }
        // Manual gear goes through the on-screen gear control, as a player's taps would.
        engine::Engine* e = &engine_;
        pilot.selectGear = [e](pkg::vehicle::Gear gear) {
            if (auto* selector = e->FindObjectOfType<GearSelector>()) selector->Select(gear);
        };
    }
}

void LevelRunner::Watch() {
    auto view = View(current_.index);
    // The result dialog stays up after the end; without levelOver_ the same result would be added
    // again on every frame.
    if (!view || levelOver_) return;
    for (PointWatch& p : points_) {
        engine::GameObject* point = p.point.Get();
        if (!point) continue;
        const engine::physics::BoxCollider* box = p.box.Get();
        const bool on = box && box->enabled();
        // A checkpoint counts as passed when its collider goes from on to off, a fuel spot as used
        // when its object goes inactive. Storing both states below makes each change print once.
        if (p.checkpoint && p.colliderOn && !on) Say("checkpoint " + point->name() + " passed");
        if (p.gasSpot && p.active && !point->activeSelf()) Say("refuelled at " + point->name());
        p.colliderOn = on;
        p.active = point->activeSelf();
    }
    if (view->fillGas != fillGas_)
        Say(view->fillGas ? "refuelling" : "refuelling stopped at " + Percent(view->fill));
    // When the level completes, a fill that stops doesn't mean the car left the spot, so nothing
    // is printed.
    if (view->fillParking != fillParking_ && !view->complete)
        Say(view->fillParking ? "parking: holding in the spot from " + Percent(view->fill)
                              : "parking: left the spot at " + Percent(view->fill));
    if (view->finalPanel && !finalShown_) Say("fuel done: go to the parking spot");
    fillGas_ = view->fillGas;
    fillParking_ = view->fillParking;
    finalShown_ = view->finalPanel;

    // Completion wins if both dialogs are up. With neither, a 60 s level and the default 30 spare
    // seconds is given up after 90 s of game time.
    if (view->complete) {
        EndLevel(true);
    } else if (view->failed) {
        EndLevel(false);
    } else if (engine_.time().time() - levelStart_ > timeLimit_ + options_.spareSeconds) {
        Say("no result long after the countdown: counting it as failed");
        EndLevel(false);
    }
}

void LevelRunner::EndLevel(bool completed) {
    levelOver_ = true;
    // Remembered before level_ is let go, so that AfterFrame can tell this level from the next.
    ended_ = level_;
    auto view = View(current_.index);
    LevelResult r;
    r.list = current_.list;
    r.index = current_.index;
    r.completed = completed;
    r.secondsLeft = view ? view->timeLeft : 0;
    r.gameSeconds = engine_.time().time() - levelStart_;
    if (auto* data = level_ ? level_->GetComponent<LevelData>() : nullptr)
        r.title = data->LevelObjectiveStatement;
    results_.push_back(r);
    Say(completed ? "complete with " + std::to_string(r.secondsLeft) + " s left"
                  : "failed: time is up");

    GameManagerT20* store = GameManagerT20::Instance(engine_);
    const int count = store ? LevelCountOf(*store, current_.list) : 0;
    // In a list of 5, index 4 is the last, since 4 + 1 >= 5. Without a store the count is 0, which
    // also ends the run.
    if (!completed || !options_.campaign || current_.index + 1 >= count) {
        done_ = true;
        return;
    }
    // On to the next level through the dialog's NEXT, as a player taps it.
    auto* shortcuts = engine_.FindObjectOfType<KeyboardShortcuts>();
    if (!shortcuts || !shortcuts->nextButton) {
        Say("no NEXT button to press: stopping here");
        done_ = true;
        return;
    }
    // The click is left to a component because the dialog may not show its button yet; the engine
    // updates it until the button is active.
    engine_.activeScene()->CreateObject("CampaignNext").AddComponent<NextWhenReady>().next =
        shortcuts->nextButton;
    level_.Reset();
}

}  // namespace game
