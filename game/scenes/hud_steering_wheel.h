#pragma once
// SteeringWheel: an on-screen wheel the player turns by dragging round its centre (a finger, or
// the mouse: a click acts as a touch). Its turn, up to maxTurnDeg either way, sets the virtual
// axis the steering arrows drive (turn / maxTurnDeg, right positive), and its picture turns with
// it. Let go, it springs back to the centre at returnDegPerSecond and then stops writing the axis,
// so the keyboard, a pad, the autopilot or a replay own it again; the picture then shows their
// steering.
//
// A drag turns the wheel by how far the pointer goes round, not to where it points, so taking
// hold never jerks it; near the centre, where that angle means nothing, a drag keeps still.
// Pausing (time scale 0) lets go of a held wheel, and the spring runs on the unscaled clock: a
// wheel held into a pause is centred when play resumes, and the same finger must take it again.

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class SteeringWheel : public engine::Component, public engine::ui::PointerHandler {
  public:
    std::string axisName = "Horizontal";
    float maxTurnDeg = 120;          // the turn that steers to full lock, either way
    float returnDegPerSecond = 480;  // the spring, on the unscaled clock: full lock in 1/4 s
    float deadZone = 0.2f;           // share of the radius round the centre where drags keep still
    engine::Handle<engine::ui::Image> picture;  // turned with the wheel (Image::rotationDeg)

    float turnDeg() const { return turnDeg_; }
    bool held() const { return heldBy_ != 0; }

    // Registers the axis (matched with the keyboard and pad) when no control of that name exists.
    void OnEnable() override;
    // Hidden mid-drag: its release would never arrive, so it lets go and centres at once.
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;
    bool TakesDrag() const override { return true; }
    void OnPointerDrag(const engine::ui::PointerEventData& event) override;

  private:
    // Degrees clockwise from straight up, round the wheel's centre on screen; none within the
    // dead zone.
    std::optional<float> PointerAngle(glm::vec2 screen_px) const;
    void Turn(float turnDeg);

    int heldBy_ = 0;  // pointer id + 1 while held
    float turnDeg_ = 0;
    std::optional<float> lastAngle_;
    bool writing_ = false;  // set the axis since it was last centred
};

}  // namespace game
