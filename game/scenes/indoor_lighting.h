#pragma once
// On an environment that is indoors (the multi-level garage): while it is switched on, the sun casts
// no shadows. Its light there stands for daylight through the open sides, which comes from all
// round, and skipping the depth map spares software drawing a pass.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

class IndoorLighting : public engine::Component {
public:
    void OnEnable() override {
        auto& settings = gameObject().scene().renderSettings;
        outdoorShadows_ = settings.shadowStrength;
        settings.shadowStrength = 0.0f;
    }
    void OnDisable() override { gameObject().scene().renderSettings.shadowStrength = outdoorShadows_; }

private:
    float outdoorShadows_ = 0.85f;
};

}  // namespace game
