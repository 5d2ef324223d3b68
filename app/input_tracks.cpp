#include "app/input_tracks.h"

#include "engine/ui/button.h"
#include "engine/ui/button_presser.h"
#include "engine/ui/ui_system.h"

engine::platform::ButtonCentreFinder VisibleButtonCentres(engine::Engine& engine,
                                                          const engine::ui::UiSystem& ui) {
    return [&engine, &ui](std::string_view path) -> std::optional<glm::vec2> {
        for (const engine::ui::VisibleButton& b : engine::ui::VisibleButtons(engine, ui))
            if (b.path == path) return b.centre;
        return std::nullopt;
    };
}

engine::platform::ButtonAtFinder VisibleButtonsAt(engine::Engine& engine,
                                                  const engine::ui::UiSystem& ui) {
    return [&engine, &ui](glm::vec2 position_px) -> std::string {
        const engine::GameObject* hit = ui.HitTest(engine, position_px);
        // The innermost visible button the hit object belongs to (a label on a button names the
        // button): the last one in draw order that holds it.
        std::string path;
        for (const engine::ui::VisibleButton& b : engine::ui::VisibleButtons(engine, ui))
            for (const engine::GameObject* o = hit; o; o = o->parent())
                if (o == &b.button->gameObject()) path = b.path;
        return path;
    };
}
