#include "game/gameplay/parking_trigger_check.h"

#include "engine/core/engine.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_flow.h"
#include "game/gameplay/parking_choice.h"
#include "game/gameplay/route_point.h"
#include "game/gameplay/sound_manager.h"

namespace game {

namespace {

constexpr float kWarningShown_s = 3.0f;  // game time

bool IsParkingSpot(const engine::GameObject& o) { return o.CompareTag(kParkingSpotTag); }
bool IsGasSpot(const engine::GameObject& o) { return o.CompareTag(kGasSpotTag); }

}  // namespace

bool ParkingTriggerCheck::NotEasy() { return !TriggersSeeEasyMode(engine()); }

bool ParkingTriggerCheck::CheckpointsMissing() {
    if (!NotEasy() || GasFill || !IsGasStation(engine())) return false;
    const LevelData& level = LevelOfPoint(gameObject());
    return level.pointCounter != level.TotalPoints;
}

void ParkingTriggerCheck::Start() {
    Arrow = engine().FindWithTag(kArrowTag);
    WarningText = engine().FindWithTag(kWarningTextTag);
    if (NotEasy() && !GasFill && IsGasStation(engine())) WarningText->SetActive(false);
}

void ParkingTriggerCheck::DisableWarningText() { WarningText->SetActive(false); }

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
    if (IsParkingSpot(gameObject()) && !GasFill && manager.ParkingFillImage->fillAmount < kFillPointOfNoReturn) {
        manager.fillParkingImage = true;
        return;
    }
    if (IsGasSpot(gameObject()) && GasFill) {
        manager.fillGasImage = true;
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
    if (IsParkingSpot(gameObject()) && !GasFill && manager.ParkingFillImage->fillAmount < kFillPointOfNoReturn) {
        manager.fillParkingImage = false;  // paused: the value stays and the indicator stays shown
        return;
    }
    if (IsGasSpot(gameObject()) && GasFill) {
        manager.fillGasImage = false;
        manager.ParkingFillImage->fillAmount = 0;
        manager.ParkingFill->SetActive(false);
    }
}

void ParkingTriggerCheck::OnTriggerStay(engine::GameObject& /*other*/) {
    // No tag test: the player starts the fuel fill on entering, and a fill broken off ends with the
    // car leaving, so a body staying in a fuel spot whose fill is not running means the controller
    // has just ended the refuelling.
    if (!IsGasSpot(gameObject()) || GameManager::instance->fillGasImage) return;
    GasFill = false;
    engine::GameObject& next = *NextPoint;
    if (NotEasy()) SetArrowTarget(*Arrow, &next);
    if (!IsParkingSpot(next)) ShowAsNextPoint(next);
    SetPointColliderEnabled(next, true);
    gameObject().SetActive(false);
}

}  // namespace game
