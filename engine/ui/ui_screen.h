#pragma once
// Screen: a panel that takes keyboard and gamepad navigation while it is shown. The UI system
// navigates the front-most active screen (the last one laid out; a popup on the modal layer
// before any), moving the focus among its visible, interactable selectables; Esc and the
// gamepad's B run its back calls. A UI without a screen (the driving HUD) leaves those keys alone.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/call_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Screen : public Component {
  public:
    CallList onBack;
    // Focused when navigation starts on this screen with nothing focused; empty: the first in
    // layout order.
    Handle<Selectable> firstSelected;

    void Back() { onBack.Invoke(*this, "onBack"); }
};

// ModalLayer: the root of UI drawn above every scene canvas (give its Canvas a high sortOrder).
// While any child of it is active the layer is open: pointer hits, keyboard and gamepad go to its
// front-most open child only, and a press anywhere else is swallowed. An enabled layer is known
// to the UI system, so asking whether one is open doesn't search the scene.
class ModalLayer : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    bool IsOpen() const;
    // The last active child, or nullptr when closed.
    GameObject* FrontPanel() const;
};

}  // namespace engine::ui
