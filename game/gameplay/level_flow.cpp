/*
 * Runs a level's countdown as a coroutine and fills an indicator image one physics step at a time.
 * Both change objects that belong to the caller, which must outlive them. Two lookups beside them
 * read the car's knocks and fetch the progress store.
 */
#include "game/gameplay/level_flow.h"

#include <string>

#include "engine/core/engine.h"
#include "game/gameplay/level_data.h"
#include "game/progress/game_manager_t20.h"
#include "packages/vehicle/bump_sensor.h"

namespace game {

int32_t CarHits(const LevelData& level) {
    const engine::GameObject* car = level.LevelVehicle.Get();
    const auto* sensor = car ? car->GetComponent<pkg::vehicle::BumpSensor>() : nullptr;
    return sensor ? sensor->hits() : 0;
}

GameManagerT20& ProgressStore(engine::Engine& engine) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    if (!store) throw engine::NullReference("no GameManagerT20 in the loaded scenes");
    return *store;
}

engine::Routine CountdownRoutine(std::vector<int32_t>& seconds, size_t index,
                                 engine::Handle<engine::ui::Text> display, std::function<void()> timeUp) {
    // Indexed afresh after every wait: the vector belongs to the controller, not to this routine.
    if (seconds.at(index) <= 0) {
        timeUp();
        co_return;
    }
    // Starting at 2, it waits, shows 1, waits, shows 0, then calls timeUp; the starting value
    // itself is not written.
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        const int32_t left = --seconds.at(index);
        display->text = std::to_string(left);
        if (left <= 0) {
            timeUp();
            co_return;
        }
    }
}

bool FillIndicatorStep(engine::ui::Image& image, engine::GameObject& panel, float step_s) {
    panel.SetActive(true);
    // With 0.02 s steps each adds 0.004, so the 248th step passes 0.99, after about 4.96 s.
    image.fillAmount += step_s / kFillTime_s;
    if (image.fillAmount < kFillFull) return false;
    image.fillAmount = 0;
    panel.SetActive(false);
    return true;
}

}  // namespace game
