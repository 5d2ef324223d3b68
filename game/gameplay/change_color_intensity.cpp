#include "game/gameplay/change_color_intensity.h"

#include "engine/core/game_object.h"
#include "game/gameplay/color_space.h"

namespace game {

namespace {

constexpr float kLitIntensity = 5.0f;  // linear, HDR: well above white so the lamp blooms

}  // namespace

void ChangeColorIntensity::Start() {
    rend = gameObject().GetComponent<engine::MeshRenderer>();
    if (!rend) return;
    rend->OwnMaterial();  // this lamp's own copy, so the other lamps sharing its look stay as they are
    mat = rend->sharedMaterial();
}

void ChangeColorIntensity::changeIntensity() {
    if (!mat) throw engine::NullReference(DebugName() + " has no material (no MeshRenderer on its object)");
    mat->SetColor("_EmissionColor", glm::vec4(LinearToGammaSpace(kLitIntensity)));
}

}  // namespace game
