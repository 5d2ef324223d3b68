/*
 * Adds the frame's share of the turn to a stored angle and rewrites the local rotation from it,
 * leaving both alone while no active child without a camera exists.
 */
#include "game/menus/turntable.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/render_data.h"

namespace game {

namespace {

bool AnythingShown(const engine::GameObject& table) {
    for (const auto& child : table.children())
        if (child->activeSelf() && !child->GetComponent<engine::Camera>()) return true;
    return false;
}

}  // namespace

void Turntable::Update() {
    if (!AnythingShown(gameObject())) return;
    // Wrapped at a full turn so the float keeps its precision over a long stay: 359.9 plus 0.2
    // goes on from about 0.1.
    angle_deg_ = std::fmod(angle_deg_ + speed_deg_per_s * engine().time().deltaTime(), 360.0f);
    gameObject().transform().localRotation =
        glm::angleAxis(glm::radians(angle_deg_), glm::vec3(0, 1, 0));
}

}  // namespace game
