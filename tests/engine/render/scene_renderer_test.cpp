// SceneRenderSystem on the Null backend: what a scene turns into for the renderer.

#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/log/log.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/mesh_builders.h"

namespace engine::render {
namespace {

// Slides its object 1 m along X each fixed step.
class Slider : public Component {
public:
    void FixedUpdate() override { transform().localPosition.x += 1.0f; }
};

struct SceneFrame : ::testing::Test {
    // Fixed steps last 0.125 s, a value floats hold exactly, so frames made of whole and half
    // steps add up with no rounding.
    SceneFrame() : engine(EngineDef{{}, TimeSettings{0.125f, 0.25f}}) {
        RendererDef def;
        def.backend = RenderBackend::Null;
        renderer = Renderer::Create(def);
        // The engine owns the system, and the raw pointer kept here lets tests call it directly.
        // The renderer has to exist first, as the system is given a reference to it.
        system = &engine.AddSystem(std::make_unique<SceneRenderSystem>(*renderer, nullptr));
    }
    // Loads a scene built by `build` and returns the frame the system makes of it.
    const FrameDesc& Frame(std::function<void(Scene&)> build) {
        // The builder runs by the time the scene is loaded, before the frame is made, so pointers
        // it stores can be used by the test afterwards.
        engine.AddSceneToBuild("Main", std::move(build));
        engine.LoadSceneNow("Main");
        return system->BuildFrame(engine);
    }
    // Returns the new renderer so a test can chain further settings onto it.
    static MeshRenderer& Mesh(GameObject& o, const char* path, glm::vec3 size) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = path;
        r.size = size;
        return r;
    }
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    SceneRenderSystem* system = nullptr;
};

TEST_F(SceneFrame, MoversAreDrawnBetweenTheirLastTwoStepsAndStillThingsWhereTheyAre) {
    Frame([](Scene& s) {
        GameObject& car = s.CreateObject("Car");
        car.AddComponent<FixedStepMotion>();
        car.AddComponent<Slider>();
        // FixedStepMotion sits on the car alone; the wheel must pick up the smoothed motion
        // through its parent.
        GameObject& wheel = car.CreateChild("Wheel");
        wheel.transform().localPosition = {0.0f, 0.0f, 2.0f};
        Mesh(wheel, kCylinderMesh, {0.2f, 0.6f, 0.6f});
        Mesh(s.CreateObject("Kerb"), kBoxMesh, {1.0f, 0.2f, 1.0f}).gameObject().transform().localPosition = {5, 0, 0};
    });
    // Each frame runs its fixed steps, then is drawn (by hand here: the Null backend draws nothing).
    auto frame_at = [&](double dt) {
        // BuildFrame's result is copied here, since a lambda's plain return drops the reference;
        // half_way then keeps its copy alive.
        engine.Frame(dt);
        return system->BuildFrame(engine);
    };
    frame_at(0.0);
    frame_at(0.125);  // a step: the car at 1 m
    frame_at(0.125);  // another: 2 m
    // Half a step runs no fixed update. It leaves 0.0625 of 0.125 s over, so the car is drawn at 1
    // + 0.5 * (2 - 1) = 1.5 m, between its last two steps.
    const FrameDesc& half_way = frame_at(0.0625);
    ASSERT_EQ(half_way.items.size(), 2u);
    // world[3] is the translation column. The wheel stands at z = 2 and the kerb at z = 0, which
    // tells the two items apart.
    const auto wheel = std::find_if(half_way.items.begin(), half_way.items.end(),
                                    [](const DrawItem& i) { return i.world[3].z != 0.0f; });
    ASSERT_NE(wheel, half_way.items.end());
    EXPECT_NEAR(wheel->world[3].x, 1.5f, 1e-4f) << "half-way from the step at 1 m to the step at 2 m";
    EXPECT_NEAR(wheel->world[3].z, 2.0f, 1e-4f) << "the wheel keeps its place on the car";
    const auto kerb = std::find_if(half_way.items.begin(), half_way.items.end(),
                                   [](const DrawItem& i) { return i.world[3].z == 0.0f; });
    EXPECT_NEAR(kerb->world[3].x, 5.0f, 1e-4f);
}

TEST_F(SceneFrame, BigOpaqueBoxesBecomeOccludersInWorldMetres) {
    const FrameDesc& frame = Frame([](Scene& s) {
        // A storey slab under a turned, scaled parent: 40 x 0.3 x 20 m once scaled, running along Z.
        GameObject& deck = s.CreateObject("Deck");
        deck.transform().localPosition = {5.0f, 3.0f, 0.0f};
        deck.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        deck.transform().localScale = glm::vec3(2.0f);
        GameObject& slab = deck.CreateChild("Slab");
        slab.transform().localPosition = {0.0f, 0.1f, 0.0f};
        // The parent's scale of 2 applies to sizes and offsets alike: the half extents become 20,
        // 0.15 and 10, and the centre's height 3 + 2 * 0.1 = 3.2.
        Mesh(slab, kBoxMesh, {20.0f, 0.15f, 10.0f});
        Mesh(s.CreateObject("Pillar"), kBoxMesh, {0.6f, 3.2f, 0.6f});
        // Two ways to be see-through, tested apart: the flag here and the colour's alpha on the
        // next object.
        Mesh(s.CreateObject("Glass"), kBoxMesh, {10.0f, 3.0f, 0.1f}).OwnMaterial().transparent = true;
        Mesh(s.CreateObject("Veil"), kBoxMesh, {10.0f, 3.0f, 0.1f}).OwnMaterial().color.a = 0.5f;
        Mesh(s.CreateObject("Ground"), kPlaneMesh, {50.0f, 0.0f, 50.0f});
        Mesh(s.CreateObject("Tank"), kCylinderMesh, {4.0f, 6.0f, 4.0f});
    });
    EXPECT_EQ(frame.items.size(), 6u);
    ASSERT_EQ(frame.occluders.size(), 1u)
        << "only the slab: the pillar is thin; glass, a see-through colour and round shapes hide nothing";
    const Occluder& o = frame.occluders[0];
    EXPECT_NEAR(o.centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(o.centre.y, 3.2f, 1e-4f);
    EXPECT_NEAR(o.half_extents.x, 20.0f, 1e-4f);
    EXPECT_NEAR(o.half_extents.y, 0.15f, 1e-4f);
    EXPECT_NEAR(o.half_extents.z, 10.0f, 1e-4f);
    // The half extents stay in the box's own order, so the turn shows in the axes alone; abs,
    // because the axis may point either way along Z.
    EXPECT_NEAR(std::abs(o.axes[0].z), 1.0f, 1e-4f) << "its long side runs along Z after the turn";
}

TEST_F(SceneFrame, ACasterMeshThrowsTheShadowInItsRenderersPlace) {
    const FrameDesc& frame = Frame([](Scene& s) {
        GameObject& tree = s.CreateObject("Tree");
        tree.transform().localPosition = {3.0f, 0.0f, 0.0f};
        MeshRenderer& r = Mesh(tree, kSphereMesh, glm::vec3(2.0f));
        r.castShadows = true;
        r.casterMesh = kBoxMesh;
        // Without castShadows the caster is never drawn.
        Mesh(s.CreateObject("Lamp"), kSphereMesh, glm::vec3(1.0f)).casterMesh = kBoxMesh;
    });
    // Three items: the tree as seen, its box as shadow only, and the lamp.
    ASSERT_EQ(frame.items.size(), 3u);
    int seen = 0, casters = 0;
    for (const DrawItem& i : frame.items) {
        if (i.shadow_only) {
            ++casters;
            EXPECT_TRUE(i.cast_shadow);
            EXPECT_NEAR(i.world[3].x, 3.0f, 1e-5f) << "where its renderer stands";
        } else {
            ++seen;
            // The caster takes over the tree's shadow, or both shapes would throw one; the lamp
            // leaves castShadows at its default.
            EXPECT_FALSE(i.cast_shadow) << "the seen meshes cast nothing of their own";
        }
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(casters, 1);
}

TEST_F(SceneFrame, AMeshIsDrawnSimplerOnlyWhileItLooksSmall) {
    Frame([](Scene& s) {
        s.CreateObject("Eye").AddComponent<Camera>();  // at the origin, looking along +Z
        GameObject& tree = s.CreateObject("Tree");
        tree.AddComponent<FixedStepMotion>();  // never batched: picked item by item
        tree.transform().localPosition = {0.0f, 0.0f, 5.0f};
        Mesh(tree, kSphereMesh, glm::vec3(2.0f)).detailLevels = {{kBoxMesh, 0.1f}};
        // The crate is here to reveal the box mesh's id. It sits at y = -50, below the view, which
        // also marks it among the items.
        Mesh(s.CreateObject("Crate"), kBoxMesh, glm::vec3(2.0f)).gameObject().transform().localPosition = {0, -50, 0};
    });
    GameObject* tree = engine.activeScene()->Find("Tree");
    ASSERT_NE(tree, nullptr);
    MeshId crate;
    // Moves the tree, rebuilds the frame and returns the mesh drawn for it, noting the crate's
    // mesh on the way.
    auto tree_mesh = [&](float z) {
        tree->transform().localPosition.z = z;
        const FrameDesc& frame = system->BuildFrame(engine);
        EXPECT_EQ(frame.items.size(), 2u);
        MeshId drawn;
        for (const DrawItem& i : frame.items) (i.world[3].y < -10.0f ? crate : drawn) = i.mesh;
        return drawn;
    };
    // This first call also fills in crate, so it has to come before the comparisons.
    const MeshId sphere = tree_mesh(5.0f);
    EXPECT_NE(sphere, crate) << "near: the mesh itself";
    // The sphere's box is 1.73 m from its middle to a corner: 0.1 of the view's height at 30 m.
    EXPECT_EQ(tree_mesh(60.0f), crate) << "far: the box stands in";
    // Order matters here. The apparent size falls with distance: 0.05 at 60 m, about 0.11 at 27 m
    // and 0.15 at 20 m. At 27 m it is over the 0.1 limit, but the box was drawn last, so it stays
    // until the size is clearly past the limit.
    EXPECT_EQ(tree_mesh(27.0f), crate) << "inside the margin: no flicker";
    EXPECT_EQ(tree_mesh(20.0f), sphere) << "near again: the mesh itself";
}

TEST_F(SceneFrame, AMissingMeshPathIsLoggedOnceAndDrawsNothing) {
    // Has to start before the first frame, as that is when the path is reported.
    log::Capture log;
    const FrameDesc& frame = Frame([](Scene& s) {
        Mesh(s.CreateObject("Ghost"), "Meshes/Nothing", glm::vec3(1.0f));
        Mesh(s.CreateObject("Ghost2"), "Meshes/Nothing", glm::vec3(1.0f));
        Mesh(s.CreateObject("Kerb"), kBoxMesh, glm::vec3(1.0f));
    });
    EXPECT_EQ(frame.items.size(), 1u) << "the box is drawn, the missing path is not";
    // A second frame over the same scene, so a report repeated per frame would show in the count.
    system->BuildFrame(engine);
    EXPECT_EQ(log.Count("Meshes/Nothing"), 1) << "named once, not every frame";
}

// A two-part mesh resource: a red-authored first part and a second with no material of its own.
std::shared_ptr<MeshResource> TwoPartMesh() {
    auto mesh = std::make_shared<MeshResource>();
    auto red = std::make_shared<engine::Material>();
    red->color = {1.0f, 0.0f, 0.0f, 1.0f};
    // The order of the parts is also the order of sharedMaterials entries and of the uploads.
    mesh->submeshes.push_back({MakeBox(glm::vec3(1.0f)), red});
    mesh->submeshes.push_back({MakeSphere(0.5f), nullptr});
    return mesh;
}

TEST_F(SceneFrame, EachSubmeshIsDrawnWithItsOwnMaterialUnlessTheRendererGivesOne) {
    // Registered before the scene is drawn, so the path resolves on the first frame.
    system->meshes().Register("Props/Pair", TwoPartMesh());
    auto blue = std::make_shared<engine::Material>();
    blue->color = {0.0f, 0.0f, 1.0f, 1.0f};
    const FrameDesc& frame = Frame([&](Scene& s) {
        Mesh(s.CreateObject("AsAuthored"), "Props/Pair", glm::vec3(1.0f))
            .gameObject()
            .transform()
            .localPosition.x = 1;
        MeshRenderer& r = Mesh(s.CreateObject("SecondBlue"), "Props/Pair", glm::vec3(1.0f));
        r.gameObject().transform().localPosition.x = 2;
        // Entry i goes with part i, so blue reaches the sphere and the null leaves the box red.
        r.sharedMaterials = {nullptr, blue};
    });
    ASSERT_EQ(frame.items.size(), 4u);
    auto colour_at = [&](float x, std::size_t submesh) {
        std::vector<const DrawItem*> at;
        for (const DrawItem& i : frame.items)
            if (i.world[3].x == x) at.push_back(&i);
        EXPECT_EQ(at.size(), 2u);
        // The parts are uploaded in order, so the first part has the smaller mesh id.
        std::sort(at.begin(), at.end(),
                  [](auto* a, auto* b) { return a->mesh.index < b->mesh.index; });
        // With any other count the colour is -1, which matches no expected value, rather than an
        // index past the end.
        return at.size() == 2 ? at[submesh]->material.color : glm::vec4(-1.0f);
    };
    EXPECT_EQ(colour_at(1, 0), glm::vec4(1, 0, 0, 1)) << "the part's authored material";
    EXPECT_EQ(colour_at(1, 1), glm::vec4(1.0f)) << "no material anywhere: plain white";
    EXPECT_EQ(colour_at(2, 0), glm::vec4(1, 0, 0, 1)) << "an empty entry keeps the authored one";
    EXPECT_EQ(colour_at(2, 1), glm::vec4(0, 0, 1, 1));
}

TEST_F(SceneFrame, ASharedMaterialChangeShowsOnEveryRendererUsingItAndAnOwnCopyStaysApart) {
    auto paint = std::make_shared<engine::Material>();
    MeshRenderer* own = nullptr;
    Frame([&](Scene& s) {
        for (int i = 0; i < 3; ++i) {
            MeshRenderer& r = Mesh(s.CreateObject("Sign"), kBoxMesh, glm::vec3(1.0f));
            r.gameObject().transform().localPosition.x = static_cast<float>(i);
            r.SetSharedMaterial(paint);
            // Ends up at the last of the three signs.
            own = &r;
        }
    });
    // The copy is taken before paint changes below, so it keeps the old texture and emission.
    own->OwnMaterial();
    system->AddTexture("Signs/Arrow", SolidImage(2, 2, {255, 255, 255, 255}));
    paint->mainTexture = "Signs/Arrow";
    paint->emissionColor = {0.5f, 0.5f, 0.5f, 1.0f};
    const FrameDesc& frame = system->BuildFrame(engine);
    ASSERT_EQ(frame.items.size(), 3u);
    int textured = 0;
    // The condition adds 0 or 1, and an item counts only if it shows both the texture and the new
    // emission.
    for (const DrawItem& i : frame.items)
        textured += !i.material.mainTexture.IsNull() && i.material.emission().x == 0.5f;
    EXPECT_EQ(textured, 2) << "both renderers sharing the material, not the one with its own copy";
}

TEST_F(SceneFrame, TheEmissionSwitchTurnsColourAndMapOffAndOnAgain) {
    system->AddTexture("Signs/Glow", SolidImage(2, 2, {255, 255, 255, 255}));
    auto sign = std::make_shared<engine::Material>();
    sign->emissionColor = {0.2f, 0.4f, 0.6f, 1.0f};
    sign->emissionMap = "Signs/Glow";
    Frame([&](Scene& s) { Mesh(s.CreateObject("Sign"), kBoxMesh, glm::vec3(1.0f)).SetSharedMaterial(sign); });
    // The third round shows that switching off leaves the colour and map in the material, ready to
    // come back.
    for (bool on : {true, false, true}) {
        sign->emissionEnabled = on;
        // at(0) throws on an empty frame, which fails the test rather than reading past the end.
        const DrawMaterial& drawn = system->BuildFrame(engine).items.at(0).material;
        EXPECT_EQ(drawn.emission(), on ? glm::vec3(0.2f, 0.4f, 0.6f) : glm::vec3(0.0f)) << on;
        EXPECT_EQ(drawn.emissionMap.IsNull(), !on) << on;
    }
}

// Offered pictures go to the driver when first drawn: ids are handed out in upload order, so the
// one drawn after an eager upload comes after it, and one never drawn never gets one.
TEST_F(SceneFrame, AnOfferedTextureIsUploadedWhenADrawnMaterialFirstNamesIt) {
    const auto picture = std::make_shared<const Image>(SolidImage(2, 2, {255, 0, 0, 255}));
    // Passed as a shared pointer, the picture is just held for later; passed as a plain Image, as
    // with Signs/Eager below, it is uploaded at once.
    system->AddTexture("Skins/Drawn", picture);
    system->AddTexture("Skins/NeverDrawn", picture);
    EXPECT_TRUE(system->HasTexture("Skins/Drawn"));
    EXPECT_TRUE(system->HasTexture("Skins/NeverDrawn"));
    auto paint = std::make_shared<engine::Material>();
    Frame([&](Scene& s) { Mesh(s.CreateObject("Car"), kBoxMesh, glm::vec3(1.0f)).SetSharedMaterial(paint); });
    system->AddTexture("Signs/Eager", SolidImage(2, 2, {0, 0, 255, 255}));
    paint->mainTexture = "Signs/Eager";
    const TextureId eager = system->BuildFrame(engine).items.at(0).material.mainTexture;
    paint->mainTexture = "Skins/Drawn";
    const TextureId drawn = system->BuildFrame(engine).items.at(0).material.mainTexture;
    ASSERT_FALSE(drawn.IsNull());
    EXPECT_EQ(system->BuildFrame(engine).items.at(0).material.mainTexture, drawn) << "uploaded once";
    paint->mainTexture = "Skins/NeverDrawn";
    // Naming it at last gives it an id after the others, so it had none before.
    EXPECT_GT(system->BuildFrame(engine).items.at(0).material.mainTexture.index, drawn.index);
    // Had the two skins been uploaded when offered, their ids would come before the eager one's.
    EXPECT_EQ(drawn.index, eager.index + 1) << "uploaded when first drawn, after the eager one";
}

// A picture offered as its maker is made on the frame that first draws it, once; one never drawn
// is never made.
TEST_F(SceneFrame, AnOfferedMakerRunsOnceWhenADrawnMaterialFirstNamesIt) {
    int made = 0, neverMade = 0;
    // The counter is captured by reference, so it tells when and how often the maker runs.
    system->AddTexture("Ground/Drawn", [&made] {
        ++made;
        return SolidImage(2, 2, {0, 255, 0, 255});
    });
    system->AddTexture("Ground/NeverDrawn", [&neverMade] {
        ++neverMade;
        return SolidImage(2, 2, {0, 0, 0, 255});
    });
    EXPECT_TRUE(system->HasTexture("Ground/Drawn"));
    auto paint = std::make_shared<engine::Material>();
    Frame([&](Scene& s) { Mesh(s.CreateObject("Field"), kBoxMesh, glm::vec3(1.0f)).SetSharedMaterial(paint); });
    EXPECT_EQ(made, 0) << "nothing named it yet";
    paint->mainTexture = "Ground/Drawn";
    const TextureId drawn = system->BuildFrame(engine).items.at(0).material.mainTexture;
    EXPECT_FALSE(drawn.IsNull()) << "in place on the first frame that shows it";
    // A second frame, so a maker run per frame would show as made = 2.
    EXPECT_EQ(system->BuildFrame(engine).items.at(0).material.mainTexture, drawn);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(neverMade, 0);
}

// A picture no longer shown is offered again as its maker: the upload goes, and the picture is
// made anew only when a frame draws it again.
TEST_F(SceneFrame, AnUploadedPictureOfferedAgainIsMadeAnewWhenNextDrawn) {
    int made = 0;
    auto maker = [&made] {
        ++made;
        return SolidImage(2, 2, {0, 255, 0, 255});
    };
    system->AddTexture("Backdrop", maker);
    auto paint = std::make_shared<engine::Material>();
    // Named before the scene loads, so the frame built by Frame is the one that makes the picture
    // and the next one reuses it.
    paint->mainTexture = "Backdrop";
    Frame([&](Scene& s) { Mesh(s.CreateObject("Wall"), kBoxMesh, glm::vec3(1.0f)).SetSharedMaterial(paint); });
    const TextureId first = system->BuildFrame(engine).items.at(0).material.mainTexture;
    ASSERT_FALSE(first.IsNull());
    ASSERT_EQ(made, 1);
    paint->mainTexture = "";
    // A frame goes by without the picture before it is offered again, so nothing shown still uses
    // the upload that is dropped.
    system->BuildFrame(engine);
    system->AddTexture("Backdrop", maker);
    EXPECT_TRUE(system->HasTexture("Backdrop"));
    system->BuildFrame(engine);
    EXPECT_EQ(made, 1) << "not made again while nothing shows it";
    paint->mainTexture = "Backdrop";
    const TextureId again = system->BuildFrame(engine).items.at(0).material.mainTexture;
    EXPECT_FALSE(again.IsNull()) << "in place on the frame that shows it again";
    EXPECT_NE(again, first) << "a new upload: the first one was let go";
    EXPECT_EQ(made, 2);
}

TEST_F(SceneFrame, OnlyAFrameACameraDrawsHasItsSceneDrawn) {
    Camera* camera = nullptr;
    const FrameDesc& frame = Frame([&](Scene& s) {
        Mesh(s.CreateObject("Box"), kBoxMesh, glm::vec3(1.0f));
        // Kept so the test can change the camera between frames.
        camera = &s.CreateObject("Camera").AddComponent<Camera>();
    });
    EXPECT_TRUE(frame.scene);
    camera->targetTexture = "Pictures/Stage";
    EXPECT_FALSE(system->BuildFrame(engine).scene) << "a camera drawing into a texture doesn't draw the screen";
    // Cleared first, so the switched-off object alone explains the next result.
    camera->targetTexture.clear();
    camera->gameObject().SetActive(false);
    EXPECT_FALSE(system->BuildFrame(engine).scene) << "without a camera the UI stands alone on the screen";
}

}  // namespace
}  // namespace engine::render
