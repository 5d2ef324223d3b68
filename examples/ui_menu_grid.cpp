// ui_menu_grid: the menu toolkit in one screen. A scroll grid of 60 level buttons (the last 15
// locked) is walked by keyboard, then by gamepad; the focus keeps in view as the grid scrolls, and
// A on a level opens a modal popup over it. Esc or B on the grid asks whether to leave. A small
// settings row shows a toggle, a slider and a choice list. The moves are scripted so every run ends
// the same way (and the run fails if it doesn't); in a window the mouse, wheel, keys and a pad work
// too.
//
//   example_ui_menu_grid [--headless] [--frames N] [--screenshot out.png] [--size 1280x720]
//
// Run it under `xvfb-run -a -s '-screen 0 1280x720x24'` for a picture.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/popup.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

constexpr int kLevels = 60;
constexpr int kUnlocked = 45;
constexpr glm::vec4 kBackdrop{0.08f, 0.12f, 0.2f, 1.0f};
constexpr glm::vec4 kLevel{0.16f, 0.42f, 0.78f, 1.0f};
constexpr glm::vec4 kLocked{0.3f, 0.32f, 0.36f, 1.0f};
constexpr glm::vec4 kWell{0.03f, 0.05f, 0.09f, 0.85f};

GameObject& Box(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                glm::vec4 color, float radius = 0) {
    GameObject& o = parent.CreateChild(name);
    o.AddComponent<ui::UiRect>().Place({0, 0}, {0, 0}, at, size);
    ui::Image& image = o.AddComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return o;
}

ui::Text& Label(GameObject& o, const std::string& text, float size, bool bold = false) {
    ui::Text& t = o.AddComponent<ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    return t;
}

// A title that breathes a little: the animator's scale clip on a UI object.
void Pulse(GameObject& o) {
    ui::AnimationClip clip;
    clip.name = "Pulse";
    clip.length_s = 2.0f;
    clip.tracks.push_back(
        {ui::AnimatedProperty::Scale,
         {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1.04f, 1.04f, 1, 0)}, {2.0f, glm::vec4(1)}}});
    o.AddComponent<ui::Animator>().clips.push_back(clip);
}

struct Menu {
    ui::ScrollArea* grid = nullptr;
    std::vector<ui::Button*> levels;
    ui::Popup* levelPopup = nullptr;
    ui::Popup* quitPopup = nullptr;
    int chosen = -1;
};

void BuildMenu(Engine& engine, Scene& scene, Menu& menu) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::UiRect>();
    canvas.AddComponent<ui::Image>().color = kBackdrop;
    ui::Screen& screen = canvas.AddComponent<ui::Screen>();

    GameObject& title = canvas.CreateChild("Title");
    title.AddComponent<ui::UiRect>().Place({0.5f, 0}, {0.5f, 0}, {0, 24}, {600, 60});
    Label(title, "CHOOSE A LEVEL", 40, true);
    Pulse(title);

    // The grid: a viewport that clips and scrolls, its content laid out in rows of five.
    GameObject& viewport = Box(canvas, "Levels", {140, 100}, {1000, 470}, kWell, 16);
    menu.grid = &viewport.AddComponent<ui::ScrollArea>();
    GameObject& content = viewport.CreateChild("Content");
    content.AddComponent<ui::UiRect>();
    ui::GridLayout& layout = content.AddComponent<ui::GridLayout>();
    layout.cellSize = {172, 108};
    layout.spacing = {20, 20};
    layout.padding = {24, 20};
    for (int i = 0; i < kLevels; ++i) {
        const bool locked = i >= kUnlocked;
        GameObject& cell = Box(content, "Level" + std::to_string(i + 1), {0, 0}, {0, 0},
                               locked ? kLocked : kLevel, 14);
        ui::Button& button = cell.AddComponent<ui::Button>();
        button.interactable = !locked;
        button.AddListener([&menu, i] {
            menu.chosen = i;
            menu.levelPopup->title->text = "Level " + std::to_string(i + 1);
            menu.levelPopup->Show();
        });
        Label(cell, locked ? "LOCKED" : std::to_string(i + 1), locked ? 20 : 38, true);
        menu.levels.push_back(&button);
    }
    screen.firstSelected = menu.levels.front();

    // Settings under the grid: a toggle, a slider, a choice list.
    GameObject& music = Box(canvas, "Music", {140, 600}, {220, 80}, kWell, 12);
    ui::Toggle& toggle = music.AddComponent<ui::Toggle>();
    toggle.checkmark = &Box(music, "On", {16, 24}, {32, 32}, {0.3f, 0.85f, 0.4f, 1}, 6);
    toggle.SetIsOn(true);
    GameObject& musicLabel = music.CreateChild("Label");
    musicLabel.AddComponent<ui::UiRect>().Place({0, 0}, {0, 0}, {60, 0}, {150, 80});
    Label(musicLabel, "MUSIC", 24, true);

    GameObject& volume = Box(canvas, "Volume", {400, 628}, {420, 24}, kWell, 12);
    ui::Slider& slider = volume.AddComponent<ui::Slider>();
    GameObject& fill = Box(volume, "Fill", {0, 0}, {420, 24}, {0.96f, 0.62f, 0.12f, 1}, 12);
    fill.GetComponent<ui::Image>()->fillMethod = ui::FillMethod::Horizontal;
    fill.GetComponent<ui::Image>()->raycastTarget = false;
    slider.fill = fill.GetComponent<ui::Image>();
    GameObject& knob = volume.CreateChild("Knob");
    knob.AddComponent<ui::UiRect>().Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    knob.AddComponent<ui::Image>().color = glm::vec4(1);
    knob.GetComponent<ui::Image>()->cornerRadius = 20;
    knob.GetComponent<ui::Image>()->raycastTarget = false;
    slider.knob = knob.GetComponent<ui::UiRect>();
    slider.SetValue(0.7f);

    GameObject& quality = Box(canvas, "Quality", {860, 600}, {280, 80}, kWell, 12);
    ui::ChoiceList& choice = quality.AddComponent<ui::ChoiceList>();
    choice.options = {"QUALITY: LOW", "QUALITY: MEDIUM", "QUALITY: HIGH"};
    choice.label = &Label(quality, "", 22, true);
    choice.SetIndex(2);

    // The modal layer with its two popups, drawn above everything.
    ui::ModalLayer& modal = ui::CreateModalLayer(scene);
    menu.levelPopup = &ui::BuildPopup(
        modal,
        {"LevelPopup",
         "Level",
         "Drive into the marked bay and hold still until the bar fills.",
         {{"Play", "PLAY", [] { log::Info("ui_menu_grid", "play"); }}, {"Cancel", "CANCEL", {}}}});
    menu.quitPopup = &ui::BuildPopup(
        modal, {"QuitPopup",
                "Leave?",
                "Back to the desktop.",
                {{"Yes", "YES", [&engine] { engine.RequestQuit(); }}, {"No", "NO", {}}}});
    screen.onBack.Add(*menu.quitPopup, &ui::Popup::Show);
}

// Presses keys and pad buttons on given frames, as a player would: down one frame, up the next.
// Added after the platform system, which begins the input state's frame.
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
    CLI::App app{"A scroll grid of levels walked by keyboard and gamepad, with a popup over it"};
    bool headless = false;
    int frames = 140;
    std::string screenshot;
    std::string size = "1280x720";
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_option("--frames", frames, "Frames to run (the script needs 130)");
    app.add_option("--screenshot", screenshot, "PNG written after the last frame");
    app.add_option("--size", size, "Window size WxH");
    CLI11_PARSE(app, argc, argv);

    // Init: a window, the input state it feeds, the engine with UI and drawing.
    platform::PlatformDef def;
    def.window.title = "Menu grid";
    def.window.headless = headless;
    def.window.vsync = false;
    // Taking a picture, the window stays hidden: on a shared display another window could take
    // the focus mid-script, and a window that loses its focus pauses.
    def.window.hidden = !screenshot.empty();
    std::sscanf(size.c_str(), "%dx%d", &def.window.size_px.x, &def.window.size_px.y);
    def.render_resolution = def.window.size_px;
    platform::Platform platform(def);
    input::InputState input;
    Engine engine;
    auto& device =
        engine.AddSystem(std::make_unique<platform::PlatformSystem>(platform, input, nullptr));
    using K = input::Key;
    using P = input::GamepadButton;
    engine.AddSystem(std::make_unique<Script>(
        input, std::map<int64_t, K>{{10, K::Right}, {20, K::Right}, {30, K::Down}, {40, K::Down}},
        std::map<int64_t, P>{{50, P::DpadDown},
                             {60, P::DpadDown},
                             {70, P::DpadDown},
                             {80, P::DpadDown},
                             {90, P::DpadRight},
                             {100, P::A}}));
    input.GamepadConnected(0);
    auto& ui = engine.AddSystem(std::make_unique<ui::UiSystem>(&input));
    device.SetUiSystem(&ui);
    ui.SetScreenSize(glm::vec2(platform.WindowSize()));
    engine.AddSystem(std::make_unique<render::SceneRenderSystem>(platform.GetRenderer(), &ui));
    engine.AddSystem(std::make_unique<platform::PresentSystem>(platform));

    Menu menu;
    engine.AddSceneToBuild("Menu", [&](Scene& scene) { BuildMenu(engine, scene, menu); });
    engine.LoadSceneNow("Menu");

    // Loop: a fixed 1/60 s clock so every run ends on the same picture.
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(1.0 / 60);

    // Keyboard: Item 1, 2, then two rows down (7, 12); gamepad: four rows down (32), right (33), A.
    const bool scripted = frames >= 130;
    const ui::Selectable* focus = ui.focused();
    log::Info(
        "ui_menu_grid",
        "focus " + (focus ? focus->gameObject().name() : std::string("none")) + ", grid scrolled " +
            std::to_string(static_cast<int>(menu.grid->offset().y)) + " px, popup " +
            (menu.levelPopup->IsShown() ? menu.levelPopup->title->text : std::string("closed")));
    if (!screenshot.empty() && !platform.IsHeadless() && !platform.SaveScreenshot(screenshot))
        return 1;
    if (scripted &&
        (menu.chosen != 32 || !menu.levelPopup->IsShown() || menu.grid->offset().y <= 0)) {
        std::fprintf(
            stderr,
            "ui_menu_grid: the script did not end on level 33's popup over a scrolled grid\n");
        return 1;
    }
    return 0;
}
