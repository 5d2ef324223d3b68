#pragma once
// CPU-side work before drawing: frustum tests on bounding spheres, occlusion by big solid boxes,
// the opaque drawing order and per-item light picking.

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/frame_desc.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// A model-space sphere moved into the world (radius grows with the largest axis scale).
Sphere TransformSphere(const Sphere& local, const glm::mat4& world);

// The eight corners of a model-space box moved into the world; the item lies in their hull.
using BoxCorners = std::array<glm::vec3, 8>;
BoxCorners TransformBox(const Bounds& local, const glm::mat4& world);
// The world axis-aligned box round those corners.
Bounds EnclosingBounds(const BoxCorners& corners);

class Frustum {
public:
    explicit Frustum(const glm::mat4& view_proj);
    bool Touches(const Sphere& sphere) const;

private:
    std::array<glm::vec4, 6> planes_;
};

// The occluders' faces a camera stands in front of. An item is hidden when every ray from the
// camera to its box enters one occluder through one such face (a convex box's rays all do when its
// corners' rays do). Faces closer to the camera than `margin` metres are left out: the near plane
// could cut them open.
class Occlusion {
public:
    void Reset(const std::vector<Occluder>& occluders, glm::vec3 camera, float margin);
    bool Hides(const BoxCorners& corners) const;
    bool empty() const { return faces_.empty(); }

private:
    struct Face {
        glm::vec3 centre;
        glm::mat3 axes;
        glm::vec3 half;
        glm::vec3 camera;  // in the occluder's frame
        int axis;          // the face is at coordinate side * half[axis]
        float side;
    };
    bool FaceHides(const Face& face, const BoxCorners& corners) const;
    std::vector<Face> faces_;
};

// Where an opaque item comes in the drawing order, nearest first (see GlRenderer::Render): the depth of
// its centre along the view, or for flat wide items (ground, field, floor slabs) a place after every
// other item, nearest in height first.
float OpaqueOrder(const Bounds& box, const Sphere& sphere, glm::vec3 camera, glm::vec3 forward);

// A sphere holding everything the light can reach (a point light's range, or its spot cone).
Sphere LightBounds(const LocalLight& light);

// Indices into `lights` of those whose reach touches the box and that light some of it more than
// faintly (kFaintLight); beyond `limit`, those that light its nearest point the most are kept (a
// long batch of kerbs keeps the lamp over one end).
void PickLights(const std::vector<LocalLight>& lights, const Bounds& box, int limit, std::vector<int>& out);

}  // namespace engine::render
