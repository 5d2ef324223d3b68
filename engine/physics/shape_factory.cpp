/*
 * Checks shape descriptions and turns them into Bullet collision shapes. The ShapeDef factories
 * only fill in fields; nothing is validated until BuildShape, which either returns a shape or
 * leaves it null and writes the reason to the error string. Boxes, spheres and capsules copy their
 * sizes into Bullet, but a mesh shape points into the caller's vertex and index arrays, so the
 * result also carries a share of the mesh.
 */
#include "engine/physics/shape_factory.h"

#include "engine/physics/bullet_glm.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine::physics {

// Defaulted here and not in the header, where the Bullet types are only forward-declared:
// unique_ptr needs the complete type to delete it.
BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

ShapeDef ShapeDef::Box(glm::vec3 half_extents) {
    ShapeDef def;
    def.type = ShapeType::Box;
    def.half_extents = half_extents;
    return def;
}

ShapeDef ShapeDef::Sphere(float radius) {
    ShapeDef def;
    def.type = ShapeType::Sphere;
    def.radius = radius;
    return def;
}

ShapeDef ShapeDef::Capsule(float radius, float height) {
    ShapeDef def;
    def.type = ShapeType::Capsule;
    def.radius = radius;
    def.height = height;
    return def;
}

ShapeDef ShapeDef::Mesh(std::shared_ptr<const TriangleMesh> mesh) {
    ShapeDef def;
    def.type = ShapeType::TriangleMesh;
    def.mesh = std::move(mesh);
    return def;
}

namespace {

// Appended piece by piece: GCC 12 at -O3 raises a false -Wrestrict on "(" + std::to_string(...).
std::string Describe(glm::vec3 v) {
    std::string text = "(";
    text.append(std::to_string(v.x)).append(", ").append(std::to_string(v.y)).append(", ");
    text.append(std::to_string(v.z)).append(")");
    return text;
}

bool CheckMesh(const std::shared_ptr<const TriangleMesh>& mesh, std::string& error) {
    if (!mesh || mesh->indices.empty()) {
        error = "shape.mesh: no triangles";
        return false;
    }
    if (mesh->indices.size() % 3 != 0) {
        error = "shape.mesh.indices: count " + std::to_string(mesh->indices.size()) + " is not a multiple of 3";
        return false;
    }
    for (uint32_t index : mesh->indices) {
        // An index equal to the vertex count is already out: with 4 vertices only 0 to 3 pass.
        // Bullet does not check indices itself, and an empty vertex list fails here on the first
        // index.
        if (index >= mesh->vertices.size()) {
            error = "shape.mesh.indices: " + std::to_string(index) + " is past the " +
                    std::to_string(mesh->vertices.size()) + " vertices";
            return false;
        }
    }
    return true;
}

}  // namespace

// The error string is written only on failure and never cleared, so judge success by the shape
// being non-null.
BuiltShape BuildShape(const ShapeDef& def, std::string& error) {
    BuiltShape built;
    switch (def.type) {
        case ShapeType::Box:
            // Written as a negated "greater than" so that NaN is rejected along with zero and
            // negative sizes.
            if (!(def.half_extents.x > 0 && def.half_extents.y > 0 && def.half_extents.z > 0)) {
                error = "shape.half_extents: must all be > 0, got " + Describe(def.half_extents);
                return built;
            }
            built.shape = std::make_unique<btBoxShape>(ToBt(def.half_extents));
            break;
        case ShapeType::Sphere:
            if (!(def.radius > 0)) {
                error = "shape.radius: must be > 0, got " + std::to_string(def.radius);
                return built;
            }
            built.shape = std::make_unique<btSphereShape>(def.radius);
            break;
        case ShapeType::Capsule:
            if (!(def.radius > 0) || !(def.height >= 0)) {
                error = "shape.radius/height: need radius > 0 and height >= 0, got " +
                        std::to_string(def.radius) + " / " + std::to_string(def.height);
                return built;
            }
            // Bullet's height is the distance between the cap centres: radius 0.5 and height 1
            // stand 2 tall along Y, and height 0 is a plain sphere.
            built.shape = std::make_unique<btCapsuleShape>(def.radius, def.height);
            break;
        case ShapeType::TriangleMesh: {
            if (!CheckMesh(def.mesh, error)) return built;
            // Shares ownership before any pointer is taken. The arrays stay where they are when
            // the BuiltShape is moved, so the pointers below stay valid.
            built.mesh = def.mesh;
            static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Bullet reads vertices as packed floats");
            // Bullet reads the arrays in place and never writes through these pointers.
            auto* indices = const_cast<int*>(reinterpret_cast<const int*>(built.mesh->indices.data()));
            auto* vertices = const_cast<btScalar*>(reinterpret_cast<const btScalar*>(built.mesh->vertices.data()));
            // Counts are in triangles and vertices, strides in bytes: 36 indices make 12
            // triangles, each 12 bytes after the last.
            built.mesh_view = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(built.mesh->indices.size() / 3), indices, 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(built.mesh->vertices.size()), vertices, static_cast<int>(sizeof(glm::vec3)));
            // The shape keeps a bare pointer to the mesh view, which is why the view is stored
            // beside it. The flag asks for a quantized bounding-box tree.
            built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh_view.get(), true);
            break;
        }
    }
    return built;
}

}  // namespace engine::physics
