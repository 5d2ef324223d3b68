#pragma once
// How the advert services reach the game: a receiver owns a Lifetime and subscribes its handlers
// with it; once the receiver (and so its Lifetime) is gone, its handlers are dropped, also those
// of results already on their way. The services raise every event through the main-thread queue
// (ServiceHost), so a handler never runs inside the request that caused it.
//
//     class Manager {
//         pkg::ads::Lifetime lifetime_;  // last member: goes first
//         void Hook(pkg::ads::MediationService& s) {
//             s.events().interstitialReady.Subscribe(lifetime_, [this](const pkg::ads::AdInfo&) {
//             ... });
//         }
//     };

#include <functional>
#include <memory>
#include <vector>

namespace pkg::ads {

class Lifetime {
  public:
    Lifetime() : alive_(std::make_shared<char>(0)) {}
    // A copy is another receiver with a life of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<const void> Watch() const { return alive_; }

  private:
    std::shared_ptr<char> alive_;
};

template <class... Args>
class Event {
  public:
    void Subscribe(const Lifetime& receiver, std::function<void(const Args&...)> handler) {
        subscribers_.push_back({receiver.Watch(), std::move(handler)});
    }
    // Calls the handlers whose receivers still live, in the order they subscribed; forgets the
    // others. A handler that subscribes another is heard from the next call on.
    void Call(const Args&... args) {
        std::erase_if(subscribers_, [](const Subscriber& s) { return s.receiver.expired(); });
        const size_t count = subscribers_.size();
        for (size_t i = 0; i < count; ++i) {
            Subscriber s = subscribers_[i];  // a copy: a handler may subscribe and grow the list
            if (!s.receiver.expired()) s.handler(args...);
        }
    }
    size_t subscriberCount() const { return subscribers_.size(); }

  private:
    struct Subscriber {
        std::weak_ptr<const void> receiver;
        std::function<void(const Args&...)> handler;
    };
    std::vector<Subscriber> subscribers_;
};

}  // namespace pkg::ads
