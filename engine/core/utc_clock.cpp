/*
 * Reads the system clock and cuts it to whole milliseconds.
 */
#include "engine/core/utc_clock.h"

namespace engine {

UtcTime SystemUtcClock::Now() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now());
}

}  // namespace engine
