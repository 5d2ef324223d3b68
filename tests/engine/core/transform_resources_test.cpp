/*
 * Runs small scenes through the engine to pin down how rotations, parent links and asset paths
 * behave. Angles are in degrees, forward is +Z and a positive yaw turns it toward +X, which the
 * hierarchy cases rely on. Each engine case registers a scene and loads it by name before it asks
 * for objects. The resource case needs no engine.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"

using namespace engine;

namespace {

TEST(TransformTest, EulerRoundTripsThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 350, 5}, {80, 200, 300}, {0, 180, 0}};
    for (const glm::vec3& e : cases) {
        // Checked twice: as rotations, where q and -q count as equal (hence the abs), and as
        // angles. The second is stricter: {0, 180, 0} and {180, 0, 180} are one rotation, but only
        // the first may come back. Likewise 350 must return as 350, not -10.
        const glm::vec3 back = EulerDegFromQuat(QuatFromEulerDeg(e));
        const glm::quat a = QuatFromEulerDeg(e), b = QuatFromEulerDeg(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(back, e, 1e-2f))) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, YawTurnsForwardTowardPlusX) {
    const glm::vec3 f = QuatFromEulerDeg({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(f, glm::vec3(1, 0, 0), 1e-5f)));
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    Engine engine;
    engine.AddSceneToBuild("S", [](Scene&) {});
    engine.LoadSceneNow("S");
    GameObject& parent = engine.activeScene()->CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& child = parent.CreateChild("child");
    child.transform().localPosition = {0, 0, 2};  // two metres ahead of the parent
    // The parent's yaw turns the child's +Z offset into +X, so x is 10 + 2 = 12.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.transform().position(), glm::vec3(12, 0, 0), 1e-5f)));

    // Detaching has to rewrite the local pose; left alone, the child would jump to (0, 0, 2) with
    // no yaw.
    child.SetParent(nullptr);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.transform().position(), glm::vec3(12, 0, 0), 1e-5f)));
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    Engine engine;
    engine.AddSceneToBuild("S", [](Scene&) {});
    engine.LoadSceneNow("S");
    GameObject& o = engine.activeScene()->CreateObject("o");
    o.transform().SetPosition({1, 0, 1});
    o.transform().LookAt({1, 0, -4});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().forward(), glm::vec3(0, 0, -1), 1e-5f)));
}

TEST(HierarchyTest, FindByPathAndChildIndex) {
    Engine engine;
    engine.AddSceneToBuild("S", [](Scene& s) {
        GameObject& car = s.CreateObject("car");
        car.CreateChild("Center").CreateChild("locked");
    });
    engine.LoadSceneNow("S");
    GameObject* car = engine.Find("car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Find("Center/locked")->name(), "locked");
    EXPECT_EQ(car->Find("Center/missing"), nullptr);
    // A path from the engine starts at a root object; one from an object starts at its children.
    EXPECT_EQ(engine.Find("car/Center/locked"), car->Find("Center/locked"));
    EXPECT_THROW(car->GetChild(3), std::out_of_range);
}

TEST(ResourcesTest, LoadsByPathAndFolderInNaturalOrder) {
    Resources r;
    r.Register("Shop/Characters/car10", std::make_shared<int>(10));
    r.Register("Shop/Characters/car2", std::make_shared<int>(2));
    r.Register("Shop/Characters/car1", std::make_shared<int>(1));
    // Shares the text prefix but lies in another folder, so 99 must stay out of the result.
    r.Register("Shop/CharactersExtra/x", std::make_shared<int>(99));
    r.Register("Shop/Characters/label", std::make_shared<std::string>("not an int"));
    std::vector<int> values;
    for (auto& p : r.LoadAll<int>("Shop/Characters")) values.push_back(*p);
    // Plain text order would give 1, 10, 2. The string entry in the folder is skipped, not
    // returned as null.
    EXPECT_EQ(values, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(r.Load<int>("Shop/Characters/missing"), nullptr);
    EXPECT_EQ(r.Load<int>("Shop/Characters/label"), nullptr);  // wrong type reads as missing
    EXPECT_EQ(*r.Load<std::string>("Shop/Characters/label"), "not an int");
}

}  // namespace
