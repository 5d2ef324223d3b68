#include "engine/render/static_batches.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/detail_levels.h"
#include "engine/render/scene_culling_internal.h"

namespace engine::render {
namespace {

bool SameItem(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.world == b.world && a.cast_shadow == b.cast_shadow && a.shadow_only == b.shadow_only &&
           a.material == b.material;
}

// The material a batch is drawn with: the members' own but for the colour, which is baked into the
// merged vertices (the shader multiplies both alike), so parked cars in a dozen paints, or kerbs
// and walls in their greys, share one draw. A see-through colour leaves the batch blended. The
// colour of a switched-off emission shows nowhere: unlit lamps of every kind share a batch.
DrawMaterial BatchMaterial(DrawMaterial m) {
    m.transparent = m.blended();
    m.color = glm::vec4(1.0f);
    if (!m.emissionEnabled) {
        m.emissionEnabled = true;
        m.emissionColor = glm::vec4(0.0f);
        m.emissionMap = {};
    }
    return m;
}

// Tints the vertices from `first` on by `colour`, giving the mesh vertex colours if it had none.
void Tint(MeshData& mesh, std::size_t first, glm::vec4 colour) {
    mesh.colours.resize(mesh.positions.size(), glm::vec4(1.0f));
    for (std::size_t i = first; i < mesh.colours.size(); ++i) mesh.colours[i] *= colour;
}

// How tall the batch looks from the nearest of `views`: as its largest member would standing at
// the batch's point nearest the camera, so no member is drawn simpler than it would be alone.
float BatchShare(const Bounds& box, float member_radius_m, std::span<const CameraView> views) {
    float share = 0.0f;
    for (const CameraView& view : views) {
        const glm::vec3 nearest = glm::clamp(view.position, box.min, box.max);
        share = std::max(share, ScreenHeightShare(view, glm::length(view.position - nearest), member_radius_m));
    }
    return share;
}

}  // namespace

StaticBatches::StaticBatches(Renderer& renderer, MeshSource source, StaticBatchesDef def)
    : renderer_(renderer), source_(std::move(source)), def_(def) {}

StaticBatches::~StaticBatches() { Clear(); }

void StaticBatches::Clear() {
    for (Batch& b : batches_) {
        renderer_.DestroyMesh(b.mesh);
        for (MeshId level : b.levels) renderer_.DestroyMesh(level);
    }
    for (std::uint64_t key : cut_)
        for (MeshId piece : entries_[key].pieces) renderer_.DestroyMesh(piece);
    cut_.clear();
    for (MeshId mesh : retired_) renderer_.DestroyMesh(mesh);
    retired_.clear();
    batches_.clear();
    entries_.clear();
    pending_.clear();
}

int StaticBatches::batchedItemCount() const {
    int n = static_cast<int>(cut_.size());
    for (const Batch& b : batches_) n += static_cast<int>(b.members.size());
    return n;
}

int StaticBatches::pieceCount() const {
    int n = 0;
    for (std::uint64_t key : cut_) n += static_cast<int>(entries_.at(key).pieces.size());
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

bool StaticBatches::Offer(std::uint64_t key, const DrawItem& item, std::span<const DetailMesh> details) {
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& e = it->second;
    e.drawnByBatch = false;
    const bool same_details = std::equal(e.details.begin(), e.details.end(), details.begin(), details.end());
    if (fresh || !SameItem(e.item, item) || !same_details) {
        if (e.batch >= 0) {
            Break(e.batch);
            ++e.strikes;
        }
        if (!e.pieces.empty()) {  // the caller draws the changed item whole
            DropPieces(e);
            ++e.strikes;
        }
        e.item = item;
        e.details.assign(details.begin(), details.end());
        e.settled = 0;
        e.seen = frame_;
        return false;
    }
    e.seen = frame_;
    if (!e.pieces.empty()) return true;
    if (e.batch >= 0) {
        e.drawnByBatch = !batches_[static_cast<std::size_t>(e.batch)].broken;
        return e.drawnByBatch;
    }
    if (e.strikes < def_.maxStrikes && ++e.settled == def_.settleFrames) pending_.push_back(key);
    return false;
}

void StaticBatches::Break(int batch) { batches_[static_cast<std::size_t>(batch)].broken = true; }

void StaticBatches::EndFrame(std::vector<DrawItem>& items, const std::vector<LocalLight>& stillLights,
                             std::span<const CameraView> views) {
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
    for (Batch& b : batches_) {
        MeshId mesh = b.mesh;
        if (!b.levels.empty()) {
            const float share = views.empty() ? INFINITY : BatchShare(b.box, b.memberRadius_m, views);
            b.level = PickDetailLevel(b.level, share, b.below);
            if (b.level > 0) mesh = b.levels[static_cast<std::size_t>(b.level - 1)];
        }
        if (!mesh.IsNull()) items.push_back({mesh, b.material, glm::mat4(1.0f), b.castShadow, b.shadowOnly});
    }
    // A cut item missing this frame was switched off or destroyed: its pieces go with it.
    std::erase_if(cut_, [&](std::uint64_t key) {
        Entry& e = entries_[key];
        if (!e.pieces.empty() && e.seen == frame_) return false;
        if (!e.pieces.empty()) ++e.strikes;
        DropPieces(e);
        return true;
    });
    for (std::uint64_t key : cut_) {
        const Entry& e = entries_[key];
        for (MeshId piece : e.pieces)
            items.push_back({piece, e.item.material, glm::mat4(1.0f), e.item.cast_shadow, e.item.shadow_only});
    }

    // Newly settled items join the batch of their cell and material, which is merged again; wide
    // ones are cut into pieces instead.
    std::vector<std::uint64_t> pending = std::move(pending_);
    pending_.clear();
    std::erase_if(pending, [&](std::uint64_t key) {
        Entry& e = entries_[key];
        if (e.seen != frame_ || e.batch >= 0 || !e.pieces.empty() || e.settled < def_.settleFrames) return true;
        if (e.item.material.blended()) {
            if (IsFlat(e)) return false;
            e.strikes = def_.maxStrikes;  // must be sorted on its own, for good
            return true;
        }
        if (!IsWide(e)) return false;
        Cut(key, e, stillLights);
        return true;
    });
    while (!pending.empty()) {
        const Entry& first = entries_[pending.front()];
        const glm::ivec3 cell = CellOf(first.item);
        const DrawMaterial material = BatchMaterial(first.item.material);
        const bool shadow = first.item.cast_shadow;
        const bool shadow_only = first.item.shadow_only;
        auto same_group = [&](std::uint64_t key) {
            const DrawItem& i = entries_[key].item;
            return CellOf(i) == cell && i.cast_shadow == shadow && i.shadow_only == shadow_only &&
                   BatchMaterial(i.material) == material;
        };
        std::vector<std::uint64_t> group;
        std::erase_if(pending, [&](std::uint64_t key) {
            if (!same_group(key)) return false;
            group.push_back(key);
            return true;
        });
        auto existing = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
            return b.cell == cell && b.castShadow == shadow && b.shadowOnly == shadow_only &&
                   b.material == material;
        });
        if (existing == batches_.end()) {
            if (group.size() < 2) continue;  // one item gains nothing from a batch of its own
            batches_.push_back({cell, material, shadow, shadow_only, {}, {}, false, {}, {}, {}, 0.0f, 0});
            existing = batches_.end() - 1;
        }
        Merge(std::move(group), *existing);
    }
    std::erase_if(batches_, [&](const Batch& b) { return b.mesh.IsNull(); });
    for (std::size_t i = 0; i < batches_.size(); ++i)
        for (std::uint64_t key : batches_[i].members) entries_[key].batch = static_cast<int>(i);

    // Items gone for a while (destroyed objects) are forgotten.
    if (frame_ % 64 == 0) {
        std::erase_if(entries_, [&](const auto& kv) {
            return kv.second.batch < 0 && kv.second.pieces.empty() && kv.second.seen < frame_ - 64;
        });
    }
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
        Retire(b);
    }
    if (!any) return;
    std::erase_if(batches_, [](const Batch& b) { return b.broken; });
    for (std::size_t i = 0; i < batches_.size(); ++i)
        for (std::uint64_t key : batches_[i].members) entries_[key].batch = static_cast<int>(i);
}

std::optional<Bounds> StaticBatches::WorldBox(const Entry& e) const {
    const MeshData* part = source_ ? source_(e.item.mesh) : nullptr;
    if (!part) return std::nullopt;
    const Bounds box = ComputeBounds(*part);
    Bounds world{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z);
        const glm::vec3 p(e.item.world * glm::vec4(corner, 1.0f));
        world.min = glm::min(world.min, p);
        world.max = glm::max(world.max, p);
    }
    return world;
}

bool StaticBatches::IsWide(const Entry& e) const {
    const std::optional<Bounds> box = WorldBox(e);
    if (!box) return false;
    return box->max.x - box->min.x > def_.cellSize || box->max.z - box->min.z > def_.cellSize;
}

bool StaticBatches::IsFlat(const Entry& e) const {
    const std::optional<Bounds> box = WorldBox(e);
    return box && box->max.y - box->min.y <= def_.flatHeight;
}

void StaticBatches::Cut(std::uint64_t key, Entry& e, const std::vector<LocalLight>& stillLights) {
    const MeshData* part = source_ ? source_(e.item.mesh) : nullptr;
    if (!part) return;
    MeshData world;
    AppendMesh(world, *part, e.item.world);
    const Bounds box = ComputeBounds(world);
    // The still lights that light some of the column over a square, as the renderer would pick them.
    std::vector<int> lights;
    auto lights_on = [&](glm::vec2 lo, glm::vec2 hi) {
        PickLights(stillLights, {{lo.x, box.min.y, lo.y}, {hi.x, box.max.y, hi.y}}, INT32_MAX, lights);
        return static_cast<int>(lights.size());
    };
    // Squares on the cell grid, quartered while crowded by lights; at most four cover the item at first.
    const glm::vec2 min_xz(box.min.x, box.min.z), max_xz(box.max.x, box.max.z);
    auto first = [&](float s) { return glm::ivec2(glm::floor(min_xz / s)); };
    auto last = [&](float s) { return glm::ivec2(glm::floor(max_xz / s)); };
    float size = def_.cellSize;
    while ((last(size).x - first(size).x + 1) * (last(size).y - first(size).y + 1) > 4) size *= 2.0f;
    struct Square {
        glm::vec2 lo;
        float size;
    };
    // Quartered broadest first, so a field's lit middle gets the pieces, not one corner of it.
    std::deque<Square> open;
    std::vector<Square> leaves;
    bool crowded = false;
    for (int x = first(size).x; x <= last(size).x; ++x)
        for (int z = first(size).y; z <= last(size).y; ++z) open.push_back({glm::vec2(x, z) * size, size});
    auto meets_item = [&](const Square& q) {
        const glm::vec2 hi = q.lo + q.size;
        return hi.x > min_xz.x && hi.y > min_xz.y && q.lo.x <= max_xz.x && q.lo.y <= max_xz.y;
    };
    while (!open.empty()) {
        const Square q = open.front();
        open.pop_front();
        if (!meets_item(q)) continue;
        const bool room = static_cast<int>(leaves.size() + open.size()) + 4 <= def_.maxPieces;
        const int here = lights_on(q.lo, q.lo + q.size);
        const float half = q.size * 0.5f;
        const Square quarters[4] = {{q.lo, half}, {q.lo + glm::vec2(half, 0.0f), half},
                                    {q.lo + glm::vec2(0.0f, half), half}, {q.lo + glm::vec2(half), half}};
        // Quartering is worth a draw or three only if some quarter then takes fewer lights.
        const bool helps = q.size > def_.cellSize && room && here > def_.quietLights &&
                           std::any_of(std::begin(quarters), std::end(quarters), [&](const Square& c) {
                               return meets_item(c) && lights_on(c.lo, c.lo + c.size) < here;
                           });
        if (!helps) {
            leaves.push_back(q);
            continue;
        }
        crowded = true;
        open.insert(open.end(), std::begin(quarters), std::end(quarters));
    }
    if (!crowded) {  // no square needed quartering: lights are few enough for the item whole
        e.strikes = def_.maxStrikes;
        return;
    }
    for (const Square& q : leaves) {
        const MeshData piece = ClipToColumn(world, q.lo, q.lo + q.size);
        if (piece.indices.empty()) continue;
        if (const MeshId id = renderer_.UploadMesh(piece); !id.IsNull()) e.pieces.push_back(id);
    }
    if (e.pieces.size() < 2) {  // nothing gained (or nothing made): stays whole
        DropPieces(e);
        e.strikes = def_.maxStrikes;
        return;
    }
    cut_.push_back(key);
}

void StaticBatches::DropPieces(Entry& e) {
    retired_.insert(retired_.end(), e.pieces.begin(), e.pieces.end());  // this frame may still draw them
    e.pieces.clear();
    e.settled = 0;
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
        const std::size_t first = merged.positions.size();
        AppendMesh(merged, *part, e.item.world);
        Tint(merged, first, e.item.material.color);
        kept.push_back(key);
    }
    Retire(into);
    into.mesh = kept.size() >= 2 ? renderer_.UploadMesh(merged) : MeshId{};
    into.members = into.mesh.IsNull() ? std::vector<std::uint64_t>{} : std::move(kept);
    into.box = ComputeBounds(merged);
    if (!into.mesh.IsNull()) MergeLevels(into.members, into);
    // Members of a batch that could not be made are drawn one by one from the next frame on.
    for (std::uint64_t key : members) {
        Entry& e = entries_[key];
        e.batch = -1;
        if (into.mesh.IsNull()) e.settled = 0;
    }
}

// This frame may still draw a batch's old meshes: they are freed at the next.
void StaticBatches::Retire(Batch& b) {
    retired_.push_back(b.mesh);
    retired_.insert(retired_.end(), b.levels.begin(), b.levels.end());
    b.levels.clear();
    b.below.clear();
}

void StaticBatches::MergeLevels(const std::vector<std::uint64_t>& members, Batch& into) {
    std::size_t count = 0;
    into.memberRadius_m = 0.0f;
    for (std::uint64_t key : members) {
        const Entry& e = entries_[key];
        count = std::max(count, e.details.size());
        if (const std::optional<Bounds> box = WorldBox(e))
            into.memberRadius_m = std::max(into.memberRadius_m, 0.5f * glm::length(box->Size()));
    }
    into.level = std::min(into.level, static_cast<int>(count));
    for (std::size_t level = 0; level < count; ++level) {
        MeshData merged;
        float below = INFINITY;
        for (std::uint64_t key : members) {
            const Entry& e = entries_[key];
            // A member with fewer levels stays at its simplest one; one with none, as it is.
            MeshId id = e.item.mesh;
            if (!e.details.empty()) {
                const DetailMesh& d = e.details[std::min(level, e.details.size() - 1)];
                id = d.mesh;
                if (level < e.details.size()) below = std::min(below, d.below);
            }
            const MeshData* part = source_ && !id.IsNull() ? source_(id) : nullptr;
            if (!part) continue;
            const std::size_t first = merged.positions.size();
            AppendMesh(merged, *part, e.item.world);
            Tint(merged, first, e.item.material.color);
        }
        into.levels.push_back(merged.indices.empty() ? MeshId{} : renderer_.UploadMesh(merged));
        into.below.push_back(below);
    }
}

}  // namespace engine::render
