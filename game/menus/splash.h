#pragma once
// Splash: the splash scene's component. When enabled it checks the store's version (a store left
// behind by another version is migrated, see game/progress/store_migration.h; the command line
// migrates before any scene, so this normally finds the versions equal) and marks the terms as
// answered, keeping a consent answer already stored. When started it shows ten status lines, one
// per second of real time after a first second, moving the progress bar along, and loads
// "MainMenu"; with no time per line it shows them all at once and loads the menu at the end of
// its first frame.

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"

namespace engine {
class PrefsStore;
}

namespace game {

inline constexpr std::array<std::string_view, 10> kSplashLines = {
    "Initializing Game Data", "Setting Gas Station",       "Getting Ready Car Wash Crew",
    "Adding Game Levels",     "Setting Up Traffic",        "Selecting Parking Points",
    "Setting Up Environment", "Optimizing Weather System", "Generating Environment Lights",
    "Loading Game Data.....",
};

class Splash : public engine::Component {
  public:
    engine::Handle<engine::ui::Text> text;
    // The bar under the status line: its fill follows the lines shown (0 before the first).
    engine::Handle<engine::ui::Image> progressFill;
    // Seconds of real time per step; --skip-intro sets it to 0.
    float lineTime_s = 1;
    // Brings a store of another version up to the running one (the scene builder supplies it).
    std::function<void(engine::PrefsStore&)> migrateStore;

    void OnEnable() override;
    void Start() override;

  private:
    engine::Routine UpdateFakeData();
    void ShowLine(size_t index);
};

}  // namespace game
