#pragma once
// MeshLibrary: the mesh resources MeshRenderers name by path ("Meshes/Box", "Props/Crate",
// "models/crate"). A mesh is a list of submeshes, each with the material it was authored with.
//
// Sizes. A MeshRenderer carries a size (metres) beside its path. A procedural mesh is registered as
// a builder and made for each size asked for; SceneRenderSystem keeps one upload per path and size.
// So a 40 m slab and a 0.6 m pillar are both "Meshes/Box" with true metres in their vertices: the
// picture is the one the builders always drew, normals stay unit length under the object's own
// matrix, a plane's texture still repeats every 4 m, and still items merge and cut in world metres.
// Scaling one unit mesh by the object's matrix instead would scale the object's children too and
// stretch every texture. A fixed mesh (loaded from a file, or made once as data) is drawn as
// authored and ignores the size. A fixed mesh may be registered as a maker instead: made on the
// first Find and kept, so a mesh nothing draws (most of the cars, most of the time) is never made.
//
// A path nobody registered is an error the caller sees: Find logs it (once per path) and gives
// null.

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/render_data.h"
#include "engine/render/image.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

struct Submesh {
    MeshData data;
    std::shared_ptr<engine::Material> material;  // as authored; null: plain white
};

struct MeshResource {
    std::vector<Submesh> submeshes;
    // Pictures its materials name (mainTexture, emissionMap), uploaded when the mesh is first
    // drawn.
    std::map<std::string, Image> textures;
};

// Makes a procedural mesh for a size in metres (its meaning is the builder's: extents, diameter,
// ...).
using MeshBuilder = std::function<MeshData(glm::vec3 size_m)>;
// Makes a fixed mesh, once, when it is first asked for.
using MeshMaker = std::function<std::shared_ptr<const MeshResource>()>;

class MeshLibrary {
public:
    // Registering a path again replaces what was there.
    void Register(std::string path, MeshBuilder builder);
    void Register(std::string path, std::shared_ptr<const MeshResource> mesh);
    void RegisterMade(std::string path, MeshMaker make);

    bool Contains(std::string_view path) const;
    // The mesh at `path`, made for `size_m` when it is procedural (built anew on every call:
    // callers cache). Null, logged with the path the first time, when nothing is registered there.
    std::shared_ptr<const MeshResource> Find(std::string_view path,
                                             glm::vec3 size_m = glm::vec3(1.0f)) const;
    // Every registered path, sorted.
    std::vector<std::string> Paths() const;
    // Changes whenever a path is registered, so caches of built meshes know to start again.
    std::uint64_t revision() const { return revision_; }

private:
    struct Entry {
        MeshBuilder builder;
        mutable std::shared_ptr<const MeshResource> fixed;  // made by `make` on the first Find
        mutable MeshMaker make;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    mutable std::set<std::string, std::less<>> reported_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine::render
