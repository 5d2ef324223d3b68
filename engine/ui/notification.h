#pragma once
// Notification<Args...>: a multicast event that components subscribe to with one of their
// operations. A subscription is the pair (component, operation): subscribing the same pair again
// changes nothing, and unsubscribing it removes that entry only, so a screen that subscribes when
// shown and unsubscribes when hidden never piles up calls. A destroyed component's subscription is
// dropped. Raise calls the subscribers in the order they subscribed, each through the engine's
// dispatcher (one that throws is logged; the others still run).
//
//     static engine::ui::Notification<> CoinsChanged;
//     void OnEnable() override { CoinsChanged.Subscribe(*this, &CoinsLabel::Refresh); }
//     void OnDisable() override { CoinsChanged.Unsubscribe(*this, &CoinsLabel::Refresh); }

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine::ui {

template <class... Args>
class Notification {
  public:
    template <class T>
    void Subscribe(T& component, void (T::*operation)(Args...)) {
        if (Find(component.id(), KeyOf(operation)) != entries_.end()) return;
        entries_.push_back(
            {component.id(), KeyOf(operation), [operation](Component& c, Args... args) {
                 (static_cast<T&>(c).*operation)(args...);
             }});
    }
    template <class T>
    void Unsubscribe(T& component, void (T::*operation)(Args...)) {
        auto it = Find(component.id(), KeyOf(operation));
        if (it != entries_.end()) entries_.erase(it);
    }

    // Subscribers still there, in subscription order; an entry removed during the raise is skipped.
    void Raise(Args... args) {
        DropGone();
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (Find(entry.component, entry.operation) == entries_.end()) continue;
            auto* component = static_cast<Component*>(FindObject(entry.component));
            if (!component) continue;
            component->engine().Call(*component, "notification",
                                     [&] { entry.call(*component, args...); });
        }
    }

    size_t subscriberCount() {
        DropGone();
        return entries_.size();
    }
    bool HasSubscribers() { return subscriberCount() > 0; }
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        ObjectId component;
        std::string operation;  // the operation's type and bytes: its identity
        std::function<void(Component&, Args...)> call;
    };

    template <class T>
    static std::string KeyOf(void (T::*operation)(Args...)) {
        std::string key = typeid(T).name();
        key.push_back('#');
        const size_t at = key.size();
        key.resize(at + sizeof operation);
        std::memcpy(key.data() + at, &operation, sizeof operation);
        return key;
    }
    typename std::vector<Entry>::iterator Find(ObjectId component, const std::string& operation) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.component == component && e.operation == operation;
        });
    }
    void DropGone() {
        std::erase_if(entries_, [](const Entry& e) { return FindObject(e.component) == nullptr; });
    }

    std::vector<Entry> entries_;
};

}  // namespace engine::ui
