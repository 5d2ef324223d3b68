#pragma once
// NoticePopup: a short message over everything else in a gameplay scene, closed by its OK button
// (the scene wires the button to Close). Showing it changes nothing else: a paused game stays
// paused behind it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class NoticePopup : public engine::Component {
public:
    engine::Handle<engine::ui::Text> message;

    void Show(const std::string& text);
    void Close();
    bool shown() const;
};

}  // namespace game
