#pragma once
// ParkingTriggerCheck: the fuel spot ("GasSpot") or the parking spot ("ParkingSpot") of a level.
// It switches the level controller's indicator fill on while the player's car is in place. In
// medium and hard gas-station levels the parking spot refuses the car, with a 3 s warning, until
// every checkpoint was passed. Leaving the parking spot below 0.6 pauses the fill (the value is
// kept); from 0.6 on the fill runs on. Leaving the fuel spot before it is full resets the fill.
// Once the controller ended the refuelling, the fuel spot opens the next point and goes away.
// The parking spot counts the car as in only while its footprint lies inside the bay's lines
// (within the list's tolerance) and it holds still; the hint label tells a player which is missing.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/bay_fit.h"

namespace game {

class ParkingTriggerCheck : public engine::Component {
  public:
    // Set in the scene on a fuel spot still to be used; cleared when the refuelling ends.
    bool GasFill = false;
    engine::Handle<engine::GameObject> NextPoint;    // the point after this one (fuel spots)
    engine::Handle<engine::GameObject> Arrow;        // found at start by the tag "Arrow"
    engine::Handle<engine::GameObject> WarningText;  // found at start by the tag "WarningText"
    // Parking spots: the painted bay (centre and heading are the spot's own at start) and the label
    // that reads "Hold still" or "Inside the lines" while the car is in the bay area but not
    // parked.
    BayFit bay;
    engine::Handle<engine::ui::Text> HoldStillLabel;

    // Hides the parking warning; scheduled 3 s after it shows.
    void DisableWarningText();

    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerStay(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

    // Below this the car holds still and a fill starts; above the second it no longer does.
    static constexpr float kHoldStill_kmh = 3.0f;
    static constexpr float kMovingAgain_kmh = 6.0f;

  private:
    void CarIn();                                    // the enter rules
    void CarOut();                                   // the leave rules
    void FollowParkingCar(engine::GameObject& car);  // in the bay area: parked or not
    void SetParked(bool parked);
    void ShowHint(const std::string& text);
    bool carInArea_ = false;
    bool parked_ = false;
    std::string shownHint_;
    // Medium or hard gas-station parking spot reached with checkpoints missing.
    bool CheckpointsMissing();
    bool NotEasy();
};

}  // namespace game
