/*
 * Turns a model parsed by tinygltf into a MeshResource. LoadGltf checks the path, parses the file
 * and hands the model to a Builder, which walks the scene's nodes, reads each primitive into
 * world-placed triangles and collects materials and pictures on the way. Vertex and index data
 * goes through View, which checks the accessor before the readers copy from it. The helpers report
 * a broken model by throwing GltfError, and LoadGltf turns that into its error string and a null
 * result. RegisterGltfFolder runs the same path for a whole folder.
 */
#include "engine/render/gltf_loader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/transform.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/log/log.h"

namespace engine::render {
namespace {

// A format error inside the file, with where it is ("meshes[0].primitives[1]: ...").
struct GltfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string At(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// The bytes of accessor `index` as `count` elements of `components` floats (or integers), checked
// against the buffer's size.
struct AccessorView {
    // Points into the model's own buffer, so a view must not outlive the model.
    const unsigned char* data = nullptr;
    std::size_t count = 0;
    // Bytes from the start of one element to the next; more than the element's own size when
    // attributes are interleaved.
    std::size_t stride = 0;
    int componentType = 0;
};

// Follows accessor, bufferView and buffer, checking each index before using it. The component type
// is only passed on, so callers must test it before they interpret the bytes.
AccessorView View(const tinygltf::Model& model, int index, int type, const std::string& where) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
        throw GltfError(where + ": accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    const std::string name = At("accessors", static_cast<std::size_t>(index));
    // The readers copy a fixed number of bytes per element, so the element's shape has to match
    // before the size check below means anything to them.
    if (a.type != type) throw GltfError(name + ": unexpected element type for " + where);
    if (a.sparse.isSparse) throw GltfError(name + ": sparse accessors are not supported");
    // tinygltf leaves bufferView at -1 when the file gives none, so an accessor without stored
    // data is refused here too.
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size())
        throw GltfError(name + ": bufferView " + std::to_string(a.bufferView) + " does not exist");
    const tinygltf::BufferView& bv = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= model.buffers.size())
        throw GltfError(At("bufferViews", static_cast<std::size_t>(a.bufferView)) +
                        ": buffer does not exist");
    const std::vector<unsigned char>& bytes =
        model.buffers[static_cast<std::size_t>(bv.buffer)].data;
    // ByteStride gives the element size when the view sets no stride, and -1 when the layout is
    // invalid.
    const int stride = a.ByteStride(bv);
    if (stride <= 0) throw GltfError(name + ": bad component type or stride");
    const std::size_t element = static_cast<std::size_t>(
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType)) *
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)));
    const std::size_t start = bv.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: three float vec3 at stride 16
    // end at start + 16 * 2 + 12 = start + 44. Zero elements are handled apart because count - 1
    // would wrap around.
    const std::size_t end =
        a.count == 0 ? start : start + static_cast<std::size_t>(stride) * (a.count - 1) + element;
    // Both limits count: the accessor must stay inside its view, and the view's claimed length may
    // itself exceed the bytes the buffer holds.
    if (end > bv.byteOffset + bv.byteLength || end > bytes.size())
        throw GltfError(
            name + ": reaches past the end of its buffer (" + std::to_string(end) + " > " +
            std::to_string(std::min(bytes.size(), bv.byteOffset + bv.byteLength)) + " bytes)");
    return {bytes.data() + start, a.count, static_cast<std::size_t>(stride), a.componentType};
}

// `type` must describe the same number of floats as Vec, since sizeof(Vec) bytes are copied per
// element: 12 for a vec3, which is also the element size View checked.
template <class Vec>
std::vector<Vec> ReadFloats(const tinygltf::Model& model, int index, int type,
                            const std::string& where) {
    const AccessorView v = View(model, index, type, where);
    if (v.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        throw GltfError(At("accessors", static_cast<std::size_t>(index)) + ": " + where +
                        " must be floats");
    std::vector<Vec> out(v.count);
    for (std::size_t i = 0; i < v.count; ++i)
        std::memcpy(&out[i], v.data + i * v.stride, sizeof(Vec));
    return out;
}

// Widens 8, 16 and 32 bit indices to 32 bits. Whether they point at existing vertices is checked
// by ReadPrimitive, which knows the vertex count.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int index,
                                       const std::string& where) {
    const AccessorView v = View(model, index, TINYGLTF_TYPE_SCALAR, where);
    std::vector<std::uint32_t> out(v.count);
    for (std::size_t i = 0; i < v.count; ++i) {
        const unsigned char* p = v.data + i * v.stride;
        switch (v.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out[i] = *p;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                // Copied rather than read through a cast pointer, because the file's offsets need
                // not be aligned for the type.
                std::memcpy(&s, p, sizeof s);
                out[i] = s;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                std::memcpy(&out[i], p, sizeof(std::uint32_t));
                break;
            default:
                throw GltfError(At("accessors", static_cast<std::size_t>(index)) +
                                ": indices must be unsigned integers");
        }
    }
    return out;
}

// Flat normals, one per corner, for a primitive that came without any: corners are split.
void MakeFlatNormals(MeshData& mesh) {
    MeshData flat;
    // Written as t + 2 < size so that an empty list doesn't wrap around, as size - 2 would.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
        const glm::vec3 face = glm::cross(mesh.positions[i[1]] - mesh.positions[i[0]],
                                          mesh.positions[i[2]] - mesh.positions[i[0]]);
        // A triangle without area has a zero cross product, and normalizing that would give NaN,
        // so it gets an upward normal instead.
        const glm::vec3 n = glm::length(face) > 0.0f ? glm::normalize(face) : glm::vec3(0, 1, 0);
        for (std::uint32_t k : i) {
            // Taken before the position is pushed, so it is the new corner's own slot. Two
            // triangles sharing an edge go from 4 vertices to 6, with indices 0 to 5.
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(mesh.positions[k]);
            flat.normals.push_back(n);
            flat.uvs.push_back(mesh.uvs[k]);
        }
    }
    // Replaces the mesh whole: a vertex attribute added to MeshData later must be copied in the
    // loop above or it is lost here.
    mesh = std::move(flat);
}

// Positions come first because their count is what texture coordinates, indices and normals are
// checked against. The index checks must stay ahead of MakeFlatNormals, which looks up corners
// without checking them.
MeshData ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p,
                       const std::string& where) {
    // Mode -1 is tinygltf's unset value; it passes because triangles are glTF's default.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
        throw GltfError(where + ": only triangles are supported (mode " + std::to_string(p.mode) +
                        ")");
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    const int position = attribute("POSITION");
    if (position < 0) throw GltfError(where + ": no POSITION attribute");
    MeshData mesh;
    mesh.positions =
        ReadFloats<glm::vec3>(model, position, TINYGLTF_TYPE_VEC3, where + " POSITION");
    const std::size_t n = mesh.positions.size();
    // Without texture coordinates each vertex still gets a zero one, so uvs matches positions in
    // length and MakeFlatNormals can index both alike.
    if (const int uv = attribute("TEXCOORD_0"); uv >= 0)
        mesh.uvs = ReadFloats<glm::vec2>(model, uv, TINYGLTF_TYPE_VEC2, where + " TEXCOORD_0");
    else
        mesh.uvs.assign(n, glm::vec2(0.0f));
    if (mesh.uvs.size() != n)
        throw GltfError(where + ": TEXCOORD_0 has " + std::to_string(mesh.uvs.size()) +
                        " entries for " + std::to_string(n) + " positions");
    // A primitive without indices uses its vertices in stored order, three per triangle, so it
    // gets the indices 0 to n - 1.
    if (p.indices >= 0) {
        mesh.indices = ReadIndices(model, p.indices, where + " indices");
    } else {
        mesh.indices.resize(n);
        for (std::size_t i = 0; i < n; ++i) mesh.indices[i] = static_cast<std::uint32_t>(i);
    }
    if (mesh.indices.size() % 3 != 0)
        throw GltfError(where + ": " + std::to_string(mesh.indices.size()) +
                        " indices do not make whole triangles");
    for (std::uint32_t i : mesh.indices)
        if (i >= n)
            throw GltfError(where + ": index " + std::to_string(i) + " past the " +
                            std::to_string(n) + " vertices");
    if (const int normal = attribute("NORMAL"); normal >= 0) {
        mesh.normals = ReadFloats<glm::vec3>(model, normal, TINYGLTF_TYPE_VEC3, where + " NORMAL");
        if (mesh.normals.size() != n)
            throw GltfError(where + ": NORMAL has " + std::to_string(mesh.normals.size()) +
                            " entries for " + std::to_string(n) + " positions");
    } else {
        // This can change the vertex count, so `n` no longer describes the mesh afterwards.
        MakeFlatNormals(mesh);
    }
    return mesh;
}

// A full matrix wins over separate translation, rotation and scale. Parts the file leaves out are
// empty vectors and count as identity.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        // Both glTF and glm store matrices column by column, so the 16 values copy straight over
        // without transposing.
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    // Builds translation * rotation * scale, so a point is scaled first and moved last: with scale
    // 2 and translation (5,0,0), (1,0,0) lands at (7,0,0).
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(
            glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores a quaternion as x, y, z, w while this glm constructor takes w first, hence
    // element 3 in front.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3)
        m *= glm::scale(glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Holds the state of one conversion. Use one Builder per Build: out_ starts anew there but
// materials_ is kept, and a cached material doesn't add its pictures again.
class Builder {
  public:
    Builder(const tinygltf::Model& model, std::string textureName)
        : model_(model), textureName_(std::move(textureName)) {}

    std::shared_ptr<MeshResource> Build() {
        out_ = std::make_shared<MeshResource>();
        // With no scene to place anything, each mesh is taken once, untransformed, and the nodes
        // are ignored.
        if (model_.scenes.empty()) {
            for (std::size_t m = 0; m < model_.meshes.size(); ++m) AddMesh(m, glm::mat4(1.0f));
        } else {
            // defaultScene is negative when the file names none; the first scene is used then.
            const std::size_t scene =
                model_.defaultScene >= 0 ? static_cast<std::size_t>(model_.defaultScene) : 0;
            if (scene >= model_.scenes.size())
                throw GltfError("scene " + std::to_string(scene) + " does not exist");
            for (int node : model_.scenes[scene].nodes) AddNode(node, glm::mat4(1.0f), 0);
        }
        if (out_->submeshes.empty()) throw GltfError("no triangles to draw");
        return out_;
    }

  private:
    // Walks the tree depth first, handing each child the combined transform of its ancestors.
    void AddNode(int index, const glm::mat4& parent, int depth) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size())
            throw GltfError("node " + std::to_string(index) + " does not exist");
        // Children are plain indices, so a node can list its own ancestor; the limit ends that
        // recursion. Roots are depth 0, so 65 levels pass.
        if (depth > 64)
            throw GltfError(At("nodes", static_cast<std::size_t>(index)) +
                            ": node tree deeper than 64 (a loop?)");
        const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
        // The parent goes on the left so that the node's own transform applies to its points
        // first.
        const glm::mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0) AddMesh(static_cast<std::size_t>(node.mesh), world);
        for (int child : node.children) AddNode(child, world, depth + 1);
    }

    // Runs once per node that places the mesh, so a mesh used by two nodes is read twice and
    // yields submeshes for both, each with its own transform baked in.
    void AddMesh(std::size_t index, const glm::mat4& world) {
        if (index >= model_.meshes.size())
            throw GltfError("mesh " + std::to_string(index) + " does not exist");
        const tinygltf::Mesh& mesh = model_.meshes[index];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const std::string where = At("meshes", index) + "." + At("primitives", p);
            MeshData data;
            AppendMesh(data, ReadPrimitive(model_, mesh.primitives[p], where), world);
            out_->submeshes.push_back(
                {std::move(data), MaterialFor(mesh.primitives[p].material, where)});
        }
    }

    // Gives null for a primitive without a material. Otherwise the material is converted at its
    // first use and shared from then on.
    std::shared_ptr<engine::Material> MaterialFor(int index, const std::string& where) {
        if (index < 0) return nullptr;
        if (static_cast<std::size_t>(index) >= model_.materials.size())
            throw GltfError(where + ": material " + std::to_string(index) + " does not exist");
        // Inserts an empty entry for a new index, which is filled at the end. If a texture fails
        // in between, the exception abandons the whole Builder, so the empty entry is never handed
        // out.
        auto [it, fresh] = materials_.try_emplace(index);
        if (!fresh) return it->second;  // primitives sharing a material share it by reference too
        const tinygltf::Material& m = model_.materials[static_cast<std::size_t>(index)];
        auto out = std::make_shared<engine::Material>();
        out->name = m.name;
        const std::vector<double>& base = m.pbrMetallicRoughness.baseColorFactor;
        // Factors are taken only at their full length; otherwise the Material's own default stays.
        if (base.size() == 4) out->color = {base[0], base[1], base[2], base[3]};
        if (m.emissiveFactor.size() == 3)
            out->emissionColor = {m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2],
                                  1.0};
        const std::string at = At("materials", static_cast<std::size_t>(index));
        out->mainTexture =
            TextureFor(m.pbrMetallicRoughness.baseColorTexture.index, at + " baseColorTexture");
        out->emissionMap = TextureFor(m.emissiveTexture.index, at + " emissiveTexture");
        // Only BLEND sets this; alpha mode MASK is treated like OPAQUE.
        out->transparent = m.alphaMode == "BLEND";
        out->unlit = m.extensions.count("KHR_materials_unlit") > 0;
        it->second = out;
        return out;
    }

    // The texture's picture in the resource's textures; its name, or empty when there is none.
    std::string TextureFor(int texture, const std::string& where) {
        if (texture < 0) return {};
        if (static_cast<std::size_t>(texture) >= model_.textures.size())
            throw GltfError(where + ": texture " + std::to_string(texture) + " does not exist");
        const int source = model_.textures[static_cast<std::size_t>(texture)].source;
        if (source < 0 || static_cast<std::size_t>(source) >= model_.images.size())
            throw GltfError(where + ": the texture has no picture");
        // Named by picture, not by texture, so two textures over the same image share one entry:
        // image 2 of "content/models/sign.gltf" becomes "content/models/sign.gltf#2".
        const std::string name = textureName_ + "#" + std::to_string(source);
        if (out_->textures.count(name)) return name;
        const tinygltf::Image& in = model_.images[static_cast<std::size_t>(source)];
        // The size test covers each byte the loop below reads, since it takes width, height and
        // component count at their word.
        if (in.bits != 8 || in.component < 1 || in.component > 4 || in.width <= 0 ||
            in.height <= 0 ||
            in.image.size() < static_cast<std::size_t>(in.width) *
                                  static_cast<std::size_t>(in.height) *
                                  static_cast<std::size_t>(in.component))
            throw GltfError(At("images", static_cast<std::size_t>(source)) +
                            ": not an 8-bit picture");
        Image image;
        image.width = in.width;
        image.height = in.height;
        image.rgba.resize(static_cast<std::size_t>(in.width) * static_cast<std::size_t>(in.height) *
                          4);
        // One channel is grey, two are grey and alpha, three are RGB, four RGBA. A two-channel
        // pixel {80, 200} becomes {80, 80, 80, 200}; without an alpha channel the pixel is opaque.
        const std::size_t c = static_cast<std::size_t>(in.component);
        for (std::size_t i = 0; i < image.rgba.size() / 4; ++i) {
            const unsigned char* p = &in.image[i * c];
            const unsigned char grey = p[0];
            image.rgba[i * 4 + 0] = grey;
            image.rgba[i * 4 + 1] = c >= 3 ? p[1] : grey;
            image.rgba[i * 4 + 2] = c >= 3 ? p[2] : grey;
            image.rgba[i * 4 + 3] = c == 4 ? p[3] : c == 2 ? p[1] : 255;
        }
        out_->textures.emplace(name, std::move(image));
        return name;
    }

    // Only referenced, so the model must live until Build returns.
    const tinygltf::Model& model_;
    std::string textureName_;
    std::shared_ptr<MeshResource> out_;
    // Keyed by the glTF material index.
    std::map<int, std::shared_ptr<engine::Material>> materials_;
};

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

// The resource holds copies of what it needs, so the parsed model can go when this returns.
std::shared_ptr<MeshResource> LoadGltf(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<MeshResource> {
        if (error) *error = file.string() + ": " + why;
        return nullptr;
    };
    std::error_code ec;
    // The error_code form doesn't throw, so a path that can't be examined ends in the same message
    // as a missing file.
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no such file");
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string err, warn;
    // The comparison is case-sensitive; anything but ".glb" is parsed as JSON text.
    const bool binary = file.extension() == ".glb";
    const bool read = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                             : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
    if (!read) return fail(Trimmed(err.empty() ? "not a glTF 2.0 file" : err));
    try {
        // generic_string uses forward slashes, which keeps texture names the same on each
        // platform.
        return Builder(model, file.generic_string()).Build();
    } catch (const GltfError& e) {
        return fail(e.what());
    }
}

int RegisterGltfFolder(MeshLibrary& library, const std::filesystem::path& folder,
                       std::string_view prefix) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // An error ends the walk but keeps the files found so far; they are still loaded after the
    // error is logged.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() &&
            (it->path().extension() == ".gltf" || it->path().extension() == ".glb"))
            files.push_back(it->path());
    if (ec) log::Error("render", folder.string() + ": can't list models: " + ec.message());
    // Directory order is unspecified, so sorting makes the registration order repeatable. Files
    // differing only in extension get the same path, with sign.glb registered before sign.gltf.
    std::sort(files.begin(), files.end());
    int registered = 0;
    for (const std::filesystem::path& file : files) {
        std::string error;
        auto mesh = LoadGltf(file, &error);
        if (!mesh) {
            log::Error("render", error);
            continue;
        }
        std::string path(prefix);
        if (!path.empty()) path += '/';
        // With folder "content/models" and prefix "models", "content/models/signs/stop.gltf"
        // becomes "models/signs/stop".
        path += std::filesystem::relative(file, folder).replace_extension().generic_string();
        library.Register(std::move(path), std::move(mesh));
        ++registered;
    }
    return registered;
}

}  // namespace engine::render
