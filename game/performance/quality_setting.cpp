/*
 * Applies a quality level chosen by memory size.
 */
#include "game/performance/quality_setting.h"

#include "engine/core/device.h"
#include "engine/core/engine.h"

namespace game {

// Limits are inclusive and tested in ascending order: 2048 gives 1, 2049 gives 2.
int QualitySetting::LevelForMemory(int mb) {
    if (mb <= 1024) return 0;
    if (mb <= 2048) return 1;
    if (mb <= 3072) return 2;
    return 3;
}

void QualitySetting::Start() {
    engine::Device& device = engine::DeviceOf(engine());
    device.SetQualityLevel(LevelForMemory(device.systemMemoryMB()));
}

}  // namespace game
