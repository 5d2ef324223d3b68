/*
 * Writes one level event to the log under the "level" tag, prefixed with the local wall-clock time
 * to the millisecond.
 */
#include "game/gameplay/level_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/log/log.h"

namespace game {

void LogLevelEvent(std::string_view event) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps the part below one second: 7315 ms gives 315.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // A stamp such as 14:02:07.315 takes 12 characters plus the terminator.
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(ms));
    std::string message = stamp;
    message += ' ';
    message += event;
    engine::log::Info("level", message);
}

}  // namespace game
