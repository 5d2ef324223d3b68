#pragma once
// RemoteFetchTask: a remote-settings fetch as the game's code holds it: pending when it is handed
// out, completed (with the service's outcome) when the result comes back on the main thread.
// Copies share one state, so the caller's copy sees the completion too.

#include <memory>

#include "packages/remote_config/remote_config.h"

namespace game {

class RemoteFetchTask {
  public:
    bool IsCompleted() const { return state_->completed; }
    // The service's outcome; a failed one until the task has completed.
    const pkg::remote_config::FetchOutcome& Result() const { return state_->outcome; }

    void Complete(const pkg::remote_config::FetchOutcome& outcome) {
        state_->outcome = outcome;
        state_->completed = true;
    }

  private:
    struct State {
        bool completed = false;
        pkg::remote_config::FetchOutcome outcome;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
