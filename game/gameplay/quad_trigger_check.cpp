/*
 * Advances the route when the player's car reaches a checkpoint: it reveals the following points,
 * records the pass, retires this checkpoint and arms the next one. Start looks up the point after
 * the next, which the enter handler then shows. The counter raised at the end is what
 * ParkingTriggerCheck compares with TotalPoints.
 */
#include "game/gameplay/quad_trigger_check.h"

#include "engine/core/engine.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_log.h"
#include "game/gameplay/parking_choice.h"
#include "game/gameplay/parking_trigger_check.h"
#include "game/gameplay/route_point.h"
#include "game/gameplay/route_resume.h"
#include "game/gameplay/sound_manager.h"

namespace game {

namespace {

bool IsCheckpoint(const engine::GameObject& point) {
    return !point.CompareTag(kParkingSpotTag) && !point.CompareTag(kGasSpotTag);
}

}  // namespace

void QuadTriggerCheck::Start() {
    Arrow = engine().FindWithTag(kArrowTag);
    engine::GameObject& next = *NextPoint;
    // A parking spot ends the route, so there is no point beyond it to look up.
    if (next.CompareTag(kParkingSpotTag)) return;
    if (next.CompareTag(kGasSpotTag))
        AheadPoint = Require<ParkingTriggerCheck>(next).NextPoint;
    else
        AheadPoint = Require<QuadTriggerCheck>(next).NextPoint;
}

void QuadTriggerCheck::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    SoundManager::instance->PointCheckMusic->Play();

    engine::GameObject& next = *NextPoint;
    if (IsCheckpoint(next)) {
        next.SetActive(true);
        ShowAsNextPoint(next);
    }
    if (engine::GameObject* ahead = AheadPoint.Get(); ahead && !ahead->CompareTag(kParkingSpotTag))
        ahead->SetActive(true);  // the point after next is already in sight

    RecordPointPassed(LevelOfPoint(gameObject()), gameObject(), next);
    LogLevelEvent("checkpoint " + gameObject().name() + " passed");
    gameObject().GetChild(0).SetActive(false);
    // With its own collider off, a checkpoint is not passed and counted twice.
    SetPointColliderEnabled(gameObject(), false);
    SetPointColliderEnabled(next, true);

    // Easy gas-station levels neither turn the arrow nor count checkpoints.
    if (IsGasStation(engine()) && TriggersSeeEasyMode(engine())) return;
    SetArrowTarget(*Arrow, &next);
    ++LevelOfPoint(gameObject()).pointCounter;
}

}  // namespace game
