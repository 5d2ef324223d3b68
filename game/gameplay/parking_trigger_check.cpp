/*
 * Turns the car's trigger contacts at a parking or fuel spot into fill flags on the GameManager.
 * At a parking spot the events go through FollowParkingCar, which checks position and speed, and
 * SetParked, which calls CarIn or CarOut only when the answer changes. A fuel spot skips that
 * check and calls them directly. The parking rules read the manager's fill amount to decide
 * whether leaving still stops the fill.
 */
#include "game/gameplay/parking_trigger_check.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_file_geometry.h"
#include "game/gameplay/level_flow.h"
#include "game/gameplay/level_log.h"
#include "game/gameplay/parking_choice.h"
#include "game/gameplay/route_point.h"
#include "game/gameplay/route_resume.h"
#include "game/gameplay/sound_manager.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {

constexpr float kWarningShown_s = 3.0f;  // game time

bool IsParkingSpot(const engine::GameObject& o) {
    return o.CompareTag(kParkingSpotTag);
}
bool IsGasSpot(const engine::GameObject& o) {
    return o.CompareTag(kGasSpotTag);
}

}  // namespace

bool ParkingTriggerCheck::NotEasy() {
    return !TriggersSeeEasyMode(engine());
}

// Easy levels, multi-level parking and a spot still to refuel at are exempt. The test is for
// inequality, so the counter must match TotalPoints exactly.
bool ParkingTriggerCheck::CheckpointsMissing() {
    if (!NotEasy() || GasFill || !IsGasStation(engine())) return false;
    const LevelData& level = LevelOfPoint(gameObject());
    return level.pointCounter != level.TotalPoints;
}

void ParkingTriggerCheck::Start() {
    bay.position = transform().position();
    bay.forward = transform().forward();
    Arrow = engine().FindWithTag(kArrowTag);
    WarningText = engine().FindWithTag(kWarningTextTag);
    if (NotEasy() && !GasFill && IsGasStation(engine())) WarningText->SetActive(false);
}

void ParkingTriggerCheck::DisableWarningText() {
    WarningText->SetActive(false);
}

void ParkingTriggerCheck::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    GameManager& manager = *GameManager::instance;
    if (manager.LevelOver()) return;  // the level ended: the spots no longer react
    SoundManager::instance->PointCheckMusic->Play();

    if (CheckpointsMissing()) {
        WarningText->SetActive(true);
        Invoke([this] { DisableWarningText(); }, kWarningShown_s);
        return;
    }
    // Entering the trigger is not yet parking: the fill starts only once FollowParkingCar finds
    // the car inside the bay and still.
    if (IsParkingSpot(gameObject()) && !GasFill) {
        carInArea_ = true;
        FollowParkingCar(other);
        return;
    }
    CarIn();
}

// A parking spot whose fill has reached 0.6 falls through to the last line: the fill flag is left
// as it is and only the arrow is cleared.
void ParkingTriggerCheck::CarIn() {
    GameManager& manager = *GameManager::instance;
    if (IsParkingSpot(gameObject()) && !GasFill &&
        manager.ParkingFillImage->fillAmount < kFillPointOfNoReturn) {
        manager.fillParkingImage = true;
        LogLevelEvent("parking fill running");
        return;
    }
    if (IsGasSpot(gameObject()) && GasFill) {
        manager.fillGasImage = true;
        LogLevelEvent("refuelling");
        // The arrow turns toward the point after the fuel spot as soon as refuelling begins.
        if (NotEasy()) SetArrowTarget(*Arrow, NextPoint.Get());
        return;
    }
    if (NotEasy()) SetArrowTarget(*Arrow, nullptr);
}

void ParkingTriggerCheck::OnTriggerExit(engine::GameObject& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    GameManager& manager = *GameManager::instance;
    if (manager.LevelOver()) return;

    if (CheckpointsMissing()) {
        WarningText->SetActive(false);
        return;
    }
    if (IsParkingSpot(gameObject()) && !GasFill) {
        carInArea_ = false;
        ShowHint("");
        // Reaches CarOut only if the car was parked; one that merely crossed the area changes no
        // fill.
        SetParked(false);
        return;
    }
    CarOut();
}

// At a fill of 0.5 leaving stops the parking fill; at 0.7 neither branch applies and it keeps
// running. A fuel fill has no such threshold and starts over from 0.
void ParkingTriggerCheck::CarOut() {
    GameManager& manager = *GameManager::instance;
    if (IsParkingSpot(gameObject()) && !GasFill &&
        manager.ParkingFillImage->fillAmount < kFillPointOfNoReturn) {
        manager.fillParkingImage = false;  // paused: the value stays and the indicator stays shown
        return;
    }
    if (IsGasSpot(gameObject()) && GasFill) {
        manager.fillGasImage = false;
        manager.ParkingFillImage->fillAmount = 0;
        manager.ParkingFill->SetActive(false);
    }
}

// Called on each stay event of a followed car, so it acts only on a change; otherwise CarIn would
// write its log line again each time.
void ParkingTriggerCheck::SetParked(bool parked) {
    if (parked == parked_) return;
    parked_ = parked;
    if (parked)
        CarIn();
    else
        CarOut();
}

// shownHint_ remembers the last text this spot wrote, which is how a repeated hint is skipped and
// a foreign one recognised.
void ParkingTriggerCheck::ShowHint(const std::string& text) {
    engine::ui::Text* label = HoldStillLabel.Get();
    if (!label || text == shownHint_) return;
    // Another hint may have taken the label meanwhile: only our own words are cleared.
    if (text.empty() && label->text != shownHint_) {
        shownHint_.clear();
        return;
    }
    label->text = text;
    shownHint_ = text;
}

void ParkingTriggerCheck::FollowParkingCar(engine::GameObject& car) {
    if (GameManager::instance->LevelOver()) {
        ShowHint("");
        return;
    }
    const auto* controller = car.GetComponent<pkg::vehicle::CarController>();
    // Reversing counts like driving forward; a car without a controller counts as standing still.
    const float speed_kmh = controller ? std::fabs(controller->SpeedKmh()) : 0.0f;
    const bool inside = FootprintInBay(bay, car.transform().position(), car.transform().forward(),
                                       {kCarSize.x, kCarSize.z});
    // Two limits keep the state from flickering: at 4 km/h an unparked car is not yet still, while
    // a parked one remains so.
    const bool still = speed_kmh < (parked_ ? kMovingAgain_kmh : kHoldStill_kmh);
    SetParked(inside && still);
    if (parked_ || (GameManager::instance->ParkingFillImage->fillAmount >= kFillPointOfNoReturn))
        ShowHint("");
    else if (!inside)
        ShowHint("Get inside the lines");
    else
        ShowHint("Hold still: " + std::to_string(static_cast<int>(std::lround(speed_kmh))) +
                 " km/h");
}

void ParkingTriggerCheck::OnTriggerStay(engine::GameObject& other) {
    if (IsParkingSpot(gameObject()) && !GasFill) {
        // carInArea_ is set only by an accepted entry, so a car refused for missing checkpoints is
        // not followed until it enters again.
        if (carInArea_ && other.CompareTag(kPlayerTag)) FollowParkingCar(other);
        return;
    }
    // No tag test: the player starts the fuel fill on entering, and a fill broken off ends with the
    // car leaving, so a body staying in a fuel spot whose fill is not running means the controller
    // has just ended the refuelling.
    if (!IsGasSpot(gameObject()) || GameManager::instance->fillGasImage) return;
    GasFill = false;
    engine::GameObject& next = *NextPoint;
    RecordPointPassed(LevelOfPoint(gameObject()), gameObject(), next);
    if (NotEasy()) SetArrowTarget(*Arrow, &next);
    if (!IsParkingSpot(next)) ShowAsNextPoint(next);
    SetPointColliderEnabled(next, true);
    gameObject().SetActive(false);
}

}  // namespace game
