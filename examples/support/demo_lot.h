#pragma once
// A small parking lot built from the mesh builders: asphalt with painted bays, a road, parked cars,
// cones, a gas station with pumps under a canopy, street lamps and trees, plus the player's car
// with a guidance arrow over it and a sample HUD, drawn straight through a Renderer. The renderer's
// own test scene: examples, benchmarks and the renderer's tests draw it. `copies` repeats the whole lot side by side for load tests.

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/scene_look.h"

namespace demo {

using engine::render::DrawItem;
using engine::render::DrawMaterial;
using engine::render::FrameDesc;
using engine::render::LocalLight;
using engine::render::MeshId;
using engine::render::Renderer;
using engine::render::SceneLook;
using engine::render::TextureId;
using engine::render::UiDrawList;

struct DemoLotDef {
    SceneLook look;           // the game's weathers give theirs (game::LookFor)
    int copies = 1;           // lots side by side along X, 60 m apart
    std::uint32_t seed = 7;   // car colours and which bays are taken
};

class DemoLot {
public:
    DemoLot(Renderer& renderer, const DemoLotDef& def);
    ~DemoLot();
    DemoLot(const DemoLot&) = delete;
    DemoLot& operator=(const DemoLot&) = delete;

    // Describes the scene at `time_s` (the arrow bobs, rain falls) seen from the default camera.
    void Fill(FrameDesc& frame, float time_s) const;
    // Adds the sample HUD for a target of `target_px`: countdown, radial progress, buttons.
    void AddHud(UiDrawList& ui, glm::ivec2 target_px, float time_s) const;

    std::size_t ItemCount() const { return items_.size() + 2; }  // static items + arrow + bay marker
    std::size_t LightCount() const { return lights_.size(); }
    glm::vec3 PlayerCarPosition() const { return player_position_; }
    glm::vec3 TargetBayCentre() const { return target_bay_; }

private:
    void Add(MeshId mesh, const DrawMaterial& material, const glm::mat4& world, bool shadow = false);
    void AddCar(glm::vec3 position, float heading_rad, glm::vec4 paint, bool lights_on);
    void AddLotAt(glm::vec3 origin, std::uint32_t seed, bool with_player);
    void AddGasStation(glm::vec3 origin);
    void AddLamp(glm::vec3 base, float arm_heading_rad);

    Renderer& renderer_;
    SceneLook look_;
    std::vector<MeshId> meshes_;
    std::vector<TextureId> textures_;
    MeshId box_, cylinder_, plane_, cone_, arrow_, foliage_;
    // The hatch as a still car: one mesh per material, wheels included.
    MeshId car_paint_, car_glass_, car_chrome_, car_trim_, car_plates_, car_tyres_, head_lights_,
        tail_lights_;
    TextureId asphalt_, grass_, kerb_, ring_;
    std::vector<DrawItem> items_;
    std::vector<LocalLight> lights_;
    glm::vec3 player_position_{0.0f};
    float player_heading_ = 0.0f;
    glm::vec3 target_bay_{0.0f};
};

}  // namespace demo
