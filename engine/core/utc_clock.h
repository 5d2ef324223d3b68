#pragma once
// UtcClock: the calendar time services read (an advert's load time, a remote setting's fetch
// time), as opposed to the game's own frame time in time.h. The engine holds one; tests put a
// SteppedUtcClock in its place and move it by hand, so "4 hours later" takes no time to test.

#include <chrono>
#include <memory>

namespace engine {

// Milliseconds since 1970-01-01 00:00 UTC (the system clock's epoch, leap seconds not counted).
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

class UtcClock {
  public:
    virtual ~UtcClock() = default;
    virtual UtcTime Now() const = 0;
};

// The machine's clock.
class SystemUtcClock final : public UtcClock {
  public:
    UtcTime Now() const override;
};

// Stands still until moved; starts at `start`.
class SteppedUtcClock final : public UtcClock {
  public:
    explicit SteppedUtcClock(UtcTime start = UtcTime{}) : now_(start) {}
    UtcTime Now() const override { return now_; }
    void Set(UtcTime now) { now_ = now; }
    void Advance(std::chrono::milliseconds by) { now_ += by; }

  private:
    UtcTime now_;
};

}  // namespace engine
