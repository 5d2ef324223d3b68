#pragma once
// OnScreenControls: shows or hides the HUD's touch controls for driving (the steering pair, the
// pedals, the brake and the gear control) as the player's setting says: always, never, or
// automatically, from the first touch of the run on (a mouse click counts as a touch). The first
// touch brings them out before it is hit-tested, so a finger that lands on a pedal presses it.
// The keyboard and the gamepad drive whichever way.
//
// Steering is the two arrows or the wheel, as the player's other setting says; a change shows at
// once, in a level already running (from its pause panel's settings).
//
// The level controller decides whether the gear control belongs to the level at all (not where
// the gear is automatic): hiding keeps that choice and showing gives it back.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/menus/settings/player_settings.h"

namespace game {

class OnScreenControls : public engine::Component {
  public:
    std::vector<engine::Handle<engine::GameObject>> controls;
    std::vector<engine::Handle<engine::GameObject>> arrows;  // the steering pair
    engine::Handle<engine::GameObject> wheel;                // the steering wheel
    engine::Handle<engine::GameObject> gear;
    // Hears which steering shows, at the start and at each change (room for it in the layout).
    std::function<void(settings::SteeringControl)> onSteering;

    bool shown() const { return shown_; }
    settings::SteeringControl steering() const { return steering_; }
    // For the builder: shows only `steering` of the two from the start, so the other one never
    // takes the steering axis.
    void StartWith(settings::SteeringControl steering);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool Wanted() const;
    void Show(bool show, settings::SteeringControl steering);

    bool shown_ = true;
    settings::SteeringControl steering_ = settings::SteeringControl::Arrows;
    bool gearWanted_ = false;  // the controller had the gear control out when it was hidden
    int listener_ = 0;
};

}  // namespace game
