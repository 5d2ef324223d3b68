/*
 * Registers a low-memory listener at start, on small devices alone, and removes it by its id when
 * the component is destroyed.
 */
#include "game/performance/low_memory.h"

#include <cmath>

#include "engine/core/device.h"
#include "engine/core/engine.h"

namespace game {

void LowMemory::Start() {
    engine().DontDestroyOnLoad(gameObject());
    engine::Device& device = engine::DeviceOf(engine());
    if (device.systemMemoryMB() > 1024) return;
    listener_ = device.AddLowMemoryListener([&device] {
        const engine::Resolution r = device.currentResolution();
        // Each report starts from the current size, so the cuts compound: a width of 1000 becomes
        // 850, then 722.
        device.SetResolution(static_cast<int>(std::floor(0.85 * r.width)),
                             static_cast<int>(std::floor(0.85 * r.height)), false);
    });
}

void LowMemory::OnDestroy() {
    // The id is still 0 when Start returned early, and there is nothing to remove.
    if (listener_) engine::DeviceOf(engine()).RemoveLowMemoryListener(listener_);
}

}  // namespace game
