// consent_form: the simulated consent platform's flow over a running scene. The example asks for
// a consent-information update, then for the form if the region needs one; the form comes up as
// a modal dialog over a scene whose game clock keeps running beneath it (the label counts on).
// A scripted player presses "Consent" after two seconds, and the journal of calls and events is
// printed. The answer lands in consent.json in a fresh data folder each run.
//
//   example_consent_form [--headless] [--frames N] [--screenshot out.png] [--keep-form]
//
// --keep-form leaves the form up (for a picture); run under `xvfb-run -a -s '-screen 0
// 1280x720x24'` to draw one.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/content_paths.h"
#include "packages/consent/consent_service.h"
#include "packages/services/services_settings.h"

using namespace engine;

namespace {

// Shows the game clock, so a picture or a run shows it going on under the form.
class GameClockLabel : public Component {
  public:
    void Update() override {
        if (auto* text = gameObject().GetComponent<ui::Text>())
            text->text = "Game time " + std::to_string(static_cast<int>(engine().time().time())) +
                         " s: the scene runs on under the form";
    }
};

void BuildScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::UiRect>();
    canvas.AddComponent<ui::Image>().color = {0.18f, 0.36f, 0.3f, 1.0f};
    GameObject& label = canvas.CreateChild("Clock");
    label.AddComponent<ui::UiRect>().Place({0.5f, 0}, {0.5f, 0}, {0, 40}, {1000, 60});
    label.AddComponent<ui::Text>().fontSize = 30;
    label.AddComponent<GameClockLabel>();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The consent form over a running scene"};
    bool headless = false;
    bool keepForm = false;
    int frames = 240;
    std::string screenshot;
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_flag("--keep-form", keepForm, "Leave the form up instead of pressing Consent");
    app.add_option("--frames", frames, "Frames to run at 60 a second");
    app.add_option("--screenshot", screenshot, "PNG written after the last frame");
    CLI11_PARSE(app, argc, argv);

    // Init: a window (or none), the engine with UI and drawing, the consent platform on a fresh
    // data folder with the shipped settings.
    platform::PlatformDef def;
    def.window.title = "Consent form";
    def.window.headless = headless;
    def.window.vsync = false;
    def.window.hidden = !screenshot.empty();
    def.render_resolution = def.window.size_px;
    platform::Platform platform(def);
    input::InputState input;
    Engine engine;
    auto& device =
        engine.AddSystem(std::make_unique<platform::PlatformSystem>(platform, input, nullptr));
    auto& ui = engine.AddSystem(std::make_unique<ui::UiSystem>(&input));
    device.SetUiSystem(&ui);
    ui.SetScreenSize(glm::vec2(platform.WindowSize()));
    engine.AddSystem(std::make_unique<render::SceneRenderSystem>(platform.GetRenderer(), &ui));
    engine.AddSystem(std::make_unique<platform::PresentSystem>(platform));

    const auto settings = pkg::services::LoadServicesSettings(
        pkg::services::DefaultServicesFile(game::DefaultContentDir()));
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("example_consent_form_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    pkg::consent::ConsentServiceDef consentDef;
    consentDef.settings = settings.consent;
    consentDef.settings.formRequired = true;  // this example is about the form
    consentDef.seed = settings.seed;
    consentDef.dataDir = dataDir;
    consentDef.openLink = [](const std::string& url) {
        log::Info("consent_form", "would open " + url);
        return true;
    };
    auto& consent =
        engine.AddSystem(std::make_unique<pkg::consent::ConsentService>(engine, consentDef));

    engine.AddSceneToBuild("Scene", BuildScene);
    engine.LoadSceneNow("Scene");
    consent.RequestInfoUpdate({.tagForUnderAgeOfConsent = false}, [&](const auto& error) {
        if (!error) consent.LoadAndShowFormIfRequired({});
    });

    // Loop: a fixed 1/60 s clock; two seconds in, the scripted player answers.
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.Frame(1.0 / 60);
        if (!keepForm && engine.time().time() >= 2.0 && consent.shownForm())
            pkg::consent::PressFormButton(*consent.shownForm(), pkg::consent::kConsentButton);
    }

    // De-init: what happened, and the stored answer the advert services would read.
    for (const std::string& line : consent.journal()) std::printf("%s\n", line.c_str());
    std::printf("stored answer: %s, adverts may be requested: %s\n",
                std::string(ToString(pkg::consent::StoredAnswer(dataDir))).c_str(),
                consent.CanRequestAds() ? "yes" : "no");
    const bool answered = pkg::consent::StoredAnswer(dataDir) != pkg::consent::ConsentAnswer::None;
    std::filesystem::remove_all(dataDir);
    if (!screenshot.empty() && !platform.IsHeadless() && !platform.SaveScreenshot(screenshot))
        return 1;
    if (!keepForm && frames >= 240 && !answered) {
        std::fprintf(stderr, "consent_form: the form was never answered\n");
        return 1;
    }
    return 0;
}
