/*
 * Turns a level's records into scene objects: each record becomes a child of the root at its own
 * position and heading, with meshes and, for obstacles, colliders in that child's local space.
 * Boxes are lifted by half their height, so a record's position marks the foot. Looks that the
 * record leaves open, such as car model, missing car paint, tree width and deck texture offset,
 * come from PlaceHash, so they depend on the position alone and a rebuilt level looks the same.
 * Props get their motion either in their own case or in the shared steps at the end of BuildProp.
 */
#include "game/scenes/level_props.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/collider_components.h"
#include "engine/render/basic_meshes.h"
#include "game/gameplay/change_color_intensity.h"
#include "game/gameplay/level_file_geometry.h"
#include "game/gameplay/move.h"
#include "game/gameplay/rotate.h"
#include "game/gameplay/water_shower.h"
#include "game/scenes/block_text.h"
#include "game/scenes/foot_shade.h"
#include "game/scenes/player_car.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/station_props.h"
#include "game/scenes/tree_meshes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kBoxMesh;
using engine::render::kConeMesh;
using engine::render::kCylinderMesh;
using engine::render::kRampMesh;
using style::AddMesh;

// The colour for an obstacle whose record has none. The switch has no default, and the grey after
// it serves a value that matches no case.
glm::vec3 UsualColor(ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::ParkedCar:
            return {0.6f, 0.6f, 0.65f};
        case ObstacleKind::Wall:
            return {0.72f, 0.7f, 0.66f};
        case ObstacleKind::Kerb:
            return {0.75f, 0.75f, 0.75f};
        case ObstacleKind::Cone:
            return {1.0f, 0.45f, 0.05f};
        case ObstacleKind::Pillar:
            return {0.78f, 0.78f, 0.76f};
        case ObstacleKind::Barrier:
            return {0.95f, 0.8f, 0.1f};
        case ObstacleKind::Ramp:
            return {0.55f, 0.55f, 0.57f};
        case ObstacleKind::Floor:
            return {0.6f, 0.6f, 0.6f};
        case ObstacleKind::Building:
            return {0.82f, 0.78f, 0.7f};
        case ObstacleKind::Planter:
            return {0.5f, 0.42f, 0.35f};
    }
    return {0.5f, 0.5f, 0.5f};
}

// A parked car's model and, where the level gives no colour, its paint: picked from where it stands,
// so the same level always shows the same cars and a row of them varies.
// Unsigned arithmetic wraps where the signed products would overflow; the result is the magnitude
// of the wrapped value read as signed, so every place keeps the car it was given.
uint32_t PlaceHash(glm::vec3 p) {
    // Half-metre cells: 1.2 gives 2 and -0.3 gives -1. The step through a signed integer matters,
    // because converting a negative float straight to unsigned is undefined. Things within one
    // cell on all three axes share a hash, and so a look.
    const auto cell = [](float v) {
        return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v * 2.0f)));
    };
    // Height takes part too, so objects at the same spot on different decks can differ.
    const uint32_t h = (cell(p.x) * 73856093u) ^ (cell(p.z) * 19349663u) ^ (cell(p.y) * 83492791u);
    // Negating in unsigned arithmetic is also defined for 0x80000000, which stays as it is;
    // negating that value as a signed integer would overflow.
    return static_cast<int32_t>(h) < 0 ? 0u - h : h;
}

// The remainder is taken unsigned, so the index lies between 0 and kCarModelCount - 1. Changing
// the hash or the number of models changes the cars in existing levels.
int ParkedModel(const ObstacleRecord& ob) {
    return static_cast<int>(PlaceHash(ob.position) % static_cast<uint32_t>(pkg::vehicle::kCarModelCount));
}

glm::vec3 ParkedColor(const ObstacleRecord& ob) {
    if (ob.has_color) return ob.color;
    static constexpr glm::vec3 kPalette[] = {{0.62f, 0.63f, 0.66f}, {0.08f, 0.16f, 0.42f}, {0.55f, 0.06f, 0.05f},
                                             {0.85f, 0.85f, 0.82f}, {0.1f, 0.3f, 0.18f},   {0.5f, 0.42f, 0.3f},
                                             {0.75f, 0.55f, 0.08f}, {0.2f, 0.2f, 0.22f}};
    // Dividing by 7 first keeps the paint from following the model index, which is taken from the
    // same hash. A hash of 50 gives 7, and 7 % 8 picks the last colour.
    return kPalette[(PlaceHash(ob.position) / 7) % std::size(kPalette)];
}

// Size and centre are in the object's own space, so the box turns with the object's heading.
void AddBoxCollider(GameObject& o, glm::vec3 size, glm::vec3 center) {
    auto& c = o.AddComponent<engine::physics::BoxCollider>();
    c.size = size;
    c.center = center;
}

GameObject& Placed(GameObject& root, const std::string& name, glm::vec3 position, float heading) {
    GameObject& o = root.CreateChild(name);
    o.transform().localPosition = position;
    o.transform().localRotation = style::Yaw(heading);
    return o;
}

// A broadleaf tree about as tall as a street lamp's head; its look follows from where it stands,
// so a row of them varies.
void AddTree(GameObject& o, glm::vec3 at, float scale) {
    // `at` only chooses the look; the plant itself goes to the origin of `o`. Width and height
    // share `scale`, so a planter's tree at 0.6 is 2.88 m tall with the same proportions.
    static constexpr float kWidths_m[] = {3.4f, 3.8f, 4.2f};
    const float width = kWidths_m[PlaceHash(at) % std::size(kWidths_m)] * scale;
    AddPlant(o, PlantKind::Broadleaf, {0, 0, 0}, static_cast<float>(PlaceHash(at) % 360U), width,
             4.8f * scale);
}

// A garage deck's concrete, its picture over `size_m`; each deck starts the picture elsewhere, so
// decks side by side or one above the other don't repeat each other.
std::shared_ptr<engine::Material> DeckPaint(glm::vec3 color, const ObstacleRecord& ob, glm::vec2 size_m) {
    // The texture repeats once per kDeckTile_m, so the concrete keeps its grain on decks of
    // different sizes.
    auto m = style::Paint(color, style::kDeckConcrete, size_m / style::kDeckTile_m);
    const uint32_t h = PlaceHash(ob.position);
    // Both offsets stay in 0 to just under 1. The second uses the quotient left by the first, so
    // they vary separately: a hash of 1000 gives 30/97 and 10/89.
    m->mainTextureOffset = {static_cast<float>(h % 97U) / 97.0f, static_cast<float>((h / 97U) % 89U) / 89.0f};
    return m;
}

}  // namespace

// Adds one obstacle with its visible mesh and a collider to match. The box-shaped kinds take their
// measures from `size`, while parked cars and cones ignore it. `shadeFoot` has an effect only in
// the pillar, planter, wall, kerb and building cases.
void BuildObstacle(GameObject& root, const ObstacleRecord& ob, bool shadeFoot) {
    // A colour in the record wins. Without one, a parked car gets a palette colour chosen by its
    // place and any other kind its usual colour.
    const glm::vec3 color = ob.kind == ObstacleKind::ParkedCar ? ParkedColor(ob) : ob.has_color ? ob.color : UsualColor(ob.kind);
    const glm::vec3 s = ob.size;
    GameObject& o = Placed(root, std::string(ToString(ob.kind)), ob.position, ob.heading_deg);
    switch (ob.kind) {
        case ObstacleKind::ParkedCar:
        {
            const int model = ParkedModel(ob);
            const pkg::vehicle::CarModelDef& shape = pkg::vehicle::CarModel(model);
            AddCarModel(o, model, pkg::vehicle::MakeCarPaint(color), nullptr,
                        pkg::vehicle::CarMotion::Still);
            // The box runs from 5 cm above the ground to the roof: a roof at 1.45 m gives a height
            // of 1.4 and a centre at 0.75. It follows the model's own body, so a new model needs
            // right measures in its definition.
            const float height = shape.roof_height - 0.05f;
            AddBoxCollider(o, {shape.width - 0.04f, height, shape.length}, {0, 0.05f + height / 2, shape.body_centre_z});
        }
            break;
        case ObstacleKind::Cone:
            // Cones have one fixed size, with a collider slightly narrower than the mesh.
            AddMesh(o, "Cone", kConeMesh, {0.4f, 0.7f, 0.4f}, {0, 0, 0}, style::Paint(color), true);
            AddBoxCollider(o, {0.35f, 0.7f, 0.35f}, {0, 0.35f, 0});
            break;
        case ObstacleKind::Pillar:
            AddMesh(o, "Pillar", kBoxMesh, s, {0, s.y / 2, 0},
                    style::Paint(color, style::kConcrete), true);
            // The stripes stand 1 cm proud of each side, since faces in the same plane would
            // flicker. The collider keeps the pillar's plain size.
            AddMesh(o, "Stripes", kBoxMesh, {s.x + 0.02f, 0.8f, s.z + 0.02f}, {0, 0.4f, 0},
                    style::Paint({1, 1, 1}, style::kHazard));
            if (shadeFoot) AddFootShade(o, {s.x + 0.02f, s.z + 0.02f}, s.y);
            AddBoxCollider(o, s, {0, s.y / 2, 0});
            break;
        case ObstacleKind::Barrier:
            AddMesh(o, "Barrier", kBoxMesh, s, {0, s.y / 2, 0},
                    style::Paint({1, 1, 1}, style::kHazard), true);
            AddBoxCollider(o, s, {0, s.y / 2, 0});
            break;
        case ObstacleKind::Ramp: {
            // The driving surface climbs `ramp_rise` over the ramp's length toward its heading.
            const float rise = ob.ramp_rise;
            // A ramp with no rise still gets a mesh 1 cm high instead of one flattened to nothing.
            AddMesh(o, "Ramp", kRampMesh, {s.x, std::max(rise, 0.01f), s.z}, {0, 0, 0},
                    DeckPaint(color, ob, {s.x, s.z}), false);
            // The collider sits on a child of its own because it must be pitched, while the ramp
            // mesh stays level and has the slope in its shape. With a rise of 3 over a length of
            // 4, the slab is 5 long and its middle is 1.5 up.
            GameObject& slab = o.CreateChild("Surface");
            const float pitch = std::atan2(rise, s.z);
            const float length = std::hypot(rise, s.z);
            slab.transform().localPosition = {0, rise * 0.5f, 0};
            // A positive turn about +X would dip the +Z end, so the pitch is negated to make the
            // ramp climb toward its heading.
            slab.transform().localRotation = glm::angleAxis(-pitch, glm::vec3(1, 0, 0));
            // The box is 0.3 thick and centred 0.15 down, which puts its top face exactly on the
            // slope.
            AddBoxCollider(slab, {s.x, 0.3f, length}, {0, -0.15f, 0});
            break;
        }
        case ObstacleKind::Floor:
            // The record's position is the slab's underside; cars drive at that height plus `s.y`.
            AddMesh(o, "Slab", kBoxMesh, s, {0, s.y / 2, 0}, DeckPaint(color, ob, {s.x, s.z}));
            AddBoxCollider(o, s, {0, s.y / 2, 0});
            break;
        case ObstacleKind::Planter:
            AddMesh(o, "Planter", kBoxMesh, s, {0, s.y / 2, 0}, style::Paint(color), true);
            if (shadeFoot) AddFootShade(o, {s.x, s.z}, s.y);
            AddBoxCollider(o, s, {0, s.y / 2, 0});
            {
                GameObject& tree = o.CreateChild("Planted");
                tree.transform().localPosition = {0, s.y, 0};
                // Passes the planter's place in the level, not the tree's local position, which
                // would be the same for all planters of equal height.
                AddTree(tree, ob.position, 0.6f);
            }
            break;
        case ObstacleKind::Wall:
        case ObstacleKind::Kerb:
        case ObstacleKind::Building:
            // A wall 12 long and 3 high repeats the texture 3 by 0.75 times; a kerb 8 long and 0.4
            // deep repeats it 2 by 0.1 times.
            AddMesh(
                o, "Box", kBoxMesh, s, {0, s.y / 2, 0},
                // Every face shows the whole texture: tile by the longest side so long walls
                // aren't smeared, and a kerb, seen from above, by its depth rather than its height.
                style::Paint(color, style::kConcrete,
                             {std::max(s.x, s.z) / 4,
                              (ob.kind == ObstacleKind::Kerb ? std::min(s.x, s.z) : s.y) / 4}),
                ob.kind != ObstacleKind::Kerb);
            if (shadeFoot) AddFootShade(o, {s.x, s.z}, s.y);
            AddBoxCollider(o, s, {0, s.y / 2, 0});
            break;
    }
}

// `size` holds the bay's width and length. The -Z end stays open as the way in, and the strips
// have no collider.
void BuildMarking(GameObject& root, const MarkingRecord& m) {
    // Painted lines as thin solid strips (both sides and the far end), not a see-through decal:
    // solid paint merges with the level's other still geometry into a few draws.
    GameObject& o = Placed(root, "Bay", m.position + glm::vec3(0, 0.005f, 0), m.heading_deg);
    const float w = m.size.x, l = m.size.y, line = 0.12f;
    const auto paint = style::Paint({0.95f, 0.95f, 0.95f});
    AddMesh(o, "LineLeft", kBoxMesh, {line, 0.01f, l}, {w / 2, 0, 0}, paint);
    AddMesh(o, "LineRight", kBoxMesh, {line, 0.01f, l}, {-w / 2, 0, 0}, paint);
    // Wider than the bay by one line, so it reaches the outer edges of the side lines and closes
    // both corners: a 2.5 m bay gets a 2.62 m strip.
    AddMesh(o, "LineEnd", kBoxMesh, {w + line, 0.01f, line}, {0, 0, l / 2}, paint);
}

// Builds the prop's shape by kind, then adds motion. A kind with a moving part of its own handles
// `animate` inside its case and must be left out of the matching step at the end, or it would be
// animated twice.
void BuildProp(GameObject& root, const PropRecord& p) {
    GameObject& o = Placed(root, std::string(ToString(p.kind)), p.position, p.heading_deg);
    switch (p.kind) {
        case PropKind::StreetLamp: {
            AddMesh(o, "Pole", kCylinderMesh, {0.18f, 5.5f, 0.18f}, {0, 2.75f, 0},
                    style::Paint({0.25f, 0.27f, 0.3f}), true);
            AddMesh(o, "Head", kBoxMesh, {0.5f, 0.2f, 1.0f}, {0, 5.5f, 0.4f},
                    style::Glow({1.0f, 0.9f, 0.6f}));
            GameObject& lamp = o.CreateChild("Light");
            // The light hangs 0.2 m below the underside of the lamp's head, outside its box.
            lamp.transform().localPosition = {0, 5.2f, 0.4f};
            auto& light = lamp.AddComponent<engine::Light>();
            light.range = 14;
            light.intensity = 1.45f;
            light.color = {1.0f, 0.9f, 0.72f};
            break;
        }
        case PropKind::Pump:
            BuildPump(o);
            break;
        case PropKind::Canopy:
            BuildCanopy(o);
            break;
        case PropKind::ShopFront:
            BuildShopFront(o, p.width_m);
            break;
        case PropKind::PriceSign:
            BuildPriceSign(o);
            break;
        case PropKind::Bin:
            BuildBin(o);
            break;
        case PropKind::AirWater:
            BuildAirWater(o);
            break;
        case PropKind::Tree:
            AddTree(o, p.position, 1.0f);
            break;
        case PropKind::Sign:
            AddMesh(o, "Post", kCylinderMesh, {0.12f, 2.4f, 0.12f}, {0, 1.2f, 0},
                    style::Paint({0.5f, 0.5f, 0.5f}));
            AddMesh(o, "Board", kBoxMesh, {1.6f, 0.8f, 0.08f}, {0, 2.4f, 0},
                    style::Paint({0.1f, 0.35f, 0.8f}), true);
            AddBoardWords(o, p.text, {1.6f, 0.8f, 0.08f}, {0, 2.4f, 0});
            break;
        case PropKind::Flag: {
            AddMesh(o, "Pole", kCylinderMesh, {0.1f, 6.0f, 0.1f}, {0, 3.0f, 0},
                    style::Paint({0.8f, 0.8f, 0.8f}));
            // Centred half its length out, so that its inner edge meets the pole's axis.
            AddMesh(o, "Flag", kBoxMesh, {0.05f, 0.9f, 1.4f}, {0, 5.4f, 0.7f},
                    style::Paint({0.1f, 0.5f, 0.9f}));
            break;
        }
        case PropKind::Fan: {
            AddMesh(o, "Mast", kCylinderMesh, {0.2f, 3.0f, 0.2f}, {0, 1.5f, 0},
                    style::Paint({0.6f, 0.6f, 0.6f}));
            // Both blades hang from a holder at the hub, so turning the holder spins them together
            // and leaves the mast still.
            GameObject& blades = o.CreateChild("Blades");
            blades.transform().localPosition = {0, 3.1f, 0};
            AddMesh(blades, "Blade1", kBoxMesh, {2.4f, 0.05f, 0.25f}, {0, 0, 0},
                    style::Paint({0.9f, 0.9f, 0.9f}));
            AddMesh(blades, "Blade2", kBoxMesh, {0.25f, 0.05f, 2.4f}, {0, 0, 0},
                    style::Paint({0.9f, 0.9f, 0.9f}));
            // Any animation setting other than None spins the blades. With Move, the step at the
            // end also moves the whole fan.
            if (p.animate != PropAnimation::None) blades.AddComponent<Rotate>();
            break;
        }
        case PropKind::SwingGate: {
            GameObject& gate = AddMesh(o, "Gate", kBoxMesh, {0.15f, 1.0f, 3.0f}, {0, 0.5f, 0},
                                       style::Paint({1, 1, 1}, style::kHazard), true);
            if (p.animate == PropAnimation::Move) {
                // The motion goes on the gate's mesh object, so the prop's own object keeps the
                // place and heading from the record.
                auto& move = gate.AddComponent<Move>();
                move.min = p.move_range_z.x;
                move.max = p.move_range_z.y;
            }
            break;
        }
        case PropKind::Bollard:
            AddMesh(o, "Bollard", kCylinderMesh, {0.25f, 0.9f, 0.25f}, {0, 0.45f, 0},
                    style::Paint({0.95f, 0.75f, 0.1f}), true);
            AddBoxCollider(o, {0.25f, 0.9f, 0.25f}, {0, 0.45f, 0});
            break;
        case PropKind::Shower: {
            // The car wash by the pumps: water runs while the car refuels, then its lamp glows.
            GameObject& shower = o.CreateChild("Shower");
            // The water has to stay the holder's first child, which is why the lamp is attached to
            // `o` and not to the holder.
            AddMesh(shower, "Water", kBoxMesh, {2.6f, 3.0f, 0.6f}, {0, 1.5f, 0},
                    style::Glow({0.55f, 0.75f, 1.0f}, 0.35f))
                .SetActive(false);  // runs only while the car refuels
            // The lamp sits on one end of the curtain, clear of the P board over a bay beneath.
            GameObject& lamp = AddMesh(o, "Lamp", kBoxMesh, {0.6f, 0.3f, 0.3f}, {1.0f, 3.15f, 0},
                                       style::Paint({0.3f, 0.6f, 0.3f}));
            auto& glow = lamp.AddComponent<ChangeColorIntensity>();
            auto& washer = shower.AddComponent<WaterShower>();
            // A plain pointer to a component on the lamp. Both objects belong to this prop, so
            // removing the lamp on its own would leave the pointer dangling.
            washer.changeColorIntensity = &glow;
            // WaterShower switches its first child: the water, not the holder.
            if (p.animate == PropAnimation::Rotate) o.AddComponent<Rotate>();
            break;
        }
    }
    // The fan turns only its blades and the shower has added its own Rotate above, so both are
    // skipped here.
    if (p.animate == PropAnimation::Rotate && p.kind != PropKind::Fan && p.kind != PropKind::Shower)
        o.AddComponent<Rotate>();
    // The gate is skipped because its Move is already on the child. For other kinds the whole prop
    // moves between the two limits.
    if (p.animate == PropAnimation::Move && p.kind != PropKind::SwingGate) {
        auto& move = o.AddComponent<Move>();
        move.min = p.move_range_z.x;
        move.max = p.move_range_z.y;
    }
}

}  // namespace game
