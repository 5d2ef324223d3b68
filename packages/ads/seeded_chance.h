#pragma once
// SeededChance: every chance the simulated services take, drawn from one seed, with draws of our
// own so the same seed gives the same run on any standard library.

#include <cstddef>
#include <cstdint>
#include <random>

namespace pkg::ads {

class SeededChance {
  public:
    explicit SeededChance(uint64_t seed) : engine_(seed) {}

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    // True with probability `p` (0 never, 1 always).
    bool Chance(double p) { return p >= 1.0 || (p > 0.0 && Unit() < p); }
    // Uniform in [low, high].
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // Uniform in 0..count-1; count > 0.
    size_t Index(size_t count) { return static_cast<size_t>(Unit() * static_cast<double>(count)); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace pkg::ads
