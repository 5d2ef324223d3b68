#pragma once
// Device: what the game may ask of the machine it runs on — the render resolution, full screen,
// the quality level, system memory, low-memory notifications and opening links. The platform layer
// installs its own; without one, an in-memory device with desktop defaults answers (tests, headless).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class Engine;

struct Resolution {
    int width = 1280;
    int height = 720;
    bool operator==(const Resolution&) const = default;
};

class Device : public EngineSystem {
public:
    // The resolution the game draws at (on the desktop an off-screen target scaled to the window).
    virtual Resolution currentResolution() const { return resolution_; }
    virtual void SetResolution(int width, int height, bool fullScreen);
    // The screen the game fills (on the desktop the window's drawable size): what a resolution
    // asked for is a share of.
    virtual Resolution screenSize() const { return screen_; }
    void SetScreenSize(Resolution size) { screen_ = size; }  // tests pretend
    // The share of the screen the quality level alone draws at (its preset's render scale).
    virtual float qualityRenderScale() const { return qualityRenderScale_; }
    void SetQualityRenderScale(float share) { qualityRenderScale_ = share; }  // tests pretend

    // Full screen as the game asks for it. On the desktop the window mode is the player's (chosen
    // at launch and with F11) and these requests change nothing there.
    virtual bool fullScreen() const { return fullScreen_; }
    virtual void SetFullScreen(bool on);

    // The window mode the player chose (a setting, F11): on the desktop it switches the window
    // between full screen and windowed at once.
    virtual bool windowFullScreen() const { return windowFullScreen_; }
    virtual void SetWindowFullScreen(bool on) { windowFullScreen_ = on; }

    // 0 (lowest) .. 3; what each level means is the renderer's preset.
    virtual int qualityLevel() const { return quality_; }
    virtual void SetQualityLevel(int level);

    virtual int systemMemoryMB() const { return memoryMB_; }
    void SetSystemMemoryMB(int mb) { memoryMB_ = mb; }  // the platform reports it; tests pretend

    // Low memory: listeners run, in the order added, each time the system reports it.
    int AddLowMemoryListener(std::function<void()> listener);
    void RemoveLowMemoryListener(int id);
    void NotifyLowMemory();

    // http, https and market links go to the desktop's opener; other schemes are refused.
    virtual bool OpenUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Every resolution asked for, oldest first (the debug overlay shows the last few).
    const std::vector<Resolution>& resolutionRequests() const { return requests_; }

protected:
    Resolution resolution_;
    Resolution screen_;
    float qualityRenderScale_ = 1.0f;
    bool fullScreen_ = false;
    bool windowFullScreen_ = false;
    int quality_ = 3;
    int memoryMB_ = 8192;
    std::vector<Resolution> requests_;
    std::vector<std::string> opened_;

private:
    std::vector<std::pair<int, std::function<void()>>> lowMemory_;
    int nextListener_ = 1;
};

// The engine's device, added (the in-memory one) on first use.
Device& DeviceOf(Engine& engine);

// True for the link schemes the game may open: http, https, market.
bool IsOpenableUrl(const std::string& url);

}  // namespace engine
