/*
 * Keeps one entry per path and turns it into a mesh on request. An entry is registered with a
 * sized builder, a fixed mesh or a maker; registering again replaces the whole entry, made mesh
 * included, and raises the revision. Find is const yet writes to the entry and to the set of
 * reported paths.
 */
#include "engine/render/mesh_library.h"

#include "engine/log/log.h"

namespace engine::render {

void MeshLibrary::Register(std::string path, MeshBuilder builder) {
    entries_[std::move(path)] = Entry{std::move(builder), nullptr, nullptr};
    ++revision_;
}

void MeshLibrary::Register(std::string path, std::shared_ptr<const MeshResource> mesh) {
    entries_[std::move(path)] = Entry{nullptr, std::move(mesh), nullptr};
    ++revision_;
}

void MeshLibrary::RegisterMade(std::string path, MeshMaker make) {
    entries_[std::move(path)] = Entry{nullptr, nullptr, std::move(make)};
    ++revision_;
}

bool MeshLibrary::Contains(std::string_view path) const {
    return entries_.find(path) != entries_.end();
}

std::shared_ptr<const MeshResource> MeshLibrary::Find(std::string_view path,
                                                      glm::vec3 size_m) const {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        if (reported_.emplace(path).second)
            log::Error("render",
                       "no mesh registered at \"" + std::string(path) + "\": nothing drawn for it");
        return nullptr;
    }
    // The maker is cleared after its one run, even if it gave null; later calls then return null
    // without logging or trying again.
    if (!it->second.fixed && it->second.make) {
        it->second.fixed = it->second.make();
        it->second.make = nullptr;
    }
    if (it->second.fixed) return it->second.fixed;
    if (!it->second.builder) return nullptr;
    auto built = std::make_shared<MeshResource>();
    built->submeshes.push_back({it->second.builder(size_m), nullptr});
    return built;
}

std::vector<std::string> MeshLibrary::Paths() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [path, entry] : entries_) out.push_back(path);
    return out;
}

}  // namespace engine::render
