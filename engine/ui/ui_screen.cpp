#include "engine/ui/ui_screen.h"

#include "engine/core/game_object.h"

namespace engine::ui {

bool ModalLayer::IsOpen() const {
    return FrontPanel() != nullptr;
}

GameObject* ModalLayer::FrontPanel() const {
    if (!isActiveAndEnabled()) return nullptr;
    const auto& children = gameObject().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->activeSelf()) return it->get();
    return nullptr;
}

}  // namespace engine::ui
