#pragma once
// The engine's one VirtualInput, updated from the frame's input state before any fixed step or
// update reads it. Scene code reaches it with pkg::input::Of(engine).

#include "engine/core/engine.h"
#include "packages/input/virtual_input.h"

namespace pkg::input {

class VirtualInputSystem : public engine::EngineSystem {
public:
    // `state` is the platform's input state (nullptr: on-screen controls only, as in tests).
    explicit VirtualInputSystem(const engine::input::InputState* state = nullptr, VirtualInputDef def = {})
        : state_(state), input_(std::move(def)) {}
    VirtualInput& input() { return input_; }

    void BeginFrame(engine::Engine& engine) override {
        // Last frame's real length: this frame's time hasn't advanced yet.
        const float dt = engine.time().unscaledDeltaTime();
        if (state_)
            input_.Update(*state_, dt);
        else
            input_.Update(dt);  // still settles on-screen button edges
    }

private:
    const engine::input::InputState* state_;
    VirtualInput input_;
};

// The engine's virtual input, added (without hardware) on first use.
inline VirtualInput& Of(engine::Engine& engine) {
    if (auto* s = engine.system<VirtualInputSystem>()) return s->input();
    return engine.AddSystem(std::make_unique<VirtualInputSystem>()).input();
}

}  // namespace pkg::input
