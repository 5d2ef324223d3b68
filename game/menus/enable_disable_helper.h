#pragma once
// EnableDisableHelper: calls the scene binds to a panel being shown and hidden. Enabling the
// component (showing its object) makes every call of EnableEvents in order; disabling it makes
// those of DisableEvents.
//
//     auto& helper = panel.AddComponent<game::EnableDisableHelper>();
//     helper.EnableEvents.Add(handler, &MainUIHandler::RefreshCoins);

#include "engine/core/component.h"
#include "engine/ui/call_list.h"

namespace game {

class EnableDisableHelper : public engine::Component {
  public:
    engine::ui::CallList EnableEvents;
    engine::ui::CallList DisableEvents;

    void OnEnable() override { EnableEvents.Invoke(*this, "EnableEvents"); }
    void OnDisable() override { DisableEvents.Invoke(*this, "DisableEvents"); }
};

}  // namespace game
