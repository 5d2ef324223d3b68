/*
 * Builds a static parking-lot scene once and replays it each frame. The constructor uploads shared
 * meshes and textures, then lays out the lots as draw items and, when the look has its lamps on,
 * local lights; the item order and placement depend only on the definition's values. Fill copies
 * those stored lists into a frame and adds the few things that move with time, while AddHud
 * appends a mock game HUD computed from time and target size. The first lot also sets the player's
 * position and target bay, which Fill relies on. The renderer is held by reference and must
 * outlive the object, because the destructor gives the uploads back.
 */
#include "examples/support/demo_lot.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"
#include "engine/render/procedural_textures.h"
#include "packages/vehicle/car_model.h"

namespace demo {

using namespace engine::render;

namespace {

// Lot layout in metres, relative to a lot's origin (centre of the aisle).
constexpr float kLotHalfX = 24.0f;
// The bay rows end at 4 + 5.2 = 9.2 m, so 6.8 m remains between their back line and the lot's edge
// for the lamps.
constexpr float kLotHalfZ = 16.0f;
constexpr float kBayWidth = 2.7f;
constexpr float kBayDepth = 5.2f;
constexpr float kAisleHalf = 4.0f;
constexpr int kBaysPerRow = 10;
// Must exceed the lot plus its petrol station: the station's forecourt reaches x = 42, and the
// next copy's side trees stand at 76 - 27.5 = 48.5.
constexpr float kCopySpacing = 76.0f;
// Counted from zero at the -X end, so 6 is the seventh bay and must stay below kBaysPerRow.
constexpr int kTargetBay = 6;  // in the +Z row of the first lot

// Mixes the bits so that neighbouring bays get unrelated values. It has no state, so the same seed
// gives the same lot; unsigned overflow wraps by definition. Zero maps to zero.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Scales in the object's own axes first, then turns about Y, then moves. Heading 0 faces +Z and a
// heading h faces (sin h, 0, cos h); the car, lamp and arrow code all build their directions on
// that convention.
glm::mat4 Pose(glm::vec3 position, float heading_rad = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    if (heading_rad != 0.0f) {
        m = glm::rotate(m, heading_rad, {0.0f, 1.0f, 0.0f});
    }
    return glm::scale(m, scale);
}

DrawMaterial Paint(glm::vec3 colour, float specular = 0.1f) {
    DrawMaterial m;
    m.color = glm::vec4(colour, 1.0f);
    m.specular = specular;
    return m;
}

// Tiling counts repeats across the whole mesh, so it has to grow with the scale given to Pose or
// the texture stretches.
DrawMaterial Textured(TextureId texture, glm::vec2 tiling, glm::vec3 tint, float specular) {
    DrawMaterial m = Paint(tint, specular);
    m.mainTexture = texture;
    m.mainTextureTiling = tiling;
    return m;
}

// Emission is kept apart from the colour and may go above 1, as the lit headlights do with 1.45.
DrawMaterial Glow(glm::vec3 colour, glm::vec3 emission) {
    DrawMaterial m = Paint(colour, 0.0f);
    m.emissionColor = glm::vec4(emission, 1.0f);
    return m;
}

// The row is centred on x = 0: bay 0 lies at -13.5 + 1.35 = -12.15, bay 6 at 4.05 and bay 9 at
// 12.15.
float BayCentreX(int bay) {
    return -kBayWidth * kBaysPerRow * 0.5f + kBayWidth * (static_cast<float>(bay) + 0.5f);
}

// Joins a base slab and three tapering bands into one mesh, so a cone costs a single draw item.
// The colours are painted into the mesh, which is why cones are drawn with a plain white material.
MeshData MakeConeMesh() {
    MeshData mesh;
    MeshData base = MakeBox({0.42f, 0.04f, 0.42f});
    PaintMesh(base, {0.95f, 0.35f, 0.05f, 1.0f});
    AppendMesh(mesh, base, glm::translate(glm::mat4(1.0f), {0.0f, 0.02f, 0.0f}));
    const glm::vec4 orange(1.0f, 0.38f, 0.05f, 1.0f);
    const glm::vec4 white(0.95f, 0.95f, 0.95f, 1.0f);
    const std::array<std::array<float, 3>, 3> bands = {{{0.17f, 0.125f, 0.3f}, {0.125f, 0.095f, 0.2f}, {0.095f, 0.03f, 0.24f}}};
    float y = 0.04f;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Each band lists bottom radius, top radius and height, while MakeCone is given the height
        // second. Every band starts at the radius where the previous one ended, and y climbs from
        // the slab's top: 0.04, 0.34, 0.54, ending at 0.78 m.
        MeshData band = MakeCone(bands[i][0], bands[i][2], bands[i][1], 16);
        PaintMesh(band, i == 1 ? white : orange);
        AppendMesh(mesh, band, glm::translate(glm::mat4(1.0f), {0.0f, y, 0.0f}));
        y += bands[i][2];
    }
    return mesh;
}

// Parts overlap so no gap shows: the trunk reaches 1.6 m but the lower foliage starts at 1.3, and
// the upper cone starts at 3.1 inside the lower one, which ends at 3.7. As with the cone, colours
// live in the mesh.
MeshData MakeTreeMesh() {
    MeshData tree;
    MeshData trunk = MakeCylinder(0.16f, 1.6f, 10);
    PaintMesh(trunk, {0.36f, 0.24f, 0.14f, 1.0f});
    AppendMesh(tree, trunk, glm::translate(glm::mat4(1.0f), {0.0f, 0.8f, 0.0f}));
    MeshData lower = MakeCone(1.5f, 2.4f, 0.5f, 12);
    PaintMesh(lower, {0.16f, 0.38f, 0.16f, 1.0f});
    AppendMesh(tree, lower, glm::translate(glm::mat4(1.0f), {0.0f, 1.3f, 0.0f}));
    MeshData upper = MakeCone(1.05f, 2.0f, 0.0f, 12);
    PaintMesh(upper, {0.2f, 0.45f, 0.18f, 1.0f});
    AppendMesh(tree, upper, glm::translate(glm::mat4(1.0f), {0.0f, 3.1f, 0.0f}));
    return tree;
}

}  // namespace

// Uploads come first because the Add functions store the ids in draw items by value; an id
// assigned after the layout would not reach items already recorded.
DemoLot::DemoLot(Renderer& renderer, const DemoLotDef& def) : renderer_(renderer), look_(def.look) {
    // Remembers each id for the destructor as well as returning it, so a new mesh uploaded through
    // here is released without further code.
    auto mesh = [this](const MeshData& data) {
        meshes_.push_back(renderer_.UploadMesh(data));
        return meshes_.back();
    };
    // Same bookkeeping for textures. Repeat is on for the tiled ground and kerbs and off for the
    // HUD ring, which is drawn once over its full 0..1 range.
    auto texture = [this](const Image& image, bool repeat = true) {
        textures_.push_back(renderer_.UploadTexture(image, {repeat, true, true}));
        return textures_.back();
    };
    box_ = mesh(MakeBox(glm::vec3(1.0f)));
    cylinder_ = mesh(MakeCylinder(1.0f, 1.0f, 18));
    plane_ = mesh(MakePlane(glm::vec2(1.0f)));
    // One set of car meshes serves every car; only the paint material and the pose differ between
    // them.
    const pkg::vehicle::CarModelParts car = pkg::vehicle::StillCarParts(pkg::vehicle::CarModel(0));
    car_paint_ = mesh(car.paint);
    car_glass_ = mesh(car.glass);
    car_chrome_ = mesh(car.chrome);
    car_trim_ = mesh(car.trim);
    car_plates_ = mesh(car.plates);
    car_tyres_ = mesh(car.tyre);
    head_lights_ = mesh(car.head_lights);
    tail_lights_ = mesh(car.tail_lights);
    cone_ = mesh(MakeConeMesh());
    arrow_ = mesh(MakeArrow({2.2f, 0.55f, 1.3f, 0.9f, 0.16f}));
    foliage_ = mesh(MakeTreeMesh());
    asphalt_ = texture(MakeAsphalt(256, def.seed));
    grass_ = texture(MakeAsphalt(256, def.seed + 5U, {78, 118, 58, 255}, 0.45f));
    kerb_ = texture(MakeStripes(64, 16, {225, 225, 225, 255}, {190, 40, 35, 255}));
    ring_ = texture(MakeRing(128, 0.28f), false);

    // One grass plane lies under all copies, 2 cm below the asphalt so the two don't fight for
    // depth. Its centre is midway between the first and last lot: three copies give a centre of x
    // = 76 and a width of 628 m.
    Add(plane_, Textured(grass_, glm::vec2(80.0f), glm::vec3(1.0f), 0.02f),
        Pose({kCopySpacing * 0.5f * static_cast<float>(def.copies - 1), -0.02f, 0.0f}, 0.0f,
             {kCopySpacing * static_cast<float>(def.copies) + 400.0f, 1.0f, 400.0f}));
    // Runs at least once, even for a count of zero, so the player and target bay are set. Each
    // copy gets its own seed and therefore its own pattern of parked cars.
    for (int copy = 0; copy < std::max(def.copies, 1); ++copy) {
        AddLotAt({kCopySpacing * static_cast<float>(copy), 0.0f, 0.0f}, def.seed + static_cast<std::uint32_t>(copy) * 31U,
                 copy == 0);
    }
}

// Frees just what the constructor uploaded. Frames filled earlier still hold these ids, so they
// must not be rendered afterwards.
DemoLot::~DemoLot() {
    for (MeshId id : meshes_) {
        renderer_.DestroyMesh(id);
    }
    for (TextureId id : textures_) {
        renderer_.DestroyTexture(id);
    }
}

void DemoLot::Add(MeshId mesh, const DrawMaterial& material, const glm::mat4& world, bool shadow) {
    items_.push_back({mesh, material, world, shadow});
}

// Adds eight items that share one pose, one for each material. Only the body and glass are passed
// as shadow casters. The paint's alpha is dropped, so a car body is always opaque.
void DemoLot::AddCar(glm::vec3 position, float heading_rad, glm::vec4 paint, bool lights_on) {
    const glm::mat4 pose = Pose(position, heading_rad);
    DrawMaterial body = Paint(glm::vec3(paint), 0.55f);
    body.reflection = 0.22f;
    Add(car_paint_, body, pose, true);
    DrawMaterial glass = Paint({0.04f, 0.05f, 0.07f}, 0.9f);
    glass.reflection = 0.85f;
    Add(car_glass_, glass, pose, true);
    DrawMaterial chrome = Paint({0.78f, 0.79f, 0.82f}, 1.0f);
    chrome.reflection = 0.6f;
    Add(car_chrome_, chrome, pose);
    Add(car_trim_, Paint({0.05f, 0.05f, 0.06f}, 0.12f), pose);
    Add(car_plates_, Paint(glm::vec3(1.0f), 0.2f), pose);
    // The body's shadow covers the wheels'; skipping them saves fill.
    Add(car_tyres_, Paint({0.06f, 0.06f, 0.065f}, 0.05f), pose);
    // Used as a multiplier so that unlit lamps keep a faint glow: headlights go from 0.25 to 1.45
    // and the red of the tail lights from 0.35 to 0.95.
    const float on = lights_on ? 1.0f : 0.0f;
    Add(head_lights_, Glow({0.85f, 0.85f, 0.8f}, glm::vec3(0.25f + 1.2f * on)), pose);
    Add(tail_lights_, Glow({0.5f, 0.05f, 0.05f}, glm::vec3(0.35f + 0.6f * on, 0.02f, 0.02f)), pose);
}

// Appends one whole lot around o, with every position relative to it. Only a lot with the player
// writes the player and target-bay members.
void DemoLot::AddLotAt(glm::vec3 o, std::uint32_t seed, bool with_player) {
    const float shine = look_.ground_specular;
    // Ground: 8 m tiles, so local lights only shade the tiles they reach.
    for (float x = -kLotHalfX + 4.0f; x < kLotHalfX; x += 8.0f) {
        // Tile centres run from -20 to 20 in x and -12 to 12 in z, giving 6 by 4 tiles that
        // exactly cover 48 by 32 m.
        for (float z = -kLotHalfZ + 4.0f; z < kLotHalfZ; z += 8.0f) {
            Add(plane_, Textured(asphalt_, glm::vec2(2.0f), glm::vec3(1.0f), shine), Pose(o + glm::vec3(x, 0.0f, z), 0.0f, {8.0f, 1.0f, 8.0f}));
        }
    }
    for (float x = -kCopySpacing * 0.5f + 5.0f; x < kCopySpacing * 0.5f; x += 10.0f) {
        // The road covers z = 18 to 26. Its 10 by 8 m tiles use a tiling of 2.5 by 2, which keeps
        // the lot's 4 m texture repeat; the darker tint sets it apart.
        Add(plane_, Textured(asphalt_, glm::vec2(2.5f, 2.0f), glm::vec3(0.72f), shine), Pose(o + glm::vec3(x, 0.0f, 22.0f), 0.0f, {10.0f, 1.0f, 8.0f}));
    }
    // Bridges the 2 m between the lot's edge at z = 16 and the road at 18, leaving a 10 m wide
    // entrance.
    Add(plane_, Textured(asphalt_, glm::vec2(2.5f, 0.5f), glm::vec3(1.0f), shine), Pose(o + glm::vec3(0.0f, 0.0f, 17.0f), 0.0f, {10.0f, 1.0f, 2.0f}));

    // Sidewalk either side of the entrance, kerbs round the other three sides.
    const DrawMaterial concrete = Paint({0.62f, 0.62f, 0.6f}, 0.05f);
    // Half the length of one sidewalk slab: (38 - 5) / 2 = 16.5, so each slab runs from x = 5 to
    // 38 and the entrance stays open.
    const float walk_half = (kCopySpacing * 0.5f - 5.0f) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        Add(box_, concrete, Pose(o + glm::vec3(side * (5.0f + walk_half), 0.07f, 17.0f), 0.0f, {walk_half * 2.0f, 0.14f, 2.0f}));
        // 16 repeats over 32 m make one stripe pair every 2 m; the far kerb uses 24 over 48 m to
        // match.
        Add(box_, Textured(kerb_, {kLotHalfZ, 1.0f}, glm::vec3(1.0f), 0.1f),
            Pose(o + glm::vec3(side * kLotHalfX, 0.1f, 0.0f), 0.0f, {0.3f, 0.2f, kLotHalfZ * 2.0f}));
    }
    Add(box_, Textured(kerb_, {kLotHalfX, 1.0f}, glm::vec3(1.0f), 0.1f), Pose(o + glm::vec3(0.0f, 0.1f, -kLotHalfZ), 0.0f, {kLotHalfX * 2.0f, 0.2f, 0.3f}));

    // Road markings: dashed centre line and solid edges.
    const DrawMaterial white_paint = Paint({0.92f, 0.92f, 0.88f}, 0.2f);
    // Markings are 1 cm boxes centred at 0.005, so they rest on the asphalt and their tops stand
    // just above it.
    for (float x = -kCopySpacing * 0.5f + 2.0f; x < kCopySpacing * 0.5f; x += 5.0f) {
        Add(box_, white_paint, Pose(o + glm::vec3(x, 0.005f, 22.0f), 0.0f, {2.2f, 0.01f, 0.15f}));
    }
    for (float z : {18.3f, 25.7f}) {
        Add(box_, white_paint, Pose(o + glm::vec3(0.0f, 0.005f, z), 0.0f, {kCopySpacing, 0.01f, 0.12f}));
    }

    // Two rows of bays facing each other over the aisle; parked cars nose in.
    const std::array<glm::vec4, 8> palette = {glm::vec4(0.75f, 0.08f, 0.07f, 1), glm::vec4(0.1f, 0.25f, 0.7f, 1), glm::vec4(0.9f, 0.9f, 0.88f, 1),
                                              glm::vec4(0.55f, 0.57f, 0.6f, 1), glm::vec4(0.95f, 0.75f, 0.1f, 1), glm::vec4(0.1f, 0.45f, 0.25f, 1),
                                              glm::vec4(0.08f, 0.08f, 0.09f, 1), glm::vec4(0.95f, 0.45f, 0.08f, 1)};
    for (float row : {1.0f, -1.0f}) {
        const float centre_z = row * (kAisleHalf + kBayDepth * 0.5f);
        // Ten bays need eleven lines, hence the inclusive bound.
        for (int line = 0; line <= kBaysPerRow; ++line) {
            const float x = -kBayWidth * kBaysPerRow * 0.5f + kBayWidth * static_cast<float>(line);
            Add(box_, white_paint, Pose(o + glm::vec3(x, 0.005f, centre_z), 0.0f, {0.12f, 0.01f, kBayDepth}));
        }
        // The extra 0.12 m is one line width, so the back line reaches the outer edges of the
        // first and last dividers.
        Add(box_, white_paint, Pose(o + glm::vec3(0.0f, 0.005f, row * (kAisleHalf + kBayDepth)), 0.0f, {kBayWidth * kBaysPerRow + 0.12f, 0.01f, 0.12f}));
        for (int bay = 0; bay < kBaysPerRow; ++bay) {
            const bool target = with_player && row > 0.0f && bay == kTargetBay;
            // The row adds 7 and the bay adds multiples of 13, so no two bays of a lot hash the
            // same input. A last digit of 0 to 5 parks a car, which fills about 60% of the bays.
            // The target bay is kept empty for the arrow and marker.
            const std::uint32_t h = Hash(seed * 977U + static_cast<std::uint32_t>(bay) * 13U + (row > 0.0f ? 7U : 0U));
            if (target || h % 10U >= 6U) {
                continue;
            }
            // Different bits of the same hash drive the offset, angle and colour. The offset stays
            // within 0.15 m and the angle within 0.03 rad, little enough to keep a car between its
            // lines.
            const float jitter_x = (static_cast<float>((h >> 8) % 100U) / 100.0f - 0.5f) * 0.3f;
            const float jitter_a = (static_cast<float>((h >> 16) % 100U) / 100.0f - 0.5f) * 0.06f;
            // Cars sit 0.2 m deeper than the bay's centre. The +Z row faces +Z and the other is
            // turned by half a circle, so both point away from the aisle.
            AddCar(o + glm::vec3(BayCentreX(bay) + jitter_x, 0.0f, centre_z + row * 0.2f),
                   (row > 0.0f ? 0.0f : glm::pi<float>()) + jitter_a, palette[(h >> 4) % palette.size()], false);
        }
    }

    // Street lamps at the aisle's ends, arms over the bays.
    for (float x : {-17.0f, 17.0f}) {
        for (float z : {-11.5f, 11.5f}) {
            // Lamps on the +Z side turn their arm by pi and the others by 0, so all arms point in
            // towards the aisle.
            AddLamp(o + glm::vec3(x, 0.0f, z), z > 0.0f ? glm::pi<float>() : 0.0f);
        }
    }
    // Trees behind the lot and along its far side.
    for (float x = -kLotHalfX + 2.0f; x <= kLotHalfX; x += 7.0f) {
        // The position doubles as the heading, which turns each copy of the one tree mesh
        // differently without random numbers.
        Add(foliage_, Paint(glm::vec3(1.0f), 0.02f), Pose(o + glm::vec3(x, 0.0f, -kLotHalfZ - 3.5f), x * 0.7f), true);
    }
    for (float z = -10.0f; z <= 12.0f; z += 7.0f) {
        Add(foliage_, Paint(glm::vec3(1.0f), 0.02f), Pose(o + glm::vec3(-kLotHalfX - 3.5f, 0.0f, z), z), true);
    }
    // Puts the station's centre at x = 34; its 16 m wide forecourt then starts at 26, clear of the
    // kerb at 24.
    AddGasStation(o + glm::vec3(kLotHalfX + 8.0f + 2.0f, 0.0f, 0.0f));

    // Everything below exists once, in the first lot. Fill and the guidance arrow depend on the
    // two positions set here.
    if (!with_player) {
        return;
    }
    // Cones funnel towards the target bay; a few more close the aisle's far end.
    const float target_x = BayCentreX(kTargetBay);
    target_bay_ = o + glm::vec3(target_x, 0.0f, kAisleHalf + kBayDepth * 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        // The pair stands 3.4 m apart, wider than the 2.7 m bay, and half a metre out in the
        // aisle, so the way in stays clear.
        Add(cone_, Paint(glm::vec3(1.0f), 0.2f), Pose(o + glm::vec3(target_x + side * 1.7f, 0.0f, kAisleHalf - 0.5f)), true);
    }
    for (float z : {-2.4f, -0.8f, 0.8f, 2.4f}) {
        Add(cone_, Paint(glm::vec3(1.0f), 0.2f), Pose(o + glm::vec3(15.5f, 0.0f, z)), true);
    }
    player_position_ = o + glm::vec3(-6.5f, 0.0f, -0.6f);
    // A quarter turn faces +X; taking off 0.12 rad turns the nose slightly towards the +Z row,
    // where the target bay is.
    player_heading_ = glm::half_pi<float>() - 0.12f;
    AddCar(player_position_, player_heading_, {0.05f, 0.55f, 0.85f, 1.0f}, look_.lamps_on);
    if (look_.lamps_on) {
        // Must match Pose's heading convention, or the beams would leave the car model's nose.
        const glm::vec3 forward(std::sin(player_heading_), 0.0f, std::cos(player_heading_));
        const glm::vec3 left(forward.z, 0.0f, -forward.x);
        for (float side : {-0.6f, 0.6f}) {
            LocalLight head;
            head.position = player_position_ + forward * 2.2f + left * side + glm::vec3(0.0f, 0.55f, 0.0f);
            // Tilts the beam down: from 0.55 m high with a slope of 0.12, its centre meets the
            // ground about 4.6 m ahead.
            head.direction = forward + glm::vec3(0.0f, -0.12f, 0.0f);
            head.colour = {1.0f, 0.95f, 0.85f};
            head.intensity = 3.5f;
            head.range = 18.0f;
            head.spot_inner_deg = 14.0f;
            head.spot_outer_deg = 30.0f;
            lights_.push_back(head);
        }
    }
}

void DemoLot::AddLamp(glm::vec3 base, float arm_heading_rad) {
    const glm::vec3 arm(std::sin(arm_heading_rad), 0.0f, std::cos(arm_heading_rad));
    const DrawMaterial metal = Paint({0.35f, 0.37f, 0.4f}, 0.4f);
    Add(cylinder_, metal, Pose(base + glm::vec3(0.0f, 3.1f, 0.0f), 0.0f, {0.09f, 6.2f, 0.09f}), true);
    Add(box_, metal, Pose(base + arm * 0.7f + glm::vec3(0.0f, 6.1f, 0.0f), arm_heading_rad, {0.08f, 0.08f, 1.4f}));
    const glm::vec3 head = base + arm * 1.35f + glm::vec3(0.0f, 6.0f, 0.0f);
    const float on = look_.lamps_on ? 1.0f : 0.0f;
    Add(box_, Glow({0.7f, 0.7f, 0.65f}, glm::vec3(1.0f, 0.86f, 0.6f) * on), Pose(head, arm_heading_rad, {0.35f, 0.14f, 0.6f}));
    // The head is drawn by day too, but the light is added only when lamps are on. It sits 0.2 m
    // below the head's centre, outside the box.
    if (look_.lamps_on) {
        LocalLight lamp;
        lamp.position = head - glm::vec3(0.0f, 0.2f, 0.0f);
        lamp.colour = {1.0f, 0.84f, 0.6f};
        lamp.intensity = 2.5f;
        lamp.range = 14.0f;
        lamp.spot_inner_deg = 35.0f;
        lamp.spot_outer_deg = 65.0f;
        lights_.push_back(lamp);
    }
}

void DemoLot::AddGasStation(glm::vec3 g) {
    const float on = look_.lamps_on ? 1.0f : 0.0f;
    // Raised 3 mm to win over ground at height 0. It ends at z = 16, where the sidewalk begins.
    Add(plane_, Textured(asphalt_, glm::vec2(4.0f, 6.0f), glm::vec3(1.65f, 1.65f, 1.6f), look_.ground_specular * 0.5f),
        Pose(g + glm::vec3(0.0f, 0.003f, 3.0f), 0.0f, {16.0f, 1.0f, 26.0f}));
    const DrawMaterial white = Paint({0.93f, 0.93f, 0.93f}, 0.2f);
    const DrawMaterial red = Paint({0.78f, 0.1f, 0.08f}, 0.3f);
    for (float x : {-4.5f, 4.5f}) {
        for (float z : {-3.2f, 3.2f}) {
            Add(cylinder_, white, Pose(g + glm::vec3(x, 2.4f, z), 0.0f, {0.28f, 4.8f, 0.28f}), true);
        }
    }
    // A copy, so that double-sided drawing applies to the canopy alone and not to the pillars and
    // pumps that share the white material.
    DrawMaterial canopy = white;
    canopy.doubleSided = true;
    Add(box_, canopy, Pose(g + glm::vec3(0.0f, 5.05f, 0.0f), 0.0f, {12.0f, 0.45f, 9.0f}), true);
    // Slightly larger than the canopy but thinner, so it shows as a red band 7.5 cm proud of the
    // sides with white above it.
    Add(box_, red, Pose(g + glm::vec3(0.0f, 5.0f, 0.0f), 0.0f, {12.15f, 0.3f, 9.15f}));
    for (float x : {-2.5f, 2.5f}) {
        // The panel's underside is at 4.81 m, 1.5 cm below the canopy's at 4.825, so it isn't
        // buried in it. It glows faintly by day but casts light only with lamps on.
        Add(box_, Glow({0.9f, 0.9f, 0.95f}, glm::vec3(0.35f + 0.65f * on)), Pose(g + glm::vec3(x, 4.83f, 0.0f), 0.0f, {3.0f, 0.04f, 1.4f}));
        if (look_.lamps_on) {
            LocalLight panel;
            panel.position = g + glm::vec3(x, 4.6f, 0.0f);
            panel.colour = {0.9f, 0.95f, 1.0f};
            panel.intensity = 1.5f;
            panel.range = 11.0f;
            panel.spot_inner_deg = 50.0f;
            panel.spot_outer_deg = 80.0f;
            lights_.push_back(panel);
        }
    }
    // Pump islands under the canopy.
    const DrawMaterial concrete = Paint({0.7f, 0.7f, 0.68f}, 0.05f);
    for (float x : {-2.0f, 2.0f}) {
        Add(box_, concrete, Pose(g + glm::vec3(x, 0.1f, 0.0f), 0.0f, {1.2f, 0.2f, 3.4f}), true);
        for (float z : {-0.8f, 0.8f}) {
            // The parts stack without gaps: the island ends at 0.2 m, the pump spans 0.2 to 1.7
            // and its red cap 1.7 to 1.9.
            Add(box_, white, Pose(g + glm::vec3(x, 0.95f, z), 0.0f, {0.6f, 1.5f, 0.5f}), true);
            Add(box_, red, Pose(g + glm::vec3(x, 1.8f, z), 0.0f, {0.62f, 0.2f, 0.52f}));
            // Wider than the pump by 2 cm on each side but shallower, so the display shows only on
            // the two X faces.
            Add(box_, Glow({0.1f, 0.3f, 0.35f}, glm::vec3(0.1f, 0.45f, 0.55f)), Pose(g + glm::vec3(x, 1.35f, z), 0.0f, {0.64f, 0.25f, 0.3f}));
        }
    }
    // Shop with a lit window, and the price sign by the road.
    Add(box_, Paint({0.85f, 0.8f, 0.7f}, 0.05f), Pose(g + glm::vec3(1.5f, 1.7f, 11.5f), 0.0f, {10.0f, 3.4f, 5.0f}), true);
    Add(box_, red, Pose(g + glm::vec3(1.5f, 3.25f, 11.5f), 0.0f, {10.1f, 0.4f, 5.1f}));
    // The shop's front wall is at z = 9.0 and the window's face at 8.955, so it stands out from
    // the wall. The lamps raise its emission from a dim blue to a warm (1.0, 0.92, 0.7).
    Add(box_, Glow({0.15f, 0.2f, 0.28f}, glm::vec3(0.1f, 0.12f, 0.15f) + glm::vec3(0.9f, 0.8f, 0.55f) * on),
        Pose(g + glm::vec3(1.5f, 1.4f, 8.98f), 0.0f, {7.0f, 1.8f, 0.05f}));
    Add(cylinder_, Paint({0.4f, 0.4f, 0.42f}, 0.3f), Pose(g + glm::vec3(-6.5f, 2.5f, 14.5f), 0.0f, {0.12f, 5.0f, 0.12f}), true);
    Add(box_, Glow({0.78f, 0.1f, 0.08f}, glm::vec3(0.25f + 0.5f * on, 0.03f, 0.02f)), Pose(g + glm::vec3(-6.5f, 5.4f, 14.5f), 0.0f, {1.4f, 1.2f, 0.25f}), true);
}

// Assigns the item and light lists rather than appending, so one FrameDesc can be reused without
// growing. The look is applied first, so the values set here have the last word. It leaves the UI
// list alone, which the caller clears and fills.
void DemoLot::Fill(FrameDesc& frame, float time_s) const {
    ApplyLook(look_, frame);
    frame.lighting.lights = lights_;
    frame.particles.time_s = time_s;
    frame.particles.seed = 11;
    // A fixed view from behind and above the player's car, aimed ahead of it at a point close to
    // the target bay.
    frame.camera.position = player_position_ + glm::vec3(-13.0f, 9.5f, -8.5f);
    frame.camera.rotation = LookRotation(frame.camera.position, player_position_ + glm::vec3(9.0f, 0.0f, 5.0f));
    frame.camera.lens.fieldOfView_deg = 55.0f;
    // The lot's pictures in docs/ were drawn with a 500 m far plane; depth precision, and so
    // where ground markings win over the ground, follows it.
    frame.camera.lens.farClip = 500.0f;
    frame.items = items_;
    // Rain brings a lightning flash every 9 s, fading over a quarter second.
    const float phase = std::fmod(time_s, 9.0f) - 4.0f;
    // Streak particles are what marks rain here. Phase runs from -4 to 5, so flashes start at 4 s,
    // 13 s and so on; at 4.1 s phase is 0.1 and the flash has faded to 0.6.
    const bool rain = look_.particles.count > 0 && look_.particles.shape == engine::ParticleFall::Shape::Streaks;
    frame.lighting.flash = rain && phase >= 0.0f && phase < 0.25f
                               ? 1.0f - phase / 0.25f
                               : 0.0f;

    // Guidance arrow over the player's car pointing at the free bay, and the bay's glowing marker.
    const glm::vec3 to_bay = target_bay_ - player_position_;
    // atan2 takes x before z because heading 0 is +Z. From the car to the bay is (10.55, 7.2),
    // giving about 0.97 rad.
    const float arrow_heading = std::atan2(to_bay.x, to_bay.z);
    const float bob = 0.15f * std::sin(time_s * 2.5f);
    DrawMaterial arrow = Paint({0.2f, 1.0f, 0.35f}, 0.0f);
    arrow.unlit = true;
    frame.items.push_back({arrow_, arrow, Pose(player_position_ + glm::vec3(0.0f, 2.4f + bob, 0.0f), arrow_heading), false});
    DrawMaterial marker = Paint({0.2f, 1.0f, 0.35f}, 0.0f);
    // Pulses the alpha between 0.25 and 0.45.
    marker.color.a = 0.35f + 0.1f * std::sin(time_s * 3.0f);
    marker.unlit = true;
    marker.transparent = true;
    // Lies at 2 cm, above the markings' 1 cm tops, and is 0.2 m smaller than the bay each way so
    // it stays inside the lines.
    frame.items.push_back({plane_, marker, Pose(target_bay_ + glm::vec3(0.0f, 0.02f, 0.0f), 0.0f, {kBayWidth - 0.2f, 1.0f, kBayDepth - 0.2f}), false});
}

// Appends to the list in painting order, panels before their text, and doesn't clear it. Sizes
// scale with height alone (1080 px gives k = 1.5), while right-hand and bottom parts are measured
// from w and h, so a wider target only spreads the layout.
void DemoLot::AddHud(UiDrawList& ui, glm::ivec2 target_px, float time_s) const {
    const float k = static_cast<float>(target_px.y) / 720.0f;  // laid out for 720 px high, scaled
    const float w = static_cast<float>(target_px.x);
    const float h = static_cast<float>(target_px.y);
    const glm::vec4 panel(0.05f, 0.07f, 0.1f, 0.62f);
    const glm::vec4 white(1.0f);

    // Countdown, top centre.
    const int left_s = std::max(0, 45 - static_cast<int>(time_s));
    // The seconds are clamped to 0..45, so the text stays well within the buffer. From 35 s on,
    // ten or fewer remain and the digits turn red.
    char clock[16];
    std::snprintf(clock, sizeof(clock), "0:%02d", left_s);
    const UiRect clock_rect{{w * 0.5f - 95.0f * k, 18.0f * k}, {w * 0.5f + 95.0f * k, 92.0f * k}};
    ui.Rect(clock_rect, panel, 14.0f * k);
    ui.Text({{clock_rect.min, {clock_rect.max.x, clock_rect.min.y + 54.0f * k}}, clock, static_cast<int>(40 * k),
             left_s <= 10 ? glm::vec4(1.0f, 0.35f, 0.3f, 1.0f) : white, FontStyle::Bold});
    ui.Text({{{clock_rect.min.x, clock_rect.min.y + 50.0f * k}, clock_rect.max}, "TIME LEFT", static_cast<int>(15 * k),
             {0.75f, 0.8f, 0.85f, 1.0f}});

    // Level name, top left.
    const UiRect level{{18.0f * k, 18.0f * k}, {330.0f * k, 92.0f * k}};
    ui.Rect(level, panel, 14.0f * k);
    ui.Text({{level.min + glm::vec2(18.0f * k, 8.0f * k), level.max}, "LEVEL 3", static_cast<int>(26 * k), white,
             FontStyle::Bold, HAlign::Left, VAlign::Top});
    ui.Text({{level.min + glm::vec2(18.0f * k, 42.0f * k), level.max}, "Park in the green bay", static_cast<int>(18 * k),
             {0.8f, 0.95f, 0.82f, 1.0f}, FontStyle::Regular, HAlign::Left, VAlign::Top});

    // Parking progress ring, top right.
    const float progress = 0.35f + 0.5f * std::fmod(time_s * 0.1f, 1.0f);
    // Progress climbs from 0.35 to just under 0.85 over ten seconds and then starts again.
    const UiRect ring{{w - 128.0f * k, 16.0f * k}, {w - 18.0f * k, 126.0f * k}};
    ui.Rect({ring.min - glm::vec2(4.0f * k), ring.max + glm::vec2(4.0f * k)}, panel, 57.0f * k);
    // The same ring is drawn twice: a faint full one as the track, then a green one cut to the
    // progress by the radial fill.
    ui.Image({ring, ring_, {0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, 0.18f}});
    ui.Image({ring, ring_, {0, 0, 1, 1}, {0.25f, 1.0f, 0.4f, 1.0f}, FillMethod::Radial360, progress});
    char percent[16];
    // Adding 0.5 rounds to the nearest percent instead of cutting off; %% prints the sign itself.
    std::snprintf(percent, sizeof(percent), "%d%%", static_cast<int>(progress * 100.0f + 0.5f));
    ui.Text({ring, percent, static_cast<int>(24 * k), white, FontStyle::Bold});

    // Damage bar (horizontal fill) under the level panel.
    const UiRect bar{{18.0f * k, 104.0f * k}, {330.0f * k, 122.0f * k}};
    ui.Rect(bar, panel, 9.0f * k);
    // Inset by 3 units on every side, so the panel remains as a border; the fill covers 0.3 of the
    // remaining 306, about 92 units.
    ui.Image({{bar.min + glm::vec2(3.0f * k), bar.max - glm::vec2(3.0f * k)}, {}, {0, 0, 1, 1}, {1.0f, 0.6f, 0.15f, 1.0f},
              FillMethod::Horizontal, 0.3f});

    // Buttons along the bottom; pedals bottom right.
    const char* labels[] = {"PAUSE", "CAMERA", "RESTART"};
    // The bound must match the number of labels. A pitch of 150 with buttons 138 wide leaves gaps
    // of 12 units.
    for (int i = 0; i < 3; ++i) {
        const float x = 18.0f * k + static_cast<float>(i) * 150.0f * k;
        const UiRect button{{x, h - 74.0f * k}, {x + 138.0f * k, h - 20.0f * k}};
        ui.Rect(button, {0.1f, 0.14f, 0.2f, 0.8f}, 12.0f * k);
        ui.Rect({button.min + glm::vec2(2.0f * k), {button.max.x - 2.0f * k, button.min.y + 6.0f * k}}, {1, 1, 1, 0.12f}, 4.0f * k);
        ui.Text({button, labels[i], static_cast<int>(20 * k), white, FontStyle::Bold});
    }
    // Both pedals share a bottom edge 20 units up, with 20 between them, and the gas pedal is the
    // taller. The last button ends at 456 units, so the brake clears it only while the target is
    // wider than 756 units.
    const UiRect brake{{w - 300.0f * k, h - 130.0f * k}, {w - 170.0f * k, h - 20.0f * k}};
    const UiRect gas{{w - 150.0f * k, h - 170.0f * k}, {w - 20.0f * k, h - 20.0f * k}};
    ui.Rect(brake, {0.75f, 0.15f, 0.12f, 0.85f}, 18.0f * k);
    ui.Text({brake, "BRAKE", static_cast<int>(22 * k), white, FontStyle::Bold});
    ui.Rect(gas, {0.15f, 0.6f, 0.25f, 0.85f}, 18.0f * k);
    ui.Text({gas, "GAS", static_cast<int>(26 * k), white, FontStyle::Bold});
}

}  // namespace demo
