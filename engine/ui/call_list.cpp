#include "engine/ui/call_list.h"

#include "engine/core/engine.h"

namespace engine::ui {

void CallList::Add(std::function<void()> call) {
    calls_.push_back({{}, false, [call = std::move(call)](Object&) { call(); }});
}

void CallList::Invoke(Component& owner, const char* what) const {
    // A call may rebind the list it came from (a panel replacing its buttons' calls): run a copy.
    const std::vector<Call> calls = calls_;
    for (const Call& call : calls) {
        Object* target = call.hasTarget ? FindObject(call.target) : &owner;
        if (!target) continue;
        owner.engine().Call(owner, what, [&] { call.run(*target); });
    }
}

}  // namespace engine::ui
