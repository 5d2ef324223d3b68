#pragma once
// A line on the HUD that shows only while saves can't be written, saying why (a read-only store,
// say): the player sees his stored progress and plays on, and knows that nothing is kept.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

// The notice's text for the store's reason ("… is read-only").
std::string SaveNoticeText(const std::string& saveProblem);

// On an object with a Text: fills it from the engine's store when created, or hides the object
// while saves reach the disk.
class SaveNotice : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace game
