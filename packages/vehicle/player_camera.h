#pragma once
// PlayerCamera: follows the car it is given. Four views: a smooth chase view behind and above, a
// parking view higher up over the rear three-quarter, a top-down view for lining up in a bay, and
// a view from the bonnet. Put it on the object that carries the scene's Camera.
//
// The view ignores the sub-millimetre bobbing of a parked car's suspension: the points the camera
// sits at and looks at trail the car's on a short leash (restTolerance), so a car at rest gives a
// camera at rest and the frames stay identical, while a moving car is followed as before, its
// points lagging by at most the leash.
//
// The car stays in view: a sphere swept from the middle of the car toward the camera's place
// stops at the first still geometry (a canopy pillar, a roof, a deck above), and the camera comes
// in to there at once; when the way clears it eases back out, so it never sits inside a wall.
//
// The top-down view leads the car in the way it is moving (and holds while it stands), so what it
// drives onto sits mid-screen, clear of the controls along the screen's edges: reversing into a
// bay brings the bay to the middle instead of under the bottom edge.
//
// Shake(strength) jolts the view for a moment (a bump); the jolt dies away in about a third of a
// second of real time.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace pkg::vehicle {

enum class CameraView { Chase, Parking, TopDown, Bonnet };

class PlayerCamera : public engine::Component {
  public:
    CameraView view = CameraView::Chase;
    float chaseDistance = 7.5f;  // metres behind the car
    float chaseHeight = 3.2f;    // metres above it
    float followRate = 6.0f;     // 1/s: how fast the chase view catches up (higher is stiffer)
    float topDownHeight = 22.0f;
    // How far ahead of the car, in its way of travel, the top-down view centres: about a fifth of
    // the half height it sees, so the car stays clear of the banners under the HUD's top row.
    float topDownLead_m = 2.5f;
    float leadRate = 1.5f;           // 1/s: how fast the lead swings over when the car changes way
    float leadFromSpeed_mps = 0.3f;  // slower than this the car counts as standing: the lead holds
    float restTolerance = 0.005f;  // metres the car may wobble without moving the view
    // Parking view: behind and to the driver's side, looking down on the car and the bay.
    float parkingBack = 6.0f, parkingSide = 4.0f, parkingHeight = 7.0f;  // metres
    float clearance = 0.3f;        // metres kept between the camera and any wall, roof or pillar
    float releaseRate = 3.0f;      // 1/s: how fast the camera backs out again once the way is clear
    float shakeDecayRate = 12.0f;  // 1/s: the jolt's amplitude falls by e every 1/rate seconds

    void SetPlayerCar(engine::GameObject* car);
    engine::GameObject* playerCar() const { return car_.Get(); }
    // Chase -> parking -> top-down -> bonnet -> chase.
    void SwitchView();
    // Jumps to the view's pose at once (after a level starts or the car is reset).
    void Snap();
    // A jolt of `strength_m` metres at most (adds to one still dying away).
    void Shake(float strength_m);
    float shakeAmplitude() const { return shake_m_; }
    // The point the camera keeps in sight: the middle of the car's body.
    glm::vec3 CarCentre() const;
    // Metres the top-down view now centres ahead of the car (negative: behind it).
    float topDownLead() const { return lead_m_; }

    void LateUpdate() override;

  private:
    void Place(float blend, float dt);
    // `wanted` pulled in toward `pivot` where still geometry stands between them.
    glm::vec3 KeepInView(glm::vec3 pivot, glm::vec3 wanted, float dt);
    engine::Handle<engine::GameObject> car_;
    bool snapped_ = false;  // the two points below follow a car
    glm::vec3 steadyWanted_{0.0f};
    glm::vec3 steadyLookAt_{0.0f};
    glm::vec3 steadyPivot_{0.0f};  // the car's middle, on the same leash
    glm::vec3 placedAt_{0.0f};     // the chase place, before walls pull it in and before any shake
    bool placed_ = false;
    float reach_m_ = -1;  // how far from the car the camera may be now; < 0: no limit yet
    // Follows the car's way of travel for the top-down lead.
    void FollowTravel(glm::vec3 carPos, glm::vec3 flatForward, float dt);
    float shake_m_ = 0;
    float lead_m_ = 0;
    glm::vec3 lastCarPos_{0.0f};
    bool travelKnown_ = false;
    float shakeTime_s_ = 0;
};

}  // namespace pkg::vehicle
