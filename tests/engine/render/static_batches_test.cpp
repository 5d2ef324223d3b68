#include "engine/render/static_batches.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/render/mesh_builders.h"
#include "engine/render/renderer.h"

namespace engine::render {
namespace {

constexpr int kSettle = 3;

// A null renderer that keeps the meshes it is given, so a test can look into a merged one.
class KeepingRenderer : public Renderer {
  public:
    std::unique_ptr<Renderer> inner = [] {
        RendererDef def;
        def.backend = RenderBackend::Null;
        return Renderer::Create(def);
    }();
    std::map<MeshId, MeshData> meshes;

    bool IsNull() const override { return true; }
    MeshId UploadMesh(const MeshData& mesh) override {
        const MeshId id = inner->UploadMesh(mesh);
        meshes[id] = mesh;
        return id;
    }
    void DestroyMesh(MeshId mesh) override { meshes.erase(mesh); }
    TextureId UploadTexture(const Image& image, const TextureDef& def) override {
        return inner->UploadTexture(image, def);
    }
    void DestroyTexture(TextureId texture) override { inner->DestroyTexture(texture); }
    void Apply(const RenderQuality& quality) override { inner->Apply(quality); }
    const RenderQuality& Quality() const override { return inner->Quality(); }
    TextureId CreateRenderTarget(glm::ivec2 size_px) override {
        return inner->CreateRenderTarget(size_px);
    }
    glm::ivec2 RenderTargetSize(TextureId target) const override {
        return inner->RenderTargetSize(target);
    }
    void RenderToTarget(TextureId, const FrameDesc&, const CameraView&) override {}
    Image ReadTarget(TextureId) override { return {}; }
    void Render(const FrameDesc&) override {}
    void PresentTo(glm::ivec2) override {}
    Image ReadFrame() override { return {}; }
    void Finish() override {}
    glm::ivec2 MeasureText(std::string_view text, int size_px, FontStyle style) override {
        return inner->MeasureText(text, size_px, style);
    }
    bool CanDrawText(std::string_view text, FontStyle style) override {
        return inner->CanDrawText(text, style);
    }
    const RenderStats& Stats() const override { return inner->Stats(); }
};

// Four grey boxes a metre apart (one cell) and a glossy one; the batcher sees them every frame.
struct Lot {
    Lot() {
        renderer = std::make_unique<KeepingRenderer>();
        box = MakeBox(glm::vec3(1.0f));
        boxId = renderer->UploadMesh(box);
        simple = MakePlane({1.0f, 1.0f});
        simpleId = renderer->UploadMesh(simple);
        batches = std::make_unique<StaticBatches>(
            *renderer, [this](MeshId id) { return id == boxId ? &box : id == simpleId ? &simple : nullptr; },
            StaticBatchesDef{kSettle, 12.0f, 2});
        for (int i = 0; i < 5; ++i) {
            DrawItem item{boxId, {}, glm::translate(glm::mat4(1.0f), {float(i), 0.5f, 0.0f}), true};
            if (i == 4) item.material.specular = 0.9f;
            items.push_back(item);
        }
    }
    // One frame; `skip` leaves an item out (switched off). Returns the frame's draw items.
    // `details` go with every item, `views` draw the frame.
    std::vector<DrawItem> Frame(int skip = -1, std::span<const DetailMesh> details = {},
                                std::span<const CameraView> views = {}) {
        std::vector<DrawItem> out;
        batches->BeginFrame();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (i != skip &&
                !batches->Offer(static_cast<std::uint64_t>(i + 1), items[static_cast<std::size_t>(i)], details))
                out.push_back(items[static_cast<std::size_t>(i)]);
        batches->EndFrame(out, {}, views);
        return out;
    }
    std::unique_ptr<KeepingRenderer> renderer;
    MeshData box;
    MeshId boxId;
    MeshData simple;  // a simpler version of the box
    MeshId simpleId;
    std::unique_ptr<StaticBatches> batches;
    std::vector<DrawItem> items;
};

TEST(StaticBatches, SettledItemsOfOneMaterialBecomeOneDraw) {
    Lot lot;
    for (int f = 0; f <= kSettle; ++f) EXPECT_EQ(lot.Frame().size(), 5u) << "frame " << f;
    const auto merged = lot.Frame();
    ASSERT_EQ(merged.size(), 2u) << "four grey boxes in one batch, the glossy one alone";
    EXPECT_EQ(lot.batches->batchedItemCount(), 4);
    const DrawItem& batch = merged.back();
    EXPECT_NE(batch.mesh, lot.boxId);
    EXPECT_TRUE(batch.cast_shadow);
    EXPECT_EQ(batch.world, glm::mat4(1.0f)) << "members are baked in world space";
}

TEST(StaticBatches, CastersThatAreNeverSeenBatchApartFromSeenItems) {
    Lot lot;
    lot.items[0].shadow_only = lot.items[1].shadow_only = true;
    for (int f = 0; f <= kSettle; ++f) lot.Frame();
    const auto merged = lot.Frame();
    ASSERT_EQ(merged.size(), 3u) << "the glossy box, two seen grey boxes, two casters";
    int casters = 0;
    for (const DrawItem& i : merged) casters += i.shadow_only ? 1 : 0;
    EXPECT_EQ(casters, 1);
    EXPECT_EQ(lot.batches->batchedItemCount(), 4);
}

TEST(StaticBatches, ABatchDrawsItsSimplerMergeOnlyWhileEveryMemberLooksSmall) {
    Lot lot;
    const DetailMesh details[] = {{lot.simpleId, 0.1f}};
    // The grey boxes' batch spans x -0.5..3.5 at z -0.5..0.5; cameras look at it along +Z.
    auto view_from = [](float distance_m) {
        CameraView view;
        view.position = {1.5f, 0.5f, -0.5f - distance_m};
        return std::array<CameraView, 1>{view};
    };
    for (int f = 0; f <= kSettle; ++f) lot.Frame(-1, details, view_from(3.0f));
    auto batch_triangles = [&](float distance_m) {
        const auto items = lot.Frame(-1, details, view_from(distance_m));
        EXPECT_EQ(items.size(), 2u) << "the batch and the glossy box, at " << distance_m << " m";
        return lot.renderer->meshes.at(items.back().mesh).indices.size() / 3;
    };
    EXPECT_EQ(batch_triangles(3.0f), 4 * 12u) << "near: the boxes themselves";
    // A box's 0.87 m radius spans 0.1 of a 60 degree view's height at 15 m.
    EXPECT_EQ(batch_triangles(40.0f), 4 * 2u) << "far: the simple versions merged";
    EXPECT_EQ(batch_triangles(13.5f), 4 * 2u) << "coming nearer, inside the margin: no flicker";
    EXPECT_EQ(batch_triangles(9.0f), 4 * 12u) << "past the margin: the boxes again";
    EXPECT_EQ(batch_triangles(13.5f), 4 * 12u) << "going away, above the share: still the boxes";
    const auto unseen = lot.Frame(-1, details);
    EXPECT_EQ(lot.renderer->meshes.at(unseen.back().mesh).indices.size() / 3, 4 * 12u)
        << "no view: full detail";
    EXPECT_EQ(lot.batches->batchedItemCount(), 4) << "switching levels broke nothing";
}

TEST(StaticBatches, ColoursOfOneMaterialMergeIntoTheVertices) {
    Lot lot;
    const glm::vec4 red{0.8f, 0.1f, 0.1f, 1.0f}, blue{0.1f, 0.2f, 0.9f, 1.0f},
        tint{0.5f, 1.0f, 1.0f, 1.0f};
    lot.items[0].material.color = red;
    lot.items[1].material.color = blue;
    lot.items[2].material.emissionColor = {1.0f, 0.9f, 0.6f, 1.0f};  // a lamp switched off
    lot.items[2].material.emissionEnabled = false;
    lot.box.colours.assign(lot.box.positions.size(), tint);
    for (int f = 0; f <= kSettle; ++f) lot.Frame();
    const auto merged = lot.Frame();
    ASSERT_EQ(merged.size(), 2u)
        << "red, blue, grey and unlit boxes in one batch, the glossy one alone";
    const DrawItem& batch = merged.back();
    EXPECT_EQ(batch.material.color, glm::vec4(1.0f)) << "the colours are in the vertices";
    EXPECT_EQ(batch.material.specular, lot.items[0].material.specular);
    const MeshData& mesh = lot.renderer->meshes.at(batch.mesh);
    const std::size_t n = lot.box.positions.size();
    ASSERT_EQ(mesh.colours.size(), 4 * n);
    // Members are merged in the order they settled: the red box's vertices first.
    EXPECT_EQ(mesh.colours.front(), red * tint);
    EXPECT_EQ(mesh.colours[n], blue * tint);
    EXPECT_EQ(mesh.colours.back(), tint) << "a white member keeps its own vertex colour";
}

TEST(StaticBatches, AChangeOrAnAbsenceBreaksTheBatchWithoutLosingADraw) {
    struct Case {
        const char* what;
        bool move;
        int skip;
        size_t drawn;
    };
    for (const Case& c : {Case{"a member moves", true, -1, 5u}, Case{"a member is switched off", false, 2, 4u}}) {
        Lot lot;
        for (int f = 0; f <= kSettle; ++f) lot.Frame();
        ASSERT_EQ(lot.batches->batchCount(), 1) << c.what;
        if (c.move) lot.items[1].world = glm::translate(lot.items[1].world, {0.0f, 0.0f, 2.0f});
        const auto frame = lot.Frame(c.skip);
        EXPECT_EQ(frame.size(), c.drawn) << c.what << ": every item still drawn, one by one";
        EXPECT_EQ(lot.batches->batchCount(), 0) << c.what;
        // The unchanged ones settle again and are merged anew.
        for (int f = 0; f <= kSettle; ++f) lot.Frame(c.skip);
        EXPECT_EQ(lot.batches->batchCount(), 1) << c.what;
    }
}

TEST(StaticBatches, TransparentAndRestlessItemsStaySingle) {
    Lot lot;
    for (DrawItem& i : lot.items) i.material.transparent = true;
    for (int f = 0; f <= 2 * kSettle; ++f) EXPECT_EQ(lot.Frame().size(), 5u);
    EXPECT_EQ(lot.batches->batchCount(), 0);

    Lot blinking;
    for (int round = 0; round < 2; ++round) {  // two strikes: merged, then broken by a blink, twice
        for (int f = 0; f <= kSettle; ++f) blinking.Frame();
        blinking.Frame(0);
    }
    for (int f = 0; f <= 2 * kSettle; ++f) blinking.Frame();
    EXPECT_EQ(blinking.batches->batchedItemCount(), 3) << "the blinking box stays out; the others merge";
}

TEST(StaticBatches, FlatTransparentPatchesMergeUprightOnesStaySingle) {
    Lot lot;
    for (DrawItem& i : lot.items) {
        i.material.color = {0.0f, 0.0f, 0.0f, 0.6f};
        i.world =
            glm::scale(i.world, {1.0f, 0.01f, 1.0f});  // a centimetre thin, like a contact shadow
    }
    lot.items[3].world = glm::scale(lot.items[3].world, {1.0f, 100.0f, 1.0f});  // a metre-tall pane
    for (int f = 0; f <= kSettle; ++f) lot.Frame();
    const auto frame = lot.Frame();
    ASSERT_EQ(frame.size(), 3u)
        << "three flat patches in one batch; the pane and the glossy patch alone";
    EXPECT_EQ(lot.batches->batchedItemCount(), 3);
    const DrawItem& batch = frame.back();
    EXPECT_TRUE(batch.material.blended())
        << "the batch is still drawn blended, sorted with the others";
    EXPECT_FLOAT_EQ(lot.renderer->meshes.at(batch.mesh).colours.front().a, 0.6f);
}

TEST(StaticBatches, StoreysOfAGarageBatchApart) {
    // Grey boxes on the floor above (3.5 m up) share the cell's plan but not its storey: a slab
    // between them can then hide one batch while the other is drawn.
    Lot lot;
    for (int i = 0; i < 2; ++i) {
        lot.items.push_back({lot.boxId, {}, glm::translate(glm::mat4(1.0f), {float(i), 4.0f, 0.0f}), true});
    }
    for (int f = 0; f <= kSettle; ++f) lot.Frame();
    EXPECT_EQ(lot.Frame().size(), 3u)
        << "the ground floor's four, the upper floor's two, the glossy box";
    EXPECT_EQ(lot.batches->batchCount(), 2);
}

TEST(StaticBatches, AWideItemIsCutWhereLightsCrowdItUntilItMoves) {
    RendererDef def;
    def.backend = RenderBackend::Null;
    auto renderer = Renderer::Create(def);
    const MeshData floor = MakePlane({40.0f, 20.0f});  // x -19..21, z -9..11 once placed
    const MeshId floorId = renderer->UploadMesh(floor);
    StaticBatches batches(*renderer, [&](MeshId id) { return id == floorId ? &floor : nullptr; },
                          StaticBatchesDef{kSettle, 12.0f, 2});
    DrawItem item{floorId, {}, glm::translate(glm::mat4(1.0f), {1.0f, 0.0f, 1.0f}), true};
    std::vector<LocalLight> lamps(4);  // a row of lamps over the floor's far left corner
    for (int i = 0; i < 4; ++i) {
        lamps[static_cast<std::size_t>(i)].position = {-18.0f + 4.0f * static_cast<float>(i), 4.0f, 8.0f};
        lamps[static_cast<std::size_t>(i)].range = 5.0f;
    }
    auto frame = [&](const std::vector<LocalLight>& lights) {
        std::vector<DrawItem> out;
        batches.BeginFrame();
        if (!batches.Offer(1, item)) out.push_back(item);
        batches.EndFrame(out, lights);
        return out;
    };
    StaticBatches unlit(*renderer, [&](MeshId id) { return id == floorId ? &floor : nullptr; },
                        StaticBatchesDef{kSettle, 12.0f, 2});
    for (int f = 0; f <= 2 * kSettle; ++f) {
        std::vector<DrawItem> out;
        unlit.BeginFrame();
        if (!unlit.Offer(1, item)) out.push_back(item);
        unlit.EndFrame(out, {lamps[0]});
        EXPECT_EQ(out.size(), 1u) << "one lamp is few enough for the floor whole";
    }

    for (int f = 0; f <= kSettle; ++f) EXPECT_EQ(frame(lamps).size(), 1u);
    const auto pieces = frame(lamps);
    // Four 24 m squares cover the floor; the crowded one (x -24..0, z 0..24) is quartered, and of
    // its quarters the one past the floor's far side (z 12..24) holds nothing.
    EXPECT_EQ(pieces.size(), 5u);
    EXPECT_EQ(batches.pieceCount(), 5);
    for (const DrawItem& p : pieces) {
        EXPECT_TRUE(p.cast_shadow);
        EXPECT_EQ(p.world, glm::mat4(1.0f)) << "pieces are cut in world space";
    }
    item.world = glm::translate(item.world, {0.0f, 0.5f, 0.0f});
    EXPECT_EQ(frame(lamps).size(), 1u) << "moved: drawn whole at once";
    EXPECT_EQ(batches.pieceCount(), 0);
}

}  // namespace
}  // namespace engine::render
