#include "engine/render/static_batches.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

bool SameMaterial(const Material& a, const Material& b) {
    return a.colour == b.colour && a.texture == b.texture && a.tiling == b.tiling && a.offset == b.offset &&
           a.emission == b.emission && a.emission_map == b.emission_map && a.specular == b.specular &&
           a.transparent == b.transparent && a.unlit == b.unlit && a.double_sided == b.double_sided;
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.world == b.world && a.cast_shadow == b.cast_shadow && SameMaterial(a.material, b.material);
}

}  // namespace

StaticBatches::StaticBatches(Renderer& renderer, MeshSource source, StaticBatchesDef def)
    : renderer_(renderer), source_(std::move(source)), def_(def) {}

StaticBatches::~StaticBatches() { Clear(); }

void StaticBatches::Clear() {
    for (Batch& b : batches_) renderer_.DestroyMesh(b.mesh);
    for (MeshId mesh : retired_) renderer_.DestroyMesh(mesh);
    retired_.clear();
    batches_.clear();
    entries_.clear();
    pending_.clear();
}

int StaticBatches::batchedItemCount() const {
    int n = 0;
    for (const Batch& b : batches_) n += static_cast<int>(b.members.size());
    return n;
}

glm::ivec3 StaticBatches::CellOf(const DrawItem& item) const {
    return glm::ivec3(glm::floor(glm::vec3(item.world[3]) / glm::vec3(def_.cellSize, def_.cellHeight, def_.cellSize)));
}

void StaticBatches::BeginFrame() {
    ++frame_;
    for (MeshId mesh : retired_) renderer_.DestroyMesh(mesh);
    retired_.clear();
}

bool StaticBatches::Offer(std::uint64_t key, const DrawItem& item) {
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& e = it->second;
    e.drawnByBatch = false;
    if (fresh || !SameItem(e.item, item)) {
        if (e.batch >= 0) {
            Break(e.batch);
            ++e.strikes;
        }
        e.item = item;
        e.settled = 0;
        e.seen = frame_;
        return false;
    }
    e.seen = frame_;
    if (e.batch >= 0) {
        e.drawnByBatch = !batches_[static_cast<std::size_t>(e.batch)].broken;
        return e.drawnByBatch;
    }
    if (!item.material.transparent && e.strikes < def_.maxStrikes && ++e.settled == def_.settleFrames)
        pending_.push_back(key);
    return false;
}

void StaticBatches::Break(int batch) { batches_[static_cast<std::size_t>(batch)].broken = true; }

void StaticBatches::EndFrame(std::vector<DrawItem>& items) {
    // A member missing this frame was switched off or destroyed: its batch must go.
    for (Batch& b : batches_) {
        if (b.broken) continue;
        for (std::uint64_t key : b.members) {
            Entry& e = entries_[key];
            if (e.seen != frame_) {
                b.broken = true;
                ++e.strikes;
                break;
            }
        }
    }
    RemoveBrokenBatches(items);
    for (const Batch& b : batches_) items.push_back({b.mesh, b.material, glm::mat4(1.0f), b.castShadow});

    // Newly settled items join the batch of their cell and material, which is merged again.
    std::vector<std::uint64_t> pending = std::move(pending_);
    pending_.clear();
    std::erase_if(pending, [&](std::uint64_t key) {
        const Entry& e = entries_[key];
        return e.seen != frame_ || e.batch >= 0 || e.settled < def_.settleFrames;
    });
    while (!pending.empty()) {
        const Entry& first = entries_[pending.front()];
        const glm::ivec3 cell = CellOf(first.item);
        const Material material = first.item.material;
        const bool shadow = first.item.cast_shadow;
        auto same_group = [&](std::uint64_t key) {
            const DrawItem& i = entries_[key].item;
            return CellOf(i) == cell && i.cast_shadow == shadow && SameMaterial(i.material, material);
        };
        std::vector<std::uint64_t> group;
        std::erase_if(pending, [&](std::uint64_t key) {
            if (!same_group(key)) return false;
            group.push_back(key);
            return true;
        });
        auto existing = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
            return b.cell == cell && b.castShadow == shadow && SameMaterial(b.material, material);
        });
        if (existing == batches_.end()) {
            if (group.size() < 2) continue;  // one item gains nothing from a batch of its own
            batches_.push_back({cell, material, shadow, {}, {}, false});
            existing = batches_.end() - 1;
        }
        Merge(std::move(group), *existing);
    }
    std::erase_if(batches_, [&](const Batch& b) { return !b.mesh.IsValid(); });
    for (std::size_t i = 0; i < batches_.size(); ++i)
        for (std::uint64_t key : batches_[i].members) entries_[key].batch = static_cast<int>(i);

    // Items gone for a while (destroyed objects) are forgotten.
    if (frame_ % 64 == 0)
        std::erase_if(entries_, [&](const auto& kv) { return kv.second.batch < 0 && kv.second.seen < frame_ - 64; });
}

void StaticBatches::RemoveBrokenBatches(std::vector<DrawItem>& items) {
    bool any = false;
    for (Batch& b : batches_) {
        if (!b.broken) continue;
        any = true;
        for (std::uint64_t key : b.members) {
            Entry& e = entries_[key];
            if (e.drawnByBatch) items.push_back(e.item);  // the caller left it out, counting on the batch
            e.batch = -1;
            e.settled = 0;
            e.drawnByBatch = false;
        }
        retired_.push_back(b.mesh);
    }
    if (!any) return;
    std::erase_if(batches_, [](const Batch& b) { return b.broken; });
    for (std::size_t i = 0; i < batches_.size(); ++i)
        for (std::uint64_t key : batches_[i].members) entries_[key].batch = static_cast<int>(i);
}

void StaticBatches::Merge(std::vector<std::uint64_t> keys, Batch& into) {
    std::vector<std::uint64_t> members = into.members;
    members.insert(members.end(), keys.begin(), keys.end());
    MeshData merged;
    std::vector<std::uint64_t> kept;
    for (std::uint64_t key : members) {
        Entry& e = entries_[key];
        const MeshData* part = source_ ? source_(e.item.mesh) : nullptr;
        if (!part) {
            e.strikes = def_.maxStrikes;  // nothing to merge from: stays single
            continue;
        }
        AppendMesh(merged, *part, e.item.world);
        kept.push_back(key);
    }
    retired_.push_back(into.mesh);  // this frame may still draw it
    into.mesh = kept.size() >= 2 ? renderer_.UploadMesh(merged) : MeshId{};
    into.members = into.mesh.IsValid() ? std::move(kept) : std::vector<std::uint64_t>{};
    // Members of a batch that could not be made are drawn one by one from the next frame on.
    for (std::uint64_t key : members) {
        Entry& e = entries_[key];
        e.batch = -1;
        if (!into.mesh.IsValid()) e.settled = 0;
    }
}

}  // namespace engine::render
