/*
 * Sets the windows' emission from the current skybox's stars; a scene with no skybox counts as not
 * dark.
 */
#include "game/scenes/windows_after_dark.h"

#include "engine/core/scene.h"

namespace game {

void WindowsAfterDark::LateUpdate() {
    const auto& sky = gameObject().scene().renderSettings.skybox;
    const bool dark = sky && sky->stars;
    for (const std::shared_ptr<engine::Material>& m : windows)
        if (m) m->emissionEnabled = dark;
}

}  // namespace game
