/*
 * Registers a modal layer with the UI system while it is enabled, and finds its front panel from
 * the child list on each call.
 */
#include "engine/ui/ui_screen.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void ModalLayer::OnEnable() {
    if (auto* ui = engine().system<UiSystem>()) ui->AddModalLayer(*this);
}

void ModalLayer::OnDisable() {
    if (auto* ui = engine().system<UiSystem>()) ui->RemoveModalLayer(*this);
}

bool ModalLayer::IsOpen() const {
    return FrontPanel() != nullptr;
}

GameObject* ModalLayer::FrontPanel() const {
    // A disabled layer counts as closed, whatever its children's state.
    if (!isActiveAndEnabled()) return nullptr;
    const auto& children = gameObject().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->activeSelf()) return it->get();
    return nullptr;
}

}  // namespace engine::ui
