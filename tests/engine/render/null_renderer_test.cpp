/*
 * Runs one whole frame on the Null backend, from uploads through a filled demo scene to Render,
 * and checks that ids, scene items and text measuring still work while no draw calls or pixels
 * come out.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_builders.h"
#include "engine/render/renderer.h"
#include "examples/support/demo_lot.h"

namespace engine::render {
namespace {

TEST(NullRenderer, RunsAFrameWithoutAnyContext) {
    RendererDef def;
    def.backend = RenderBackend::Null;
    const auto renderer = Renderer::Create(def);
    ASSERT_TRUE(renderer->IsNull());
    const MeshId a = renderer->UploadMesh(MakeBox(glm::vec3(1.0f)));
    const MeshId b = renderer->UploadMesh(MakeBox(glm::vec3(1.0f)));
    EXPECT_FALSE(a.IsNull());
    // Equal geometry still gets two ids: an upload isn't matched against earlier ones.
    EXPECT_NE(a, b);
    // A missing picture yields the null id and the test carries on.
    EXPECT_TRUE(renderer->LoadTexture("missing/picture.png").IsNull());

    demo::DemoLotDef lotDef;
    lotDef.look.particles.count = 3000;  // falling streaks, drawn by nothing
    demo::DemoLot lot(*renderer, lotDef);
    FrameDesc frame;
    lot.Fill(frame, 1.0f);
    lot.AddHud(frame.ui, renderer->Quality().resolution, 1.0f);
    EXPECT_GT(frame.items.size(), 200u);
    EXPECT_FALSE(frame.ui.commands.empty());
    renderer->Render(frame);
    EXPECT_EQ(renderer->Stats().draw_calls, 0);
    EXPECT_TRUE(renderer->ReadFrame().IsEmpty());
    EXPECT_GT(renderer->MeasureText("GAS", 26).x, 10) << "layout still measures text";
}

}  // namespace
}  // namespace engine::render
