#pragma once
// ChangeColorIntensity: brightens the light of a prop (the fuel station's lamp) when refuelling
// stops, by raising its own material's emission.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/render_data.h"

namespace game {

class ChangeColorIntensity : public engine::Component {
public:
    engine::Handle<engine::MeshRenderer> rend;  // the renderer of this object, taken at start
    std::shared_ptr<engine::Material> mat;      // that renderer's own material instance

    // "_EmissionColor" := the gamma-space value of linear intensity 5 on all four channels.
    void changeIntensity();

    void Start() override;
};

}  // namespace game
