// Opens the platform (a window, or headless with --headless), prints the device facts and what
// each quality level means, then reports every event for a few seconds: keys, mouse and touch
// pointers, gamepads, pause/background changes. Press F11 for full screen, Escape to quit.
//
//   example_platform_device_info [--headless] [--frames N] [--link URL]

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "engine/platform/platform.h"

using namespace engine;

namespace {

// Tries the event's possible types one after another; a variant holds a single type, so at most
// one branch prints. A type with no branch, such as QuitEvent, prints nothing here: main looks for
// that one itself.
void Print(const platform::Event& event) {
    if (const auto* key = std::get_if<platform::KeyEvent>(&event)) {
        // Two names for one key: its place and its label. A string_view need not end in a zero
        // byte, so printf gets each length through %.*s, which takes an int.
        const std::string_view place = input::KeyName(key->key), label = input::KeyName(key->label);
        std::printf("key %.*s (labelled %.*s) %s%s\n", static_cast<int>(place.size()), place.data(),
                    static_cast<int>(label.size()), label.data(), key->down ? "down" : "up",
                    key->repeat ? " (repeat)" : "");
    } else if (const auto* p = std::get_if<platform::PointerEvent>(&event)) {
        // Moves are dropped; of the remaining phases, Down prints as "down" and anything else as
        // "up".
        if (p->phase != platform::PointerPhase::Move) {
            std::printf("pointer %d %s at %.0f,%.0f px (%.2f,%.2f)\n", p->pointer,
                        p->phase == platform::PointerPhase::Down ? "down" : "up", p->position_px.x, p->position_px.y,
                        p->position_norm.x, p->position_norm.y);
        }
    } else if (const auto* pad = std::get_if<platform::GamepadDeviceEvent>(&event)) {
        std::printf("gamepad %d %s %s\n", pad->gamepad, pad->connected ? "connected" : "removed", pad->name.c_str());
    } else if (const auto* app = std::get_if<platform::AppEvent>(&event)) {
        // Indexed by the numeric value of app->kind, so the order here must follow the
        // AppEventKind enum. A kind added there needs a name here too, or the lookup runs past the
        // seven entries.
        static const char* const kNames[] = {"paused", "resumed", "focus lost", "focus gained", "background", "foreground",
                                             "low memory"};
        std::printf("app: %s\n", kNames[static_cast<int>(app->kind)]);
    } else if (const auto* resized = std::get_if<platform::WindowResizedEvent>(&event)) {
        std::printf("window %dx%d\n", resized->size_px.x, resized->size_px.y);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shows device facts and platform events"};
    bool headless = false;
    int frames = 300;
    std::string link = "https://example.org";
    app.add_flag("--headless", headless, "No window");
    app.add_option("--frames", frames, "Frames to run");
    app.add_option("--link", link, "A link to check (handed to a printing stand-in, not opened)");
    // On --help or a bad option this macro returns from main, so the platform is never opened.
    CLI11_PARSE(app, argc, argv);

    // Init: the link launcher prints instead of starting a browser.
    platform::PlatformDef def;
    def.window.title = "Device info";
    def.window.headless = headless;
    def.link_launcher = [](const std::string& url) {
        std::printf("would open %s\n", url.c_str());
        return true;
    };
    platform::Platform platform(def);
    std::printf("%s, %d MB memory, display %dx%d, window %dx%d, render %dx%d\n",
                platform.IsHeadless() ? "headless" : "windowed", platform.SystemMemoryMb(), platform.DisplaySize().x,
                platform.DisplaySize().y, platform.WindowSize().x, platform.WindowSize().y, platform.RenderResolution().x,
                platform.RenderResolution().y);
    for (int level = platform::kMinQuality; level <= platform::kMaxQuality; ++level) {
        const platform::QualityPreset q = platform::QualityPresetFor(level);
        std::printf("quality %d: scale %.2f, shadows %s, effects %.2f, msaa %d\n", level, q.render_scale,
                    q.shadows ? "on" : "off", q.effects_density, q.msaa_samples);
    }
    platform.OpenLink(link);
    platform.GetWindow().InjectEvent(platform::AppEvent{platform::AppEventKind::LowMemory});

    // Loop: report events, clear the screen to a slowly changing colour.
    render::FrameDesc frame;
    std::vector<platform::Event> events;
    bool running = true;
    // With --frames 0 or less the body never runs, and the program ends after printing the facts.
    for (int i = 0; i < frames && running; ++i) {
        // Empties the list but keeps its memory for the next frame, and keeps old events from
        // being reported again.
        events.clear();
        platform.PollEvents(events);
        for (const platform::Event& event : events) {
            Print(event);
            const auto* key = std::get_if<platform::KeyEvent>(&event);
            // Once false, running stays false, so a later event in the same batch can't undo a
            // quit. The rest of the batch is still printed and this frame still drawn before the
            // loop ends. Escape counts on press or release, as key->down isn't checked.
            running = running && !std::holds_alternative<platform::QuitEvent>(event) &&
                      !(key && key->key == input::Key::Escape);
        }
        // Time comes from the frame count, not a clock: frame 90 gives 1.5 s, where the green
        // below is about 0.3, near the top of its 0.1 to 0.3 swing.
        const float t = static_cast<float>(i) / 60.0f;
        frame.sky.top = {0.1f, 0.2f + 0.1f * std::sin(t), 0.5f};
        // The same frame object is reused, so without this the text would pile up.
        frame.ui.Clear();
        frame.ui.Text({{{0.0f, 0.0f}, glm::vec2(platform.RenderResolution())}, "Press keys, click, plug in a gamepad",
                       28, glm::vec4(1.0f)});
        platform.GetRenderer().Render(frame);
        platform.Present();
    }
    return 0;
}
