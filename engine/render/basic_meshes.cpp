#include "engine/render/basic_meshes.h"

#include <algorithm>

#include "engine/render/baked_occlusion.h"
#include "engine/render/mesh_builders.h"

namespace engine::render {
namespace {

// Segment counts for the round shapes: at game distances 12 sides read as round, and software
// drawing shades every vertex on the main thread (a level has dozens of round parts and trees).
constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 8;

// Boxes, pillars and cones mostly stand on the ground (walls, pumps, posts): their feet get the
// sky's light less (baked_occlusion.h). Flat ones are left as they are.
MeshData Grounded(MeshData mesh) {
    BakeFootOcclusion(mesh);
    return mesh;
}

MeshData Arrow(glm::vec3 s) {
    ArrowDef def;
    def.length = s.z;
    def.head_width = s.x;
    def.shaft_width = s.x * 0.42f;
    def.head_length = s.z * 0.4f;
    def.thickness = s.y;
    return MakeArrow(def);
}

}  // namespace

void RegisterBasicMeshes(MeshLibrary& library) {
    library.Register(kBoxMesh, [](glm::vec3 s) { return Grounded(MakeBox(s)); });
    library.Register(kCylinderMesh, [](glm::vec3 s) {
        return Grounded(MakeCylinder(s.x * 0.5f, s.y, kRoundSegments));
    });
    library.Register(kPlaneMesh, [](glm::vec3 s) {
        return MakePlane({s.x, s.z}, {std::max(1.0f, s.x / 4), std::max(1.0f, s.z / 4)});
    });
    library.Register(kRampMesh, [](glm::vec3 s) { return MakeRamp(s); });
    library.Register(kConeMesh, [](glm::vec3 s) {
        return Grounded(MakeCone(s.x * 0.5f, s.y, 0.0f, kRoundSegments));
    });
    library.Register(kArrowMesh, Arrow);
    library.Register(kSphereMesh, [](glm::vec3 s) {
        return MakeSphere(s.x * 0.5f, kRoundSegments, kSphereRings);
    });
    library.Register(kQuadMesh, [](glm::vec3 s) { return MakeQuad({s.x, s.y}); });
}

}  // namespace engine::render
