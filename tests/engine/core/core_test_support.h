#pragma once
// Shared fixtures for the core tests: an engine with an in-memory store and a recorder component.

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::testing {

// Steps an engine by whole frames of a fixed real length.
inline void RunFrames(Engine& engine, int frames, double seconds = 1.0 / 64) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds);
}

// Writes "<name>.<callback>" into a shared journal for each callback it receives.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal_.push_back(name_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace engine::testing
