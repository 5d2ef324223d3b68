#pragma once
// Builds the Bullet shape for a ShapeDef, and keeps alive whatever the shape points into.

#include "engine/physics/body_def.h"

#include <memory>
#include <string>

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine::physics {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null when the def was rejected
    std::unique_ptr<btTriangleIndexVertexArray> mesh_view;
    std::shared_ptr<const TriangleMesh> mesh;

    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();
};

// On a bad def returns an empty shape and sets `error` to "field: problem".
BuiltShape BuildShape(const ShapeDef& def, std::string& error);

}  // namespace engine::physics
