// SceneRenderSystem on the Null backend: what a scene turns into for the renderer.

#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>

namespace engine::render {
namespace {

struct SceneFrame : ::testing::Test {
    SceneFrame() {
        RendererDef def;
        def.backend = RenderBackend::Null;
        renderer = Renderer::Create(def);
        system = std::make_unique<SceneRenderSystem>(*renderer, nullptr);
    }
    // Loads a scene built by `build` and returns the frame the system makes of it.
    const FrameDesc& Frame(std::function<void(Scene&)> build) {
        engine.AddSceneToBuild("Main", std::move(build));
        engine.LoadSceneNow("Main");
        return system->BuildFrame(engine);
    }
    static MeshRenderer& Mesh(GameObject& o, MeshKind kind, glm::vec3 size) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = {kind, size};
        return r;
    }
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderSystem> system;
};

TEST_F(SceneFrame, BigOpaqueBoxesBecomeOccludersInWorldMetres) {
    const FrameDesc& frame = Frame([](Scene& s) {
        // A storey slab under a turned, scaled parent: 40 x 0.3 x 20 m once scaled, running along Z.
        GameObject& deck = s.CreateObject("Deck");
        deck.transform().localPosition = {5.0f, 3.0f, 0.0f};
        deck.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        deck.transform().localScale = glm::vec3(2.0f);
        GameObject& slab = deck.CreateChild("Slab");
        slab.transform().localPosition = {0.0f, 0.1f, 0.0f};
        Mesh(slab, MeshKind::Box, {20.0f, 0.15f, 10.0f});
        Mesh(s.CreateObject("Pillar"), MeshKind::Box, {0.6f, 3.2f, 0.6f});
        Mesh(s.CreateObject("Glass"), MeshKind::Box, {10.0f, 3.0f, 0.1f}).material().transparent = true;
        Mesh(s.CreateObject("Ground"), MeshKind::Plane, {50.0f, 0.0f, 50.0f});
        Mesh(s.CreateObject("Tank"), MeshKind::Cylinder, {4.0f, 6.0f, 4.0f});
    });
    EXPECT_EQ(frame.items.size(), 5u);
    ASSERT_EQ(frame.occluders.size(), 1u) << "only the slab: the pillar is thin, glass and round shapes hide nothing";
    const Occluder& o = frame.occluders[0];
    EXPECT_NEAR(o.centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(o.centre.y, 3.2f, 1e-4f);
    EXPECT_NEAR(o.half_extents.x, 20.0f, 1e-4f);
    EXPECT_NEAR(o.half_extents.y, 0.15f, 1e-4f);
    EXPECT_NEAR(o.half_extents.z, 10.0f, 1e-4f);
    EXPECT_NEAR(std::abs(o.axes[0].z), 1.0f, 1e-4f) << "its long side runs along Z after the turn";
}

}  // namespace
}  // namespace engine::render
