#pragma once
// Loads glTF 2.0 models (.gltf with embedded or neighbouring buffers and pictures, or .glb) into
// mesh resources. Every triangle primitive of the meshes the default scene's nodes place becomes
// one submesh, moved by its node's transform, with positions, normals (made flat when the file has
// none), the first texture coordinates and indices; its material brings the base colour factor and
// texture, the emissive factor and texture, blending (alphaMode BLEND) and KHR_materials_unlit.
// Pictures go into the resource's textures under "<file>#<image index>". glTF's axes are ours:
// metres, Y up, +Z forward, counter-clockwise front faces.
//
// A file that can't be read or breaks the format gives null and an error naming the file and what
// is wrong ("content/models/sign.gltf: meshes[0].primitives[1]: no POSITION attribute").

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/mesh_library.h"

namespace engine::render {

std::shared_ptr<MeshResource> LoadGltf(const std::filesystem::path& file,
                                       std::string* error = nullptr);

// Registers every .gltf and .glb file under `folder` (and its subfolders) at `prefix` + its path
// below the folder without the extension: "models/sign" for <folder>/sign.gltf with prefix
// "models". A file that fails is logged with its error and skipped. Returns how many registered.
int RegisterGltfFolder(MeshLibrary& library, const std::filesystem::path& folder,
                       std::string_view prefix);

}  // namespace engine::render
