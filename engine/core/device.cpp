/*
 * Implements the in-memory device, which records what the game asks for in fields and lists that
 * can be read back. Link requests pass through IsOpenableUrl before they are recorded, and
 * DeviceOf adds this device only when the engine has none.
 */
#include "engine/core/device.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace engine {

void Device::SetResolution(int width, int height, bool fullScreen) {
    resolution_ = {std::max(1, width), std::max(1, height)};
    requests_.push_back(resolution_);
    // A virtual call, so a derived device's own full-screen handling runs here as well.
    SetFullScreen(fullScreen);
}

void Device::SetFullScreen(bool on) { fullScreen_ = on; }

void Device::SetQualityLevel(int level) { quality_ = std::clamp(level, 0, 3); }

int Device::AddLowMemoryListener(std::function<void()> listener) {
    lowMemory_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Device::RemoveLowMemoryListener(int id) {
    std::erase_if(lowMemory_, [&](auto& l) { return l.first == id; });
}

void Device::NotifyLowMemory() {
    // Walks a copy, so a listener may add or remove listeners. One removed during the walk still
    // gets this call; one added waits for the next.
    const auto listeners = lowMemory_;
    for (auto& [id, listener] : listeners) {
        try {
            listener();
        } catch (const std::exception& e) {
            log::Error("device", std::string("low-memory listener: ") + e.what());
        }
    }
}

bool IsOpenableUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "market://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

bool Device::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        log::Warn("device", "refused to open \"" + url + "\": only http, https and market links are opened");
        return false;
    }
    opened_.push_back(url);
    log::Info("device", "open " + url);
    return true;
}

Device& DeviceOf(Engine& engine) {
    if (auto* d = engine.system<Device>()) return *d;
    return engine.AddSystem(std::make_unique<Device>());
}

}  // namespace engine
