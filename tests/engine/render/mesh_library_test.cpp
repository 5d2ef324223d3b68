/*
 * Exercises registration and lookup with a counter inside the maker, which shows when a made mesh
 * is really built, and with pointer comparisons, which show whether two lookups return the same
 * mesh.
 */
#include "engine/render/mesh_library.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/mesh_builders.h"

namespace engine::render {
namespace {

std::shared_ptr<const MeshResource> OneBox(glm::vec3 size_m) {
    auto mesh = std::make_shared<MeshResource>();
    mesh->submeshes.push_back({MakeBox(size_m), nullptr});
    return mesh;
}

TEST(MeshLibrary, AMadeMeshIsMadeOnceOnItsFirstLookUpAndKept) {
    MeshLibrary library;
    int made = 0;
    library.RegisterMade("Props/Crate", [&made] {
        ++made;
        return OneBox({1, 2, 3});
    });
    EXPECT_TRUE(library.Contains("Props/Crate"));
    EXPECT_EQ(made, 0) << "made before anything asked for it";
    const auto first = library.Find("Props/Crate");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->submeshes.size(), 1u);
    EXPECT_FALSE(first->submeshes[0].data.positions.empty());
    // Drawn at any size it is the one mesh, as a fixed mesh is.
    EXPECT_EQ(library.Find("Props/Crate", {5, 5, 5}), first);
    EXPECT_EQ(made, 1);
}

TEST(MeshLibrary, RegisteringAgainReplacesAMadeMeshMadeOrNot) {
    MeshLibrary library;
    int madeOld = 0;
    library.RegisterMade("Props/Crate", [&madeOld] {
        ++madeOld;
        return OneBox({1, 1, 1});
    });
    // Holding the old mesh keeps its memory in use, so the remade one can't land at the same
    // address and pass for it in the comparison below.
    const auto old = library.Find("Props/Crate");
    const auto fixed = OneBox({2, 2, 2});
    library.Register("Props/Crate", fixed);
    EXPECT_EQ(library.Find("Props/Crate"), fixed);
    library.RegisterMade("Props/Crate", [] { return OneBox({3, 3, 3}); });
    const auto remade = library.Find("Props/Crate");
    ASSERT_NE(remade, nullptr);
    EXPECT_NE(remade, old);
    EXPECT_NE(remade, fixed);
    // The replaced maker ran for the first lookup and not again for the later ones.
    EXPECT_EQ(madeOld, 1);
}

}  // namespace
}  // namespace engine::render
