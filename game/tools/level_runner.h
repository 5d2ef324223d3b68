#pragma once
// LevelRunner: plays and watches levels for the command line and the end-to-end tests. After each
// frame it notices a level starting (and, when asked, gives it an autopilot that drives the level's
// reference route through the on-screen controls), prints the level's events — checkpoints passed,
// refuelling, the parking fill, complete or fail — and in a campaign presses the level-complete
// dialog's NEXT and the new-difficulty panel's PLAY, as a player would, until the list is done.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "game/tools/play_request.h"

namespace engine::physics {
class BoxCollider;
}

namespace game {

class KeyPilot;

struct LevelRunnerOptions {
    bool autopilot = true;
    // With the autopilot: it drives by pressing keys through this pilot instead of setting the
    // virtual controls.
    KeyPilot* keyPilot = nullptr;
    bool campaign = false;        // go on with the next level until the list's last one is done
    std::ostream* out = nullptr;  // where events are printed (nothing when null)
    float spareSeconds =
        30;  // a level still running this long after its countdown should have ended fails
};

struct LevelResult {
    LevelListKind list = LevelListKind::Easy;
    int index = 0;
    bool completed = false;
    int secondsLeft = 0;     // on the countdown when the level ended
    double gameSeconds = 0;  // from the level's start to its end
    std::string title;
};

class LevelRunner {
  public:
    LevelRunner(engine::Engine& engine, PlayRequest start, LevelRunnerOptions options);

    void AfterFrame();
    bool done() const { return done_; }
    // 0 when every level played was completed.
    int exitCode() const;
    const std::vector<LevelResult>& results() const { return results_; }

  private:
    struct PointWatch {
        engine::Handle<engine::GameObject> point;
        engine::Handle<engine::physics::BoxCollider> box;
        bool checkpoint;  // else the fuel spot or the parking spot
        bool gasSpot;
        bool colliderOn;
        bool active;
    };
    void BeginLevel(engine::GameObject& root);
    void Watch();
    void EndLevel(bool completed);
    void Say(const std::string& line);

    engine::Engine& engine_;
    PlayRequest current_;
    LevelRunnerOptions options_;
    engine::Handle<engine::GameObject> level_;
    engine::Handle<engine::GameObject> ended_;  // the level just finished, until its scene goes
    std::vector<PointWatch> points_;
    bool fillParking_ = false, fillGas_ = false, finalShown_ = false;
    bool levelOver_ = false;
    double levelStart_ = 0;
    int timeLimit_ = 0;
    bool done_ = false;
    std::vector<LevelResult> results_;
};

}  // namespace game
