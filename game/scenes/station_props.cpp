/*
 * Assembles each prop from scaled boxes, cylinders and block letters placed as children of the
 * object it is given. The helpers at the top make the materials, rods, lights and colliders that
 * the builders share. Heights are metres above the object's origin on the ground, and overall
 * sizes come from shared constants, though many details are fixed numbers. Parts that lie on one
 * another are set about a centimetre apart, so that their faces don't coincide and flicker.
 * Two-sided props repeat a child turned about the vertical axis, so one layout facing +Z serves
 * both sides.
 */
#include "game/scenes/station_props.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/render_data.h"
#include "engine/physics/collider_components.h"
#include "engine/render/basic_meshes.h"
#include "game/gameplay/level_file_geometry.h"
#include "game/scenes/block_text.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/scenery_assets.h"
#include "game/scenes/windows_after_dark.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kBoxMesh;
using engine::render::kCylinderMesh;
using style::AddMesh;
using style::Paint;

// `center` is relative to `o`: a prop with its origin on the ground passes half its height, while
// a mesh child already placed at its own middle passes zero.
void AddBoxCollider(GameObject& o, glm::vec3 size, glm::vec3 center) {
    auto& c = o.AddComponent<engine::physics::BoxCollider>();
    c.size = size;
    c.center = center;
}

// A surface lit from within: dark glass by day, its glow shows at dusk and night.
std::shared_ptr<engine::Material> LitGlass(glm::vec3 glow) {
    auto m = Paint({0.16f, 0.2f, 0.24f});
    m->emissionColor = glm::vec4(glow, 1.0f);
    m->specular = 0.7f;
    m->reflection = 0.35f;
    return m;
}

// Unlit, so the colour looks the same in sun and in shadow; used for letters, digits and lamp
// panels.
std::shared_ptr<engine::Material> Led(glm::vec3 color) {
    auto m = Paint(color);
    m->emissionColor = glm::vec4(color, 1.0f);
    m->unlit = true;
    return m;
}

std::shared_ptr<engine::Material> Metal(glm::vec3 color) {
    auto m = Paint(color);
    m->specular = 0.6f;
    m->reflection = 0.15f;
    return m;
}

// A cylinder `diameter_m` thick from `from` to `to` (hoses, rails, legs).
void AddRod(GameObject& parent, const std::string& name, glm::vec3 from, glm::vec3 to,
            float diameter_m, std::shared_ptr<engine::Material> material) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // Two equal ends have no direction, and the division by `length` below would give a rotation
    // of NaNs.
    if (length <= 0) return;
    GameObject& rod = AddMesh(parent, name, kCylinderMesh, {diameter_m, length, diameter_m},
                              (from + to) * 0.5f, std::move(material));
    // The cylinder stands along Y, so it is turned from +Y to the unit direction of the rod about
    // its middle, which AddMesh has put halfway between the ends.
    rod.transform().localRotation = glm::quat(glm::vec3(0, 1, 0), along / length);
}

void AddLight(GameObject& parent, glm::vec3 position, glm::vec3 color, float range_m,
              float intensity) {
    // The light gets a child of its own, so one prop can carry several at different places, as the
    // canopy does.
    GameObject& holder = parent.CreateChild("Light");
    holder.transform().localPosition = position;
    auto& light = holder.AddComponent<engine::Light>();
    light.color = color;
    light.range = range_m;
    light.intensity = intensity;
}

// A pump's hose: from the top of its column down in a slack loop to the nozzle in its holster.
void AddHose(GameObject& pump, float side, float z, const std::shared_ptr<engine::Material>& rubber,
             const std::shared_ptr<engine::Material>& nozzle) {
    // `side` is -1 or 1 and mirrors the hose across the pump. With side 1 and z 0.3 the hose drops
    // from (0.3, 1.5, 0.3) to (0.35, 0.42, 0.38) and climbs to (0.33, 1.0, 0.46): two straight
    // rods that meet at the low point.
    const glm::vec3 top{side * 0.3f, 1.5f, z}, low{side * 0.35f, 0.42f, z + 0.08f},
        holster{side * 0.33f, 1.0f, z + 0.16f};
    AddRod(pump, "Hose", top, low, 0.045f, rubber);
    AddRod(pump, "Hose", low, holster, 0.045f, rubber);
    AddMesh(pump, "Nozzle", kBoxMesh, {0.08f, 0.22f, 0.08f}, holster + glm::vec3(0, 0.08f, 0),
            nozzle);
}

}  // namespace

void BuildCanopy(GameObject& o) {
    // Roof and posts are solid: the car bumps into a post like into any pillar, and the camera
    // keeps out of both.
    const glm::vec3 roof = kCanopyRoofSize_m;
    const float roofMiddle = kCanopyRoofBottom_m + roof.y / 2;
    auto white = Paint({0.93f, 0.93f, 0.92f});
    // The collider is 0.25 taller than the roof and its centre 0.125 lower, so its top stays level
    // with the roof's top and the whole extra height hangs below the underside.
    AddBoxCollider(AddMesh(o, "Roof", kBoxMesh, roof, {0, roofMiddle, 0}, white, true),
                   {roof.x + 0.1f, roof.y + 0.25f, roof.z + 0.1f},
                   {0, -0.125f, 0});  // and the trim
    // The fascia: a red band round the roof's edge with a white line, and the word on every side.
    const float fasciaHeight = roof.y + 0.3f;
    // The band starts 0.3 below the roof's underside and is 0.3 taller than the roof, so its top
    // edge ends level with the roof's.
    const float fasciaMiddle = kCanopyRoofBottom_m - 0.3f + fasciaHeight / 2;
    AddMesh(o, "Trim", kBoxMesh, {roof.x + 0.1f, fasciaHeight, roof.z + 0.1f}, {0, fasciaMiddle, 0},
            Paint({0.78f, 0.08f, 0.07f}));
    // 0.02 wider than the trim, so the white line stands 0.01 proud of the red on every side.
    AddMesh(o, "Stripe", kBoxMesh, {roof.x + 0.12f, 0.07f, roof.z + 0.12f},
            {0, kCanopyRoofBottom_m - 0.2f, 0}, Paint({0.95f, 0.95f, 0.95f}));
    const auto letters = Led({1.0f, 0.97f, 0.9f});
    const float textY = fasciaMiddle + 0.08f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& across = o.CreateChild("FasciaSide");
        // 0.06 out is the stripe's outer face, and the word's own 0.01 puts the letters in front
        // of it. The child stays at height 0, so `textY` still counts from the ground.
        across.transform().localPosition = {side * (roof.x / 2 + 0.06f), 0, 0};
        // A quarter turn either way points the child's +Z outward, so the word reads correctly
        // from outside on both sides.
        across.transform().localRotation = style::Yaw(side * 90.0f);
        AddBlockText(across, "Word", "FUEL", 0.42f, {0, textY, 0.01f}, TextLie::Upright, letters);
        GameObject& end = o.CreateChild("FasciaEnd");
        end.transform().localPosition = {0, 0, side * (roof.z / 2 + 0.06f)};
        end.transform().localRotation = style::Yaw(side > 0 ? 0.0f : 180.0f);
        AddBlockText(end, "Word", "FUEL", 0.42f, {0, textY, 0.01f}, TextLie::Upright, letters);
    }
    // Light panels under the roof over both lanes, and two lamps that light the pumps at night.
    const auto panel = Led({1.0f, 0.98f, 0.92f});
    for (float x : {-2.2f, 2.2f})
        for (float z : {-3.0f, 0.0f, 3.0f})
            AddMesh(o, "Panel", kBoxMesh, {1.1f, 0.04f, 1.6f}, {x, kCanopyRoofBottom_m - 0.32f, z},
                    panel);
    // The lamps hang 0.6 under the roof, below the panels, whose undersides are at 0.34.
    for (float z : {-2.5f, 2.5f})
        AddLight(o, {0, kCanopyRoofBottom_m - 0.6f, z}, {1.0f, 0.97f, 0.9f}, 10.0f, 1.2f);
    const glm::vec3 post{kCanopyPostWidth_m, kCanopyRoofBottom_m, kCanopyPostWidth_m};
    const auto steel = Metal({0.78f, 0.79f, 0.8f});
    for (float z : {-kCanopyPostAlong_m, kCanopyPostAlong_m}) {
        // The pillar is round but its collider is the box around it. The collider sits on the
        // pillar's mesh, already centred at half height, hence the zero offset.
        AddBoxCollider(AddMesh(o, "Pillar", kCylinderMesh, post, {0, post.y / 2, z}, steel, true),
                       post, {0, 0, 0});
        AddMesh(o, "Collar", kCylinderMesh, {0.55f, 0.5f, 0.55f}, {0, 0.25f, z},
                Paint({0.85f, 0.12f, 0.1f}));
    }
}

// The parts stack by fixed heights: plinth 0 to 0.12, casing 0.12 to 1.57, head 1.56 to 1.84,
// overlapping slightly so that no gap shows. Only the widths and the collider follow kPumpSize_m,
// so a change to its height must be matched here by hand, as must the hose offsets in AddHose when
// its width changes.
void BuildPump(GameObject& o) {
    const glm::vec3 body = kPumpSize_m;
    AddMesh(o, "Plinth", kBoxMesh, {body.x + 0.2f, 0.12f, body.z + 0.2f}, {0, 0.06f, 0},
            Paint({0.55f, 0.55f, 0.56f}, style::kConcrete));
    AddMesh(o, "Pump", kBoxMesh, {body.x, 1.45f, body.z}, {0, 0.845f, 0},
            Paint({0.92f, 0.92f, 0.9f}), true);
    AddMesh(o, "Head", kBoxMesh, {body.x + 0.04f, 0.28f, body.z + 0.04f}, {0, 1.7f, 0},
            Paint({0.8f, 0.09f, 0.08f}));
    AddMesh(o, "Band", kBoxMesh, {body.x + 0.02f, 0.06f, body.z + 0.02f}, {0, 0.5f, 0},
            Paint({0.8f, 0.09f, 0.08f}));
    AddBoxCollider(o, body, {0, body.y / 2, 0});
    // A display on each side the cars pull up to, showing the litres and the price.
    const auto screen = LitGlass({0.05f, 0.1f, 0.12f});
    const auto digits = Led({0.45f, 1.0f, 0.55f});
    const auto rubber = Paint({0.06f, 0.06f, 0.07f});
    const auto nozzle = Metal({0.15f, 0.15f, 0.17f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject& face = o.CreateChild("Face");
        // The child sits just off the casing's side with +Z pointing away from the pump. On it the
        // screen fills depths 0 to 0.02 and the digits lie at 0.025, in front of the glass.
        face.transform().localPosition = {side * (body.x / 2 + 0.005f), 0, 0};
        face.transform().localRotation = style::Yaw(side * 90.0f);
        AddMesh(face, "Screen", kBoxMesh, {0.62f, 0.34f, 0.02f}, {0, 1.3f, 0.01f}, screen);
        AddBlockText(face, "Litres", "24.80", 0.09f, {0, 1.38f, 0.025f}, TextLie::Upright, digits);
        AddBlockText(face, "Price", "41.92", 0.09f, {0, 1.23f, 0.025f}, TextLie::Upright, digits);
        AddMesh(face, "Keypad", kBoxMesh, {0.22f, 0.16f, 0.02f}, {0, 1.02f, 0.01f},
                Paint({0.25f, 0.25f, 0.27f}));
        // The hoses hang on the pump itself, not on the turned face, because AddHose works in the
        // pump's axes and mirrors by `side` alone. That makes two hoses a side, four in all.
        for (float z : {-0.3f, 0.3f}) AddHose(o, side, z, rubber, nozzle);
    }
}

// Everything is laid out from the wall plane at z 0 outward and centred on x 0, with fixed
// heights; only `width_m` stretches the plinth, glass, frames and awning. The door keeps its 1.5 m
// at any width.
void BuildShopFront(GameObject& o, float width_m) {
    const float w = width_m;
    // Lit windows either side of a glass door, framed by dark mullions on a low plinth.
    AddMesh(o, "Plinth", kBoxMesh, {w, 0.35f, 0.08f}, {0, 0.175f, 0.04f},
            Paint({0.3f, 0.3f, 0.32f}));
    // By day dark glass mirroring the sky; after dark the stocked shelves behind it glow
    // (WindowsAfterDark), the door brighter still.
    auto windows = LitGlass({0.62f, 0.54f, 0.4f});
    windows->emissionMap = scenery::kShopGlow;
    // One repeat of the shelf picture covers 3.2 m, so its shelves keep their size whatever the
    // front's width: 10 m gives 9.6 / 3.2 = 3 repeats.
    windows->mainTextureTiling = {(w - 0.4f) / 3.2f, 1.0f};
    auto door = LitGlass({0.8f, 0.72f, 0.5f});
    // Both start dark. The loop goes through pointers so that it changes these two materials
    // themselves, the same ones given to WindowsAfterDark and to the meshes below; a separate copy
    // for the meshes would not follow the switch.
    for (auto* glass : {&windows, &door}) (*glass)->emissionEnabled = false;
    o.AddComponent<WindowsAfterDark>().windows = {windows, door};
    AddMesh(o, "Windows", kBoxMesh, {w - 0.4f, 2.05f, 0.06f}, {0, 1.4f, 0.03f}, windows);
    const auto frame = Metal({0.18f, 0.19f, 0.21f});
    AddMesh(o, "Sill", kBoxMesh, {w - 0.3f, 0.08f, 0.12f}, {0, 0.38f, 0.06f}, frame);
    AddMesh(o, "Lintel", kBoxMesh, {w - 0.3f, 0.1f, 0.12f}, {0, 2.45f, 0.06f}, frame);
    // Panes are as near 1.6 m wide as fits a whole number, and never fewer than two. A 10 m front
    // gives 9.6 / 1.6 = 6; a 3 m front gives 2.6 / 1.6 = 1.6, rounded to 2.
    const int panes = std::max(2, static_cast<int>(std::round((w - 0.4f) / 1.6f)));
    // `<=` because n panes need n + 1 mullions. For 10 m the seven stand from x -4.8 to 4.8, 1.6
    // apart, one at each end of the glass.
    for (int i = 0; i <= panes; ++i) {
        const float x =
            -(w - 0.4f) / 2 + (w - 0.4f) * static_cast<float>(i) / static_cast<float>(panes);
        AddMesh(o, "Mullion", kBoxMesh, {0.08f, 2.05f, 0.1f}, {x, 1.4f, 0.05f}, frame);
    }
    // The door's front is at depth 0.1 and the glass's at 0.06, so the door covers the windows
    // behind it without a hole cut in them.
    AddMesh(o, "Door", kBoxMesh, {1.5f, 2.1f, 0.1f}, {0, 1.05f, 0.05f}, door);
    AddMesh(o, "DoorBar", kBoxMesh, {1.2f, 0.05f, 0.14f}, {0, 1.05f, 0.08f},
            Metal({0.75f, 0.76f, 0.78f}));
    // An awning over the windows, the sign above it and a lamp by the door.
    AddMesh(o, "Awning", kBoxMesh, {w, 0.12f, kShopFrontDepth_m}, {0, 2.62f, kShopFrontDepth_m / 2},
            Paint({0.12f, 0.42f, 0.24f}), true);
    // The sign's words at about the chase camera's eye height: a bay's marker in front of the
    // shop then shows below them.
    AddMesh(o, "SignBoard", kBoxMesh, {std::min(w - 0.6f, 7.0f), 0.62f, 0.1f}, {0, 3.25f, 0.05f},
            Paint({0.1f, 0.36f, 0.2f}));
    // The long words need room: at 6 m the board above is 5.4 wide, and a narrower front gets the
    // short word. The letters stand 0.01 in front of the board.
    AddBlockText(o, "SignWords", w >= 6.0f ? "MARKET 24" : "SHOP", 0.46f, {0, 3.25f, 0.11f},
                 TextLie::Upright, Led({1.0f, 0.95f, 0.75f}));
    AddMesh(o, "DoorLamp", kBoxMesh, {0.5f, 0.06f, 0.3f}, {0, 2.54f, 0.3f},
            Led({1.0f, 0.9f, 0.7f}));
    // The light hangs 1.2 m out, beyond the awning, so that it reaches the ground before the shop
    // as well as the front itself.
    AddLight(o, {0, 2.4f, 1.2f}, {1.0f, 0.9f, 0.72f}, 7.0f, 0.9f);
}

void BuildPriceSign(GameObject& o) {
    const glm::vec3 s = kPriceSignSize_m;
    const float boardBottom = 1.3f, boardHeight = s.y - boardBottom;
    const auto steel = Metal({0.55f, 0.57f, 0.6f});
    // Each leg is 0.2 wide and centred 0.12 in from the end, so its outer face is 0.02 inside the
    // board's edge.
    for (float x : {-s.x / 2 + 0.12f, s.x / 2 - 0.12f})
        AddMesh(o, "Leg", kBoxMesh, {0.2f, boardBottom, 0.2f}, {x, boardBottom / 2, 0}, steel,
                true);
    AddMesh(o, "Board", kBoxMesh, {s.x, boardHeight, s.z}, {0, boardBottom + boardHeight / 2, 0},
            Paint({0.94f, 0.94f, 0.93f}), true);
    AddMesh(o, "Header", kBoxMesh, {s.x + 0.02f, 0.6f, s.z + 0.02f}, {0, s.y - 0.3f, 0},
            Paint({0.78f, 0.08f, 0.07f}));
    // One box covers the full height, the gap between the legs included, so nothing can pass under
    // the board.
    AddBoxCollider(o, s, {0, s.y / 2, 0});
    const auto panel = Paint({0.07f, 0.07f, 0.08f});
    const auto amber = Led({1.0f, 0.62f, 0.12f});
    const auto white = Led({1.0f, 0.97f, 0.92f});
    constexpr const char* kRows[] = {"95  1.79", "98  1.89", "DSL 1.69"};
    for (float side : {-1.0f, 1.0f}) {
        GameObject& face = o.CreateChild("Face");
        // 0.01 out is level with the header's face, which stands that much proud of the board. The
        // brand and the panels are placed forward from there.
        face.transform().localPosition = {0, 0, side * (s.z / 2 + 0.01f)};
        face.transform().localRotation = style::Yaw(side > 0 ? 0.0f : 180.0f);
        AddBlockText(face, "Brand", "FUEL", 0.36f, {0, s.y - 0.3f, 0.02f}, TextLie::Upright, white);
        // The count must match the entries of kRows.
        for (int row = 0; row < 3; ++row) {
            // Rows step down 0.62 with panels 0.48 high, leaving gaps of 0.14. The third is
            // centred 2.19 below the top and ends 2.43 below it, so the sign must be at least 3.73
            // high to keep it above the board's bottom at 1.3.
            const float y = s.y - 0.95f - 0.62f * static_cast<float>(row);
            AddMesh(face, "Panel", kBoxMesh, {s.x - 0.2f, 0.48f, 0.02f}, {0, y, 0.01f}, panel);
            AddBlockText(face, "Price", kRows[row], 0.26f, {0, y, 0.025f}, TextLie::Upright, amber);
        }
    }
}

void BuildBin(GameObject& o) {
    const glm::vec3 s = kBinSize_m;
    // The body stops 0.08 short of the full height and the lid fills exactly that. Both horizontal
    // sizes come from `s.x`, since the bin is round; only the collider uses `s.z`.
    AddMesh(o, "Bin", kCylinderMesh, {s.x - 0.06f, s.y - 0.08f, s.x - 0.06f},
            {0, (s.y - 0.08f) / 2, 0}, Paint({0.12f, 0.3f, 0.2f}), true);
    AddMesh(o, "Lid", kCylinderMesh, {s.x, 0.08f, s.x}, {0, s.y - 0.04f, 0},
            Metal({0.2f, 0.21f, 0.22f}));
    AddMesh(o, "Band", kCylinderMesh, {s.x - 0.04f, 0.06f, s.x - 0.04f}, {0, s.y * 0.62f, 0},
            Metal({0.7f, 0.7f, 0.72f}));
    AddBoxCollider(o, s, {0, s.y / 2, 0});
}

void BuildAirWater(GameObject& o) {
    const glm::vec3 s = kAirWaterSize_m;
    // The column is 0.4 narrower than the stand, which leaves 0.2 on each side for the coil and
    // the tap. Its front lies at s.z / 2 - 0.05, and the gauge, label and reading are set forward
    // from that face.
    AddMesh(o, "Column", kBoxMesh, {s.x - 0.4f, s.y - 0.1f, s.z - 0.1f}, {0, (s.y - 0.1f) / 2, 0},
            Paint({0.1f, 0.32f, 0.72f}), true);
    AddMesh(o, "Cap", kBoxMesh, {s.x - 0.3f, 0.1f, s.z}, {0, s.y - 0.05f, 0},
            Paint({0.92f, 0.92f, 0.9f}));
    AddMesh(o, "Gauge", kBoxMesh, {0.3f, 0.2f, 0.02f}, {0, s.y - 0.35f, s.z / 2 - 0.04f},
            LitGlass({0.12f, 0.25f, 0.3f}));
    AddBlockText(o, "Label", "AIR", 0.12f, {0, s.y - 0.62f, s.z / 2 - 0.035f}, TextLie::Upright,
                 Led({1.0f, 1.0f, 1.0f}));
    AddBlockText(o, "Reading", "2.2", 0.08f, {0, s.y - 0.35f, s.z / 2 - 0.02f}, TextLie::Upright,
                 Led({0.4f, 0.9f, 1.0f}));
    // The air line coiled on one side, the water tap and its can on the other.
    const auto rubber = Paint({0.05f, 0.05f, 0.06f});
    GameObject& coil =
        AddMesh(o, "Coil", kCylinderMesh, {0.4f, 0.08f, 0.4f}, {s.x / 2 - 0.11f, 0.75f, 0}, rubber);
    // Turned about Z so the cylinder's axis lies along X: the coil stands on edge beside the
    // column, from 0.55 to 0.95 m above the ground.
    coil.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // Starts inside the coil's lower edge, so the loose end seems to come off it.
    AddRod(o, "Line", {s.x / 2 - 0.09f, 0.6f, 0.1f}, {s.x / 2 - 0.05f, 0.15f, 0.18f}, 0.035f,
           rubber);
    AddMesh(o, "Tap", kBoxMesh, {0.08f, 0.08f, 0.16f}, {-s.x / 2 + 0.15f, 0.7f, 0.05f},
            Metal({0.7f, 0.7f, 0.72f}));
    // Centred at half its height, so it stands on the ground below the tap.
    AddMesh(o, "Can", kCylinderMesh, {0.2f, 0.28f, 0.2f}, {-s.x / 2 + 0.13f, 0.14f, 0.05f},
            Paint({0.85f, 0.55f, 0.1f}));
}

}  // namespace game
