#pragma once
// Pieces both level controllers (gas station and multi-level, tricky parking) run the same way:
// the countdown, the typing pace and the parking indicator's fill.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"

namespace engine {
class Engine;
}

namespace game {

class GameManagerT20;

// The objective gets one more letter every this many seconds of game time.
inline constexpr float kTypingStep_s = 0.01f;
// The indicator fills from empty in this many seconds of game time, and counts as full from
// kFillFull on (so it completes a step early rather than a step late).
inline constexpr float kFillTime_s = 5.0f;
inline constexpr float kFillFull = 0.99f;
// From this fill on, leaving the parking spot no longer stops the fill.
inline constexpr float kFillPointOfNoReturn = 0.6f;

class LevelData;

// The knocks the level's car took so far (its BumpSensor); 0 without one.
int32_t CarHits(const LevelData& level);

// The progress store of the loaded scenes; NullReference when the scene has none.
GameManagerT20& ProgressStore(engine::Engine& engine);

// Counts `seconds[index]` down in place, one per second of game time, writing each new value to
// `display` in plain digits. Calls `timeUp` and ends when it reaches 0 or less, at once when it
// starts there (the display then keeps what the scene holds). std::out_of_range for a bad index.
engine::Routine CountdownRoutine(std::vector<int32_t>& seconds, size_t index,
                                 engine::Handle<engine::ui::Text> display, std::function<void()> timeUp);

// One physics step of `step_s` seconds: shows `panel` and grows `image`'s fill by step_s / kFillTime_s.
// True when that made it full; the fill is then back at 0 and the panel hidden.
bool FillIndicatorStep(engine::ui::Image& image, engine::GameObject& panel, float step_s);

}  // namespace game
