#pragma once
// Toggle: an on/off switch. A click (or submit) flips it; its checkmark object is shown while on.

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/call_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
  public:
    Handle<GameObject> checkmark;  // active exactly while on
    CallList onValueChanged;       // after every change of isOn()

    bool isOn() const { return on_; }
    // Sets the value; the calls run only when it changes.
    void SetIsOn(bool on);

    void OnClick() override { SetIsOn(!on_); }
    void Start() override { ShowState(); }

  private:
    void ShowState();
    bool on_ = false;
};

}  // namespace engine::ui
