// Clip rects of the UI draw list: the geometry is cut to them (uvs in proportion), the null backend
// counts what they leave, and a scroll area's hidden items never reach the draw list.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_geometry_internal.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_system.h"

namespace engine::render {
namespace {

// Sums the triangles, three vertices at a time, as half the cross product of two edges. The
// absolute value makes winding irrelevant. Corners (0, 0), (50, 0) and (0, 50) give 1250, and two
// such triangles fill a 50 by 50 square. An empty list gives 0.
float Area(const std::vector<UiVertex>& v) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

TEST(UiClip, GeometryIsCutToTheClipAndWhatLiesOutsideIsNotDrawn) {
    UiDrawList list;
    // The clip is a command in the list and holds for what is added after it, up to ResetClip, so
    // the order of these calls matters.
    list.SetClip({{0.0f, 0.0f}, {100.0f, 100.0f}});
    list.Image({{{50.0f, 50.0f}, {150.0f, 150.0f}}, TextureId{3}});        // a quarter inside
    list.Rect({{-20.0f, 20.0f}, {20.0f, 60.0f}}, glm::vec4(1.0f), 10.0f);  // rounded, half inside
    list.Rect({{120.0f, 0.0f}, {160.0f, 40.0f}}, glm::vec4(1.0f));         // wholly outside
    list.ResetClip();
    list.Rect({{120.0f, 0.0f}, {160.0f, 40.0f}}, glm::vec4(1.0f));  // drawn: the clip has ended
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    EXPECT_EQ(BuildUiGeometry(list, nullptr, vertices, batches), 3);
    EXPECT_EQ(CountUiCommandsInClip(list), 3) << "the null backend's count agrees";

    // The textured image takes the first batch; the two plain rects share the second.
    ASSERT_EQ(batches.size(), 2u);
    const std::vector<UiVertex> image(vertices.begin(), vertices.begin() + batches[0].count);
    EXPECT_FLOAT_EQ(Area(image), 50.0f * 50.0f);
    for (const UiVertex& v : image) {
        EXPECT_LE(v.position.x, 100.0f);
        // The image starts at x = 50 and is 100 wide, so its cut edge at x = 100 must have u =
        // 0.5. A u of 1 there would mean the picture was squeezed instead of cut.
        EXPECT_NEAR(v.uv.x, (v.position.x - 50.0f) / 100.0f, 1e-5f) << "uvs cut in proportion";
    }
    // The last six vertices are the two triangles of the unclipped square rect, and leaving them
    // off isolates the rounded one.
    const std::vector<UiVertex> rounded(vertices.begin() + batches[1].first, vertices.end() - 6);
    for (const UiVertex& v : rounded) EXPECT_GE(v.position.x, -1e-4f);
    // Rounding takes (4 - pi) * r * r off the square: 1600 - 85.8 = 1514.2. The clip at x = 0 runs
    // through the middle, leaving about 757. The tolerance covers arcs drawn as straight pieces.
    const float full = 40.0f * 40.0f - (4.0f - 3.14159f) * 10.0f * 10.0f;
    EXPECT_NEAR(Area(rounded), full / 2, 2.0f) << "half the rounded rect survives";
}

// A 200x200 viewport at the top-left over a column of ten 100 px tall buttons: two show at once.
class ScrollDrawTest : public ::testing::Test {
  protected:
    ScrollDrawTest() {
        RendererDef def;
        def.backend = RenderBackend::Null;
        renderer = Renderer::Create(def);
        auto& system = engine.AddSystem(std::make_unique<ui::UiSystem>());
        ui = &system;
        drawing = &engine.AddSystem(std::make_unique<SceneRenderSystem>(*renderer, ui));
        engine.AddSceneToBuild("Menu", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            canvas.AddComponent<ui::UiRect>();
            GameObject& viewport = canvas.CreateChild("Viewport");
            viewport.AddComponent<ui::UiRect>().Place({0, 0}, {0, 0}, {0, 0}, {200, 200});
            area = &viewport.AddComponent<ui::ScrollArea>();
            GameObject& content = viewport.CreateChild("Content");
            content.AddComponent<ui::UiRect>();
            ui::GridLayout& grid = content.AddComponent<ui::GridLayout>();
            // Cells as wide as the viewport, with no spacing or padding, put item i at exactly 100
            // * i to 100 * i + 100, which the expected counts depend on.
            grid.cellSize = {200, 100};
            grid.spacing = grid.padding = {0, 0};
            for (int i = 0; i < 10; ++i) {
                GameObject& item = content.CreateChild("Item" + std::to_string(i));
                item.AddComponent<ui::Image>().color = {1.0f, 0.0f, 0.0f, 1.0f};
                item.AddComponent<ui::Button>();
            }
        });
        engine.LoadSceneNow("Menu");
    }
    // Counts the solid commands in a fresh frame, then renders it and compares with the backend's
    // own count. They differ if an item wholly outside the clip still reached the list.
    int DrawnSolids() {
        const FrameDesc& frame = drawing->BuildFrame(engine);
        int solids = 0;
        for (const UiCommand& c : frame.ui.commands)
            solids += std::holds_alternative<UiSolid>(c) ? 1 : 0;
        renderer->Render(frame);
        EXPECT_EQ(renderer->Stats().ui_drawn, solids);
        return solids;
    }
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    // The engine owns both systems; area is set when the Menu scene is built.
    ui::UiSystem* ui = nullptr;
    SceneRenderSystem* drawing = nullptr;
    ui::ScrollArea* area = nullptr;
};

TEST_F(ScrollDrawTest, OnlyItemsInsideTheViewportAreDrawnUnderItsClip) {
    // With no offset the viewport spans 0 to 200, so items 0 and 1 show. Item 2 starts right at
    // 200 and must not count.
    EXPECT_EQ(DrawnSolids(), 2);
    // The viewport now spans 150 to 350, which touches items 1, 2 and 3.
    area->SetOffset({0, 150});  // item 1 half shown, 2 whole, 3 half
    EXPECT_EQ(DrawnSolids(), 3);
    // This is the frame built by the DrawnSolids call just above, with the offset applied.
    const UiDrawList& list = drawing->lastFrame().ui;
    ASSERT_FALSE(list.commands.empty());
    const auto* clip = std::get_if<UiClip>(&list.commands.front());
    // The pointer is null when the first command is of another kind, so the test has to stop here
    // before reading it.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->on);
    EXPECT_EQ(clip->rect.max, glm::vec2(200, 200));
    EXPECT_TRUE(std::holds_alternative<UiClip>(list.commands.back()))
        << "the clip ends after the viewport";
}

}  // namespace
}  // namespace engine::render
