#include "game/menus/enable_disable_on_enable_disable.h"

#include <stdexcept>
#include <string>

#include "engine/log/log.h"

namespace game {
namespace {

using Objects = EnableDisableOnEnableDisable::Objects;

// Sets every entry of a list that must be complete; throws naming the first one missing.
void SwitchAll(const Objects& objects, bool active, const char* list) {
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::GameObject* object = objects[i].Get();
        if (!object)
            throw std::runtime_error(std::string(list) + "[" + std::to_string(i) + "] is missing");
        object->SetActive(active);
    }
}

// Sets the entries still there.
void SwitchPresent(const Objects& objects, bool active) {
    for (const auto& entry : objects)
        if (engine::GameObject* object = entry.Get()) object->SetActive(active);
}

}  // namespace

void EnableDisableOnEnableDisable::ActivateObjects() {
    SwitchAll(objectsToEnable, true, "objectsToEnable");
    SwitchAll(objectsToDisable, false, "objectsToDisable");
}

void EnableDisableOnEnableDisable::OnEnable() {
    if (EnableWithDelay)
        pending_ = StartRoutine(ActivateAfterDelay());
    else
        ActivateObjects();
}

engine::Routine EnableDisableOnEnableDisable::ActivateAfterDelay() {
    co_await engine::WaitForSeconds{delay};
    pending_ = {};
    ActivateObjects();
}

void EnableDisableOnEnableDisable::OnDisable() {
    // Routines end with their object's deactivation by themselves; a disable of the component
    // alone drops the wait too, so one show never leaves two waits behind.
    if (pending_) StopRoutine(pending_);
    pending_ = {};
    SwitchPresent(objectsToDisableOnDisable, false);
    SwitchPresent(objectsToDisableOnEnable, true);
    engine::log::Write(DebugName() + ": hidden, disable lists applied");
}

void EnableDisableOnEnableDisable::SetActiveTrue(engine::Handle<engine::GameObject> obj) {
    obj->SetActive(true);
}

void EnableDisableOnEnableDisable::SetActiveFalse(engine::Handle<engine::GameObject> obj) {
    obj->SetActive(false);
}

void EnableDisableOnEnableDisable::SetActiveSelfFalse() {
    gameObject().SetActive(false);
}

}  // namespace game
