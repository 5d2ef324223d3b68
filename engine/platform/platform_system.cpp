/*
 * Carries the window's events to the input state and the engine, and the engine's device requests
 * to Platform. Each BeginFrame polls once into events_, which then holds that frame's events until
 * the next call, and passes them one by one to Feed. The setters let the Device base store a
 * request first and then hand the stored value to Platform.
 */
#include "engine/platform/platform_system.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"

namespace engine::platform {

PlatformSystem::PlatformSystem(Platform& platform, input::InputState& input, ui::UiSystem* ui)
    : platform_(platform), input_(input), ui_(ui) {
    memoryMB_ = platform_.SystemMemoryMb();
    if (ui_) ui_->SetScreenSize(glm::vec2(platform_.WindowSize()));
}

void PlatformSystem::SetUiSystem(ui::UiSystem* ui) {
    ui_ = ui;
    // The size is given at once, so a UI attached between frames needn't wait for the next
    // BeginFrame.
    if (ui_) ui_->SetScreenSize(glm::vec2(platform_.WindowSize()));
}

void PlatformSystem::BeginFrame(Engine& engine) {
    // The input state starts its new frame before any event is fed, so this frame's presses and
    // moves count towards this frame.
    input_.BeginFrame();
    events_.clear();
    platform_.PollEvents(events_);
    for (const Event& e : events_) Feed(engine, e);
    // Read after polling, so a resize among these events already counts.
    if (ui_) ui_->SetScreenSize(glm::vec2(platform_.WindowSize()));
}

void PlatformSystem::Feed(Engine& engine, const Event& event) {
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, QuitEvent>) {
                engine.RequestQuit();
            } else if constexpr (std::is_same_v<E, KeyEvent>) {
                // A held key reaches the input state as one KeyDown. The return leaves only this
                // visitor; the events after it are still fed.
                if (e.repeat) return;
                if (e.down)
                    input_.KeyDown(e.key, e.label);
                else
                    input_.KeyUp(e.key, e.label);
            } else if constexpr (std::is_same_v<E, PointerEvent>) {
                // Pointer 0 is the mouse, and fingers count from 1. Mouse moves carry button 0, so
                // they pass this test whichever button is held.
                if (e.pointer == 0 && e.button > 1) return;  // only the left mouse button presses
                const float x = e.position_px.x, y = e.position_px.y;
                if (e.phase == PointerPhase::Down) input_.PointerDown(e.pointer, x, y);
                else if (e.phase == PointerPhase::Up) input_.PointerUp(e.pointer, x, y);
                else input_.PointerMove(e.pointer, x, y);
            } else if constexpr (std::is_same_v<E, WheelEvent>) {
                input_.WheelMoved(e.delta.x, e.delta.y);
            } else if constexpr (std::is_same_v<E, GamepadDeviceEvent>) {
                if (e.connected)
                    input_.GamepadConnected(e.gamepad);
                else
                    input_.GamepadDisconnected(e.gamepad);
            } else if constexpr (std::is_same_v<E, GamepadAxisEvent>) {
                input_.GamepadAxisMoved(e.gamepad, e.axis, e.value);
            } else if constexpr (std::is_same_v<E, GamepadButtonEvent>) {
                if (e.down)
                    input_.GamepadButtonDown(e.gamepad, e.button);
                else
                    input_.GamepadButtonUp(e.gamepad, e.button);
            } else if constexpr (std::is_same_v<E, AppEvent>) {
                const bool focus =
                    e.kind == AppEventKind::FocusLost || e.kind == AppEventKind::FocusGained;
                // Leaving here also hides the focus change from pause_, so it can neither pause
                // nor resume the application. Other application events go on as usual.
                if (focus && focusIgnored_) return;
                // Feed gives a value only when there is a pause change to report; an empty result
                // notifies nothing. When a focus change also pauses, the engine hears of the pause
                // before the lost focus.
                if (const std::optional<bool> paused = pause_.Feed(e.kind))
                    engine.NotifyApplicationPause(*paused);
                switch (e.kind) {
                    case AppEventKind::FocusLost:
                        input_.ReleaseAll();  // their key-up events will never come
                        engine.NotifyApplicationFocus(false);
                        break;
                    case AppEventKind::FocusGained: engine.NotifyApplicationFocus(true); break;
                    case AppEventKind::LowMemory: NotifyLowMemory(); break;
                    default: break;
                }
            }
        },
        event);
}

Resolution PlatformSystem::currentResolution() const {
    const glm::ivec2 r = platform_.RenderResolution();
    return {r.x, r.y};
}

Resolution PlatformSystem::screenSize() const {
    const glm::ivec2 s = platform_.WindowSize();
    return {s.x, s.y};
}

void PlatformSystem::SetResolution(int width, int height, bool fullScreenRequested) {
    // The base runs first because the next line reads its resolution_, not the arguments. The full
    // screen request goes no further than the base; the window's mode stays as it is.
    Device::SetResolution(width, height, fullScreenRequested);
    platform_.SetRenderResolution({resolution_.width, resolution_.height});
}


void PlatformSystem::SetQualityLevel(int level) {
    // As with the resolution, the level handed on is the one the base stored in quality_.
    Device::SetQualityLevel(level);
    platform_.SetQualityLevel(quality_);
}

bool PlatformSystem::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) return Device::OpenUrl(url);  // logs the refusal
    // Recorded before the launch, so opened_ also holds links whose launch then fails.
    opened_.push_back(url);
    return platform_.OpenLink(url);
}

}  // namespace engine::platform
