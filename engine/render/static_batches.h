#pragma once
// StaticBatches: merges draw items that keep still into one mesh per material and area, so a level's
// hundreds of kerbs, pillars and still props cost tens of draw calls instead of hundreds. On software
// GL every draw call carries a fixed cost (about 50 us at 1280x720) whatever its size, and that, not
// filling pixels, is what held busy levels under 60 fps.
//
// Items are offered each frame under a key that stays the same for their owner. An item joins a
// batch once it has been offered with the same mesh, material and matrix for `settleFrames` frames in
// a row. A batch member that changes, or is not offered in a frame, breaks its batch back into single
// items (drawn one by one that frame, so nothing blinks); its unchanged neighbours settle again. An
// item that broke batches `maxStrikes` times (a blinking marker, a barrier that keeps moving) stays
// single. Transparent items are sorted one by one, so they are batched only when they lie flat
// (contact shadows, painted marks): patches on one storey don't stack up in any view.
//
// Members may differ in colour: it is baked into the merged mesh's vertex colours.
//
// An item wider than a cell (a ground plane, a floor slab, a long wall) that more still lights
// reach than a draw may take besides a moving one is cut along cell sides into pieces drawn in its
// place, so each piece is culled and lit on its own: on a 50 m floor every lamp lights the piece
// under it, not just the four nearest the floor's middle. Squares are quartered while crowded,
// down to one cell; quiet parts stay large (the far parts of a field).
//
// Members may come with simpler versions of their mesh (detail_levels.h): a batch then merges each
// level too, and draws the level its views want. A batch switches only when all its members would:
// it counts as its largest member standing at its nearest point, and takes each level at the
// smallest share any member asks for. Switching levels breaks nothing: the members stay as offered.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/frame_desc.h"
#include "engine/render/mesh_data.h"
#include "engine/render/renderer.h"

namespace engine::render {

struct StaticBatchesDef {
    int settleFrames = 30;  // frames an item must keep still before it is merged
    float cellSize = 12.0f;  // metres across; batches never span cells, so culling and light picking stay local
    int maxStrikes = 2;
    float cellHeight = 3.0f;  // metres; about a storey, so a slab can hide the batches of the storeys past it
    int maxPieces = 128;      // per wide item
    int quietLights = 3;      // still lights a piece may take before it is cut again (one more slot moves)
    float flatHeight = 0.02f;  // metres; a transparent item no taller than this may join a batch
};

// A simpler version of an item's mesh: drawn below `below` of the view's height (a null mesh draws
// nothing at that level).
struct DetailMesh {
    MeshId mesh;
    float below = 0.0f;

    bool operator==(const DetailMesh&) const = default;
};

class StaticBatches {
public:
    // The CPU copy of an uploaded mesh; null when there is none (such items stay single).
    using MeshSource = std::function<const MeshData*(MeshId)>;

    StaticBatches(Renderer& renderer, MeshSource source, StaticBatchesDef def = {});
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    void BeginFrame();
    // True when a batch draws `item` this frame: the caller leaves it out of the frame.
    // `details`: its simpler versions, coarsest last.
    bool Offer(std::uint64_t key, const DrawItem& item, std::span<const DetailMesh> details = {});
    // Appends the batches' items, and the members of batches broken this frame; merges newly settled
    // items. `stillLights`, the frame's lights that don't move, decide where wide items are cut;
    // `views`, the cameras drawing the frame, which level each batch draws (none: the finest).
    void EndFrame(std::vector<DrawItem>& items, const std::vector<LocalLight>& stillLights = {},
                  std::span<const CameraView> views = {});
    // Forgets every item and frees the merged meshes (a scene unloads).
    void Clear();

    int batchCount() const { return static_cast<int>(batches_.size()); }
    // Items drawn by merged meshes or by pieces instead of one by one.
    int batchedItemCount() const;
    int pieceCount() const;

private:
    struct Entry {
        DrawItem item;
        int settled = 0;
        int batch = -1;
        int strikes = 0;
        std::int64_t seen = -1;
        bool drawnByBatch = false;  // this frame
        std::vector<MeshId> pieces;  // drawn in its place when it is wider than a cell
        std::vector<DetailMesh> details;
    };
    struct Batch {
        glm::ivec3 cell{0};
        DrawMaterial material;
        bool castShadow = false;
        bool shadowOnly = false;
        MeshId mesh;
        std::vector<std::uint64_t> members;
        bool broken = false;
        // Simpler merged versions, the share below which each is drawn, and the level drawn last.
        std::vector<MeshId> levels;
        std::vector<float> below;
        Bounds box;                  // of the merged mesh, in the world
        float memberRadius_m = 0.0f;  // the largest member's
        int level = 0;
    };
    glm::ivec3 CellOf(const DrawItem& item) const;
    void Break(int batch);
    void Merge(std::vector<std::uint64_t> keys, Batch& into);
    void RemoveBrokenBatches(std::vector<DrawItem>& items);
    std::optional<Bounds> WorldBox(const Entry& e) const;  // of the item's mesh where it is drawn
    bool IsWide(const Entry& e) const;
    bool IsFlat(const Entry& e) const;
    void Cut(std::uint64_t key, Entry& e, const std::vector<LocalLight>& stillLights);
    void DropPieces(Entry& e);
    void MergeLevels(const std::vector<std::uint64_t>& members, Batch& into);
    void Retire(Batch& b);

    Renderer& renderer_;
    MeshSource source_;
    StaticBatchesDef def_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<Batch> batches_;
    std::vector<std::uint64_t> pending_;
    std::vector<std::uint64_t> cut_;  // keys of the items drawn as pieces
    std::vector<MeshId> retired_;  // replaced meshes the current frame may still draw; freed next frame
    std::int64_t frame_ = 0;
};

}  // namespace engine::render
