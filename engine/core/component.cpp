/*
 * Forwards a component's requests to its game object and, through that, to the engine and its
 * routine scheduler. Except in DebugName, the owner pointer is used without a null test, so the
 * component must be attached first. Routines and delayed calls are filed under the component's id,
 * which is how the stop-all and cancel-all calls find them.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_name.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Here only the flag changes; Engine::ComponentAttached reads it when the object wakes.
    if (!gameObject_->scene().isLive() || !gameObject_->activeInHierarchy()) return;
    if (on)
        engine().EnableComponent(*this);
    else
        engine().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && live_; }

std::string Component::DebugName() const {
    std::string type = Demangle(typeid(*this));
    // Keeps what follows the last "::", so "game::ui::Button" becomes "Button".
    if (const size_t colon = type.rfind("::"); colon != std::string::npos) type.erase(0, colon + 2);
    return (gameObject_ ? gameObject_->name() : std::string("?")) + "/" + type;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like a disabled object, an inactive one can't run routines: refuse rather than leak one that never ends.
    if (!gameObject_->activeInHierarchy()) {
        throw std::logic_error("StartRoutine on inactive object " + gameObject_->name());
    }
    // The object's id goes along too, because Engine::Sleep stops routines by object.
    return engine().routines().Start(std::move(routine), id(), gameObject_->id(), DebugName());
}

void Component::StopRoutine(RoutineHandle handle) { engine().routines().Stop(handle); }
void Component::StopAllRoutines() { engine().routines().StopAllOwnedBy(id()); }

uint64_t Component::Invoke(std::function<void()> call, float delay) {
    return engine().routines().Invoke(id(), DebugName(), std::move(call), delay);
}
void Component::CancelInvoke(uint64_t invokeId) { engine().routines().CancelInvoke(invokeId); }
void Component::CancelInvoke() { engine().routines().CancelAllInvokes(id()); }
bool Component::IsInvoking() const { return gameObject_->engine().routines().IsInvoking(id()); }

}  // namespace engine
