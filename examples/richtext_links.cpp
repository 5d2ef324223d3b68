// richtext_links: a rich label with bold, coloured and sized words and two links, wrapped in a
// card, and under it a label of broken markup, shown as written. The script tabs to the first link
// and presses Enter, then tabs to the second and presses the gamepad's A; each click shows the
// link's name under the card (the run fails unless both arrive in order). In a window the links are
// clicked or tapped too.
//
//   example_richtext_links [--headless] [--frames N] [--screenshot out.png] [--size 1280x720]
//
// Run it under `xvfb-run -a -s '-screen 0 1280x720x24'` for a picture.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"
#include "packages/richtext/rich_text.h"

using namespace engine;

namespace {

constexpr const char* kAbout =
    "<size=34><b>About this card</b></size>\n"
    "A label that draws <b>bold</b>, <color=#ffb347>coloured</color> and <size=30>larger</size> "
    "words, wraps them to its width and lets you open the <link=privacy>privacy policy</link> "
    "or visit the <link=store>store page</link>.";
// Markup that is not well formed is shown as written, tags and all.
constexpr const char* kBroken = "Broken markup: <b>never closed, <i>unknown</i>";

// Shows the name of each clicked link.
class ClickLog : public Component {
  public:
    ui::Text* shown = nullptr;
    std::string clicks;
    void OnLink(const std::string& name) {
        clicks += clicks.empty() ? name : ", " + name;
        shown->text = "Clicked: " + clicks;
    }
};

ClickLog* BuildCard(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::UiRect>();
    canvas.AddComponent<ui::Image>().color = {0.08f, 0.12f, 0.2f, 1.0f};
    canvas.AddComponent<ui::Screen>();

    GameObject& card = canvas.CreateChild("Card");
    card.AddComponent<ui::UiRect>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {760, 240});
    auto& face = card.AddComponent<ui::Image>();
    face.color = {0.03f, 0.05f, 0.09f, 0.9f};
    face.cornerRadius = 18;

    GameObject& about = card.CreateChild("About");
    about.AddComponent<ui::UiRect>().Stretch({32, 28});
    auto& label = about.AddComponent<pkg::richtext::RichTextLabel>();
    label.text = kAbout;
    label.fontSize = 24;

    GameObject& broken = canvas.CreateChild("Broken");
    broken.AddComponent<ui::UiRect>().Place({0.5f, 0.5f}, {0.5f, 0}, {0, 64}, {760, 40});
    auto& plain = broken.AddComponent<pkg::richtext::RichTextLabel>();
    plain.text = kBroken;
    plain.fontSize = 20;
    plain.color = {0.75f, 0.8f, 0.85f, 1.0f};

    GameObject& status = canvas.CreateChild("Status");
    status.AddComponent<ui::UiRect>().Place({0.5f, 0.5f}, {0.5f, 0}, {0, 130}, {760, 40});
    auto& text = status.AddComponent<ui::Text>();
    text.text = "Clicked: nothing yet";
    text.fontSize = 24;
    auto& log = status.AddComponent<ClickLog>();
    log.shown = &text;
    label.linkClicked.Subscribe(log, &ClickLog::OnLink);
    return &log;
}

// Presses keys and pad buttons on given frames: down one frame, up the next.
class Script : public EngineSystem {
  public:
    Script(input::InputState& input, std::map<int64_t, input::Key> keys,
           std::map<int64_t, input::GamepadButton> pad)
        : input_(input), keys_(std::move(keys)), pad_(std::move(pad)) {}
    void BeginFrame(Engine&) override {
        ++frame_;
        if (auto k = keys_.find(frame_); k != keys_.end()) input_.KeyDown(k->second);
        if (auto k = keys_.find(frame_ - 1); k != keys_.end()) input_.KeyUp(k->second);
        if (auto b = pad_.find(frame_); b != pad_.end()) input_.GamepadButtonDown(0, b->second);
        if (auto b = pad_.find(frame_ - 1); b != pad_.end()) input_.GamepadButtonUp(0, b->second);
    }

  private:
    input::InputState& input_;
    std::map<int64_t, input::Key> keys_;
    std::map<int64_t, input::GamepadButton> pad_;
    int64_t frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A rich-text label with links, pressed by keyboard and gamepad"};
    bool headless = false;
    int frames = 60;
    std::string screenshot;
    std::string size = "1280x720";
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_option("--frames", frames, "Frames to run (the script needs 50)");
    app.add_option("--screenshot", screenshot, "PNG written after the last frame");
    app.add_option("--size", size, "Window size WxH");
    CLI11_PARSE(app, argc, argv);

    // Init: a window, the input it feeds, the engine with UI and drawing.
    platform::PlatformDef def;
    def.window.title = "Rich text";
    def.window.headless = headless;
    def.window.vsync = false;
    def.window.hidden = !screenshot.empty();
    std::sscanf(size.c_str(), "%dx%d", &def.window.size_px.x, &def.window.size_px.y);
    def.render_resolution = def.window.size_px;
    platform::Platform platform(def);
    input::InputState input;
    Engine engine;
    auto& device =
        engine.AddSystem(std::make_unique<platform::PlatformSystem>(platform, input, nullptr));
    engine.AddSystem(std::make_unique<Script>(
        input,
        std::map<int64_t, input::Key>{
            {10, input::Key::Tab}, {20, input::Key::Enter}, {30, input::Key::Tab}},
        std::map<int64_t, input::GamepadButton>{{40, input::GamepadButton::A}}));
    input.GamepadConnected(0);
    auto& ui = engine.AddSystem(std::make_unique<ui::UiSystem>(&input));
    device.SetUiSystem(&ui);
    engine.AddSystem(std::make_unique<render::SceneRenderSystem>(platform.GetRenderer(), &ui));
    engine.AddSystem(std::make_unique<platform::PresentSystem>(platform));

    ClickLog* log = nullptr;
    engine.AddSceneToBuild("RichText", [&](Scene& scene) { log = BuildCard(scene); });
    engine.LoadSceneNow("RichText");

    // Loop: a fixed 1/60 s clock so every run ends the same way.
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(1.0 / 60);

    log::Info("richtext_links", "clicked: " + (log->clicks.empty() ? "nothing" : log->clicks));
    if (!screenshot.empty() && !platform.IsHeadless() && !platform.SaveScreenshot(screenshot))
        return 1;
    if (frames >= 50 && log->clicks != "privacy, store") {
        std::fprintf(stderr, "richtext_links: the script did not click both links in order\n");
        return 1;
    }
    return 0;
}
