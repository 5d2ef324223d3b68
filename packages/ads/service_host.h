#pragma once
// ServiceHost: the engine as the simulated services see it. It keeps their clock (the engine's
// unscaled time, which goes on while the game is paused and which tests step), runs their timed
// outcomes, and delivers every outcome through the engine's main-thread queue, so a result
// never arrives inside the request that caused it and always arrives on the main thread, in the
// order the outcomes fell due. It also tells the services when the application goes to the
// background and comes back (the window's pause).
//
// Add it to the engine before the services are made; the services keep a reference to it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "packages/ads/ad_event.h"

namespace engine {
class Engine;
}

namespace pkg::ads {

class ServiceHost : public engine::EngineSystem {
  public:
    explicit ServiceHost(engine::Engine& engine) : engine_(engine) {}

    engine::Engine& engine() const { return engine_; }
    // Seconds on the unscaled clock.
    double Now_s() const;

    // Runs `call` through the main-thread queue once `delay_s` has passed (0: with the posted
    // calls of the next frame step that runs them), unless `receiver` is gone by then. `what`
    // names it in the log should it throw.
    void After(double delay_s, const Lifetime& receiver, std::function<void()> call,
               std::string what);
    // When the earliest waiting outcome falls due (a negative number when none waits): a
    // simulation steps its clock straight there.
    double NextDue_s() const;

    // Application pause changes, as they happen: paused true when it went to the background.
    Event<bool> applicationPaused;

    void BeginFrame(engine::Engine& engine) override;

  private:
    struct Pending {
        std::weak_ptr<const void> receiver;
        std::function<void()> call;
        std::string what;
    };
    void Post(Pending pending);

    engine::Engine& engine_;
    // Keyed by due time, then by the order they were asked for.
    std::map<std::pair<double, uint64_t>, Pending> timed_;
    uint64_t nextOrder_ = 0;
    bool paused_ = false;
};

}  // namespace pkg::ads
