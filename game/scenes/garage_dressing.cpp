#include "game/scenes/garage_dressing.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/physics/collider_components.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/mesh_builders.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/sign_pictures.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kArrowMesh;
using engine::render::kBoxMesh;
using style::AddMesh;

constexpr int kMaxLevels = 4;
constexpr float kStorey_m = 3.5f;
constexpr float kSignDrop_m = 0.4f;  // a hanging sign's top below the deck it hangs from

const glm::u8vec4 kSignBlue{24, 70, 160, 255};
const glm::u8vec4 kSignGreen{20, 120, 60, 255};
const glm::u8vec4 kSignInk{245, 245, 240, 255};

int LevelAt(float height_m) {
    return 1 + static_cast<int>(std::floor((height_m + 0.5f) / kStorey_m));
}

std::string LevelWords(int level) {
    return "LEVEL " + std::to_string(level);
}

glm::vec2 Forward(float heading_deg) {
    const float a = glm::radians(heading_deg);
    return {std::sin(a), std::cos(a)};
}

GameObject& PlacedAt(GameObject& parent, const char* name, glm::vec3 position, float heading_deg) {
    GameObject& o = parent.CreateChild(name);
    o.transform().localPosition = position;
    o.transform().localRotation = style::Yaw(heading_deg);
    return o;
}

// Every sign's words share one picture, a row each, so all the sign faces of a storey merge into
// one draw whatever they say.
constexpr int kAtlasRows = 16;
constexpr const char* kSignAtlas = "Sign/Words";
constexpr const char* kSignFaceMesh = "Scenery/SignFace";    // width x height x atlas row
constexpr const char* kDeckLampsMesh = "Scenery/DeckLamps";  // the deck's extents

const std::vector<std::string>& SignWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (int level = 1; level <= kMaxLevels; ++level) {
            w.push_back(LevelWords(level));
            w.push_back("^ " + LevelWords(level));
            w.push_back("v " + LevelWords(level));
        }
        w.push_back("IN - LEVEL 1");
        w.push_back("EXIT");
        return w;
    }();
    return words;
}

float AtlasRow(std::string_view words) {
    const auto& all = SignWords();
    const auto at = std::find(all.begin(), all.end(), words);
    return static_cast<float>(at == all.end() ? 0 : at - all.begin());
}

// A sign's face: its words as painted, lit from within (the garage's signs are backlit).
std::shared_ptr<engine::Material> SignPaint() {
    auto face = style::Paint({1, 1, 1}, kSignAtlas);
    face->unlit = true;
    return face;
}

GameObject& SignFace(GameObject& parent, const char* name, glm::vec2 size, std::string_view words,
                     glm::vec3 at) {
    return AddMesh(parent, name, kSignFaceMesh, {size.x, size.y, AtlasRow(words)}, at, SignPaint());
}

std::shared_ptr<engine::Material> Steel() {
    return style::Paint({0.3f, 0.32f, 0.35f});
}

// A board with `front` on its +Z face and `back` on its -Z face, `size` wide and high, on a dark
// frame.
void Board(GameObject& o, glm::vec2 size, std::string_view front, std::string_view back,
           glm::vec3 at = {}) {
    AddMesh(o, "Frame", kBoxMesh, {size.x + 0.08f, size.y + 0.08f, 0.06f}, at, Steel());
    SignFace(o, "Front", size, front, at + glm::vec3(0, 0, 0.035f));
    SignFace(o, "Back", size, back, at - glm::vec3(0, 0, 0.035f)).transform().localRotation =
        style::Yaw(180);
}

bool IsDeck(const ObstacleRecord& o) {
    return o.kind == ObstacleKind::Floor;
}

// Lamp panels in rows under a deck's slab, clear of its edges.
// The lamp panels of a deck `size_m` across, in rows clear of its edges, as one mesh: a deck's
// lamps are one item, not one per lamp.
engine::render::MeshData DeckLamps(glm::vec3 size_m) {
    const auto rows = [](float length, float spacing) {
        return std::max(1, static_cast<int>(length / spacing));
    };
    const int across = rows(size_m.x - 2.0f, 9.0f), along = rows(size_m.z - 2.0f, 7.5f);
    const engine::render::MeshData panel = engine::render::MakeBox({0.25f, 0.03f, 1.1f});
    engine::render::MeshData lamps;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < along; ++j) {
            const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(across) - 0.5f;
            const float z = (static_cast<float>(j) + 0.5f) / static_cast<float>(along) - 0.5f;
            engine::render::AppendMesh(
                lamps, panel,
                glm::translate(glm::mat4(1.0f), {x * size_m.x, -0.015f, z * size_m.z}));
        }
    return lamps;
}

void CeilingLamps(GameObject& parent, const ObstacleRecord& deck) {
    if (deck.size.x * deck.size.z < 60.0f) return;
    GameObject& under = PlacedAt(parent, "CeilingLamps", deck.position, deck.heading_deg);
    AddMesh(under, "Lamps", kDeckLampsMesh, deck.size, {0, 0, 0}, style::Glow({1.0f, 0.97f, 0.9f}));
}

// The level's name on both faces of a pillar that face along its length, at eye height.
void PillarSigns(GameObject& parent, const ObstacleRecord& pillar) {
    const int level = LevelAt(pillar.position.y);
    if (level > kMaxLevels) return;
    GameObject& o = PlacedAt(parent, "PillarSign", pillar.position, pillar.heading_deg);
    const glm::vec2 board{std::min(pillar.size.x * 0.95f, 0.9f), 0.3f};
    for (float side : {1.0f, -1.0f}) {
        GameObject& face = SignFace(o, "Sign", board, LevelWords(level),
                                    {0, 1.9f, side * (pillar.size.z / 2 + 0.012f)});
        if (side < 0) face.transform().localRotation = style::Yaw(180);
    }
}

// Is there a wall along `ramp` on the side `side` (+1: the ramp's +X side)?
bool WallBeside(const LevelPlan& level, const ObstacleRecord& ramp, float side) {
    const glm::vec2 forward = Forward(ramp.heading_deg);
    const glm::vec2 right{forward.y, -forward.x};  // the ramp's +X side
    const glm::vec2 centre{ramp.position.x, ramp.position.z};
    for (const ObstacleRecord& wall : level.obstacles) {
        if (wall.kind != ObstacleKind::Wall) continue;
        const float turn = std::fmod(std::abs(wall.heading_deg - ramp.heading_deg), 180.0f);
        if (std::min(turn, 180.0f - turn) > 5.0f) continue;
        const glm::vec2 d = glm::vec2(wall.position.x, wall.position.z) - centre;
        const float lateral = glm::dot(d, right) * side;
        const float along = std::abs(glm::dot(d, forward));
        const bool atTheEdge = std::abs(lateral - (ramp.size.x / 2 + wall.size.x / 2)) < 0.6f;
        const bool alongside = along < 2.0f && wall.size.z > ramp.size.z * 0.6f;
        const bool high =
            wall.position.y <= ramp.position.y + 0.5f &&
            wall.position.y + wall.size.y >= ramp.position.y + ramp.ramp_rise * 0.5f + 1.0f;
        if (atTheEdge && alongside && high) return true;
    }
    return false;
}

// A gantry across the ramp's end `end` (-1 low, +1 high): two posts and a board between them.
void RampGantry(GameObject& ramp, const ObstacleRecord& r, float end, std::string_view towardRamp,
                std::string_view away) {
    const float z = end * (r.size.z / 2 + 0.3f);
    const float floor = end < 0 ? 0.0f : r.ramp_rise;
    const float top = floor + kStorey_m - kSignDrop_m - 0.3f;
    GameObject& gantry = PlacedAt(ramp, "RampSign", {0, 0, z}, 0);
    const auto steel = Steel();
    for (float side : {-1.0f, 1.0f})
        AddMesh(gantry, "Post", kBoxMesh, {0.1f, top + 0.3f - floor, 0.1f},
                {side * (r.size.x / 2 + 0.05f), floor + (top + 0.3f - floor) / 2, 0}, steel);
    AddMesh(gantry, "Bar", kBoxMesh, {r.size.x + 0.2f, 0.1f, 0.1f}, {0, top + 0.25f, 0}, steel);
    // The board's front faces a car about to drive onto the ramp from this end.
    GameObject& board = PlacedAt(gantry, "Board", {0, top - 0.05f, 0}, end < 0 ? 180.0f : 0.0f);
    Board(board, {std::min(r.size.x * 0.7f, 3.0f), 0.55f}, towardRamp, away);
}

void Ramp(GameObject& parent, const LevelPlan& level, const ObstacleRecord& r) {
    GameObject& ramp = PlacedAt(parent, "RampDressing", r.position, r.heading_deg);
    const float pitch = std::atan2(r.ramp_rise, r.size.z);
    const float slope = std::hypot(r.ramp_rise, r.size.z);
    GameObject& surface = ramp.CreateChild("Slope");
    surface.transform().localPosition = {0, r.ramp_rise / 2, 0};
    surface.transform().localRotation = glm::angleAxis(-pitch, glm::vec3(1, 0, 0));
    // Arrows up the ramp's middle.
    for (float t : {-0.25f, 0.25f})
        AddMesh(surface, "Arrow", kArrowMesh, {1.1f, 0.02f, 2.2f}, {0, 0.01f, t * slope},
                style::Paint({0.95f, 0.95f, 0.9f}));
    // Bands of chevrons on the walls beside it, pointing up the slope.
    for (float side : {1.0f, -1.0f}) {
        if (!WallBeside(level, r, side)) continue;
        AddMesh(
            surface, "WallBand", kBoxMesh, {0.02f, 0.45f, slope - 1.0f},
            {side * (r.size.x / 2 - 0.02f), 1.1f, 0},
            style::Paint({1, 1, 1}, SignTexture(side > 0 ? "<" : ">"), {(slope - 1.0f) / 1.2f, 1}));
    }
    const int low = LevelAt(r.position.y), high = LevelAt(r.position.y + r.ramp_rise);
    if (high > kMaxLevels || low == high) return;
    RampGantry(ramp, r, -1, "^ " + LevelWords(high), LevelWords(low));
    RampGantry(ramp, r, 1, "v " + LevelWords(low), LevelWords(high));
}

// The way in: a booth beside the approach with its barrier arm up, and a sign hung from the first
// deck the car drives under.
void Entrance(GameObject& parent, const LevelPlan& level) {
    const CarRecord& car = level.car;
    if (car.start_position.y > 0.5f) return;  // a level that starts on a deck: no way in to show
    const glm::vec2 forward = Forward(car.start_heading_deg);
    const glm::vec2 left{forward.y, -forward.x};
    const glm::vec2 start{car.start_position.x, car.start_position.z};
    const glm::vec2 booth = start + forward * 5.0f + left * 3.4f;
    GameObject& o = PlacedAt(parent, "Booth", {booth.x, 0, booth.y}, car.start_heading_deg);
    const glm::vec3 cabin{1.4f, 2.3f, 1.8f};
    AddMesh(o, "Cabin", kBoxMesh, cabin, {0, cabin.y / 2, 0}, style::Paint({0.9f, 0.9f, 0.88f}),
            true);
    AddMesh(o, "Roof", kBoxMesh, {cabin.x + 0.3f, 0.15f, cabin.z + 0.3f}, {0, cabin.y + 0.07f, 0},
            style::Paint({0.15f, 0.35f, 0.75f}), true);
    AddMesh(o, "Window", kBoxMesh, {cabin.x + 0.02f, 0.7f, 1.2f}, {0, 1.45f, 0},
            style::Glow({0.7f, 0.85f, 0.95f}));
    auto& solid = o.AddComponent<engine::physics::BoxCollider>();
    solid.size = cabin;
    solid.center = {0, cabin.y / 2, 0};
    // The barrier post on the lane's side of the booth, its striped arm raised.
    AddMesh(o, "BarrierPost", kBoxMesh, {0.3f, 1.0f, 0.3f},
            {-cabin.x / 2 - 0.25f, 0.5f, cabin.z / 2 - 0.2f}, style::Paint({0.95f, 0.75f, 0.1f}),
            true);
    GameObject& arm = AddMesh(o, "BarrierArm", kBoxMesh, {0.1f, 3.6f, 0.1f},
                              {-cabin.x / 2 - 0.25f, 2.8f, cabin.z / 2 - 0.2f},
                              style::Paint({1, 1, 1}, style::kHazard, {1, 3}), true);
    arm.transform().localRotation = glm::angleAxis(glm::radians(-8.0f), glm::vec3(0, 0, 1));

    // The first deck above the approach.
    for (float d = 6.0f; d < 30.0f; d += 0.5f) {
        const glm::vec2 p = start + forward * d;
        for (const ObstacleRecord& deck : level.obstacles) {
            if (!IsDeck(deck) || deck.position.y < 2.0f) continue;
            const glm::vec2 local = glm::vec2(p.x - deck.position.x, p.y - deck.position.z);
            if (std::abs(local.x) > deck.size.x / 2 || std::abs(local.y) > deck.size.z / 2)
                continue;
            GameObject& sign =
                PlacedAt(parent, "EntranceSign", {p.x, deck.position.y - kSignDrop_m, p.y},
                         car.start_heading_deg + 180.0f);
            Board(sign, {2.6f, 0.55f}, "IN - LEVEL 1", "EXIT");
            return;
        }
    }
}

// Every sign's words, a row each, on the sign blue (EXIT on green).
engine::render::Image SignAtlas() {
    constexpr int kRowPx = 64, kWidthPx = 256;
    engine::render::Image atlas =
        engine::render::SolidImage(kWidthPx, kRowPx * kAtlasRows, kSignBlue);
    const auto& words = SignWords();
    for (std::size_t row = 0; row < words.size(); ++row) {
        const engine::render::Image picture = MakeSignPicture(
            words[row], kWidthPx, kRowPx, words[row] == "EXIT" ? kSignGreen : kSignBlue, kSignInk);
        for (int y = 0; y < kRowPx; ++y)
            for (int x = 0; x < kWidthPx; ++x)
                atlas.SetPixel(x, static_cast<int>(row) * kRowPx + y, picture.Pixel(x, y));
    }
    return atlas;
}

}  // namespace

std::string SignTexture(std::string_view words) {
    return "Sign/" + std::string(words);
}

void RegisterGarageSigns(engine::render::SceneRenderSystem& renderer) {
    renderer.meshes().Register(kDeckLampsMesh, DeckLamps);
    renderer.meshes().Register(kSignFaceMesh, [](glm::vec3 size_m) {
        engine::render::MeshData face = engine::render::MakeQuad({size_m.x, size_m.y});
        // The quad's v runs 0..1 bottom to top; its row of the atlas is a sixteenth of that.
        for (glm::vec2& uv : face.uvs) uv.y = (size_m.z + uv.y) / kAtlasRows;
        return face;
    });
    if (renderer.renderer().IsNull()) return;
    // Made when a garage's first frame draws them: levels in the open never do.
    renderer.AddTexture(kSignAtlas, std::function<engine::render::Image()>(SignAtlas));
    for (const char* arrow : {"<", ">"})
        renderer.AddTexture(SignTexture(arrow), std::function<engine::render::Image()>([arrow] {
                                return MakeSignPicture(arrow, 32, 32, kSignBlue, kSignInk);
                            }));
}

void BuildGarageDressing(GameObject& root, const LevelPlan& level) {
    GameObject& dressing = root.CreateChild("GarageDressing");
    for (const ObstacleRecord& o : level.obstacles) {
        if (IsDeck(o)) CeilingLamps(dressing, o);
        if (o.kind == ObstacleKind::Pillar) PillarSigns(dressing, o);
        if (o.kind == ObstacleKind::Ramp) Ramp(dressing, level, o);
    }
    Entrance(dressing, level);
}

}  // namespace game
