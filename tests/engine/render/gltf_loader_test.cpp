/*
 * Checks the glTF loader on small files written to a temporary folder and on one committed model.
 * A JSON template with two primitives is written by the fixture, loaded, and compared as
 * submeshes, materials and bounds; string edits of the same template make some of the broken
 * inputs. Loading one file reports failure through a null result and an error text, while
 * registering a folder reports it through the log.
 */
#include "engine/render/gltf_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// One triangle (3 float positions = 36 bytes, then 3 ushort indices) as base64, for hand-written
// files.
constexpr const char* kTriangleBuffer =
    "data:application/"
    "octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA=";

// A file with one mesh of two triangle primitives: the first with material 1 (red, transparent),
// the second with material 0 (a glowing plain one); no normals, so they are made flat.
std::string TwoPrimitiveGltf(const std::string& second_material = "0") {
    // Materials are listed Glow, Red but used Red, Glow, so a loader that followed the material
    // table instead of the primitives would swap the submeshes. The argument is pasted in as raw
    // JSON: "7" gives an index past the two materials.
    return std::string(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"mesh": 0, "translation": [0, 2, 0]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 1},
                                 {"attributes": {"POSITION": 0}, "indices": 1, "material": )") +
           second_material + R"(}]}],
      "materials": [{"name": "Glow", "emissiveFactor": [0.5, 0.25, 0]},
                    {"name": "Red", "alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 0.5]}}],
      "buffers": [{"byteLength": 44, "uri": ")" +
           kTriangleBuffer + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
                    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";
}

struct GltfFiles : ::testing::Test {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    GltfFiles()
        : dir(fs::temp_directory_path() /
              ("gltf_loader_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(dir);
    }
    ~GltfFiles() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the path is returned. It makes no folders: a name with a subfolder needs that
        // folder first.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    fs::path dir;
};

TEST_F(GltfFiles, PrimitivesBecomeSubmeshesWithTheirOwnMaterials) {
    std::string error;
    const auto mesh = LoadGltf(Write("pair.gltf", TwoPrimitiveGltf()), &error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->submeshes.size(), 2u);
    const engine::Material& red = *mesh->submeshes[0].material;
    const engine::Material& glow = *mesh->submeshes[1].material;
    EXPECT_EQ(red.name, "Red");
    EXPECT_EQ(red.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_TRUE(red.transparent);
    EXPECT_EQ(glow.name, "Glow");
    EXPECT_EQ(glow.emissionColor, glm::vec4(0.5f, 0.25f, 0, 1));
    const MeshData& data = mesh->submeshes[1].data;
    ASSERT_TRUE(data.IsConsistent());
    EXPECT_EQ(data.TriangleCount(), 1u);
    // The lowest corner is at y = 0 in the accessor and the node lifts it by 2, so the node's
    // transform has to be baked into the vertices.
    EXPECT_FLOAT_EQ(ComputeBounds(data).min.y, 2.0f) << "moved by its node";
    EXPECT_NEAR(data.normals[0].z, 1.0f, 1e-6f)
        << "flat normal of a counter-clockwise triangle in XY";
}

TEST_F(GltfFiles, PrimitivesSharingAMaterialShareItByReference) {
    const auto mesh = LoadGltf(Write("same.gltf", TwoPrimitiveGltf("1")));
    ASSERT_TRUE(mesh);
    // Compares the handles, not what they point to: two equal copies would fail.
    EXPECT_EQ(mesh->submeshes[0].material, mesh->submeshes[1].material);
}

TEST_F(GltfFiles, TheCommittedSignPostHasATexturedGlowingBoard) {
    std::string error;
    const auto mesh = LoadGltf(fs::path(PARKING_CONTENT_DIR) / "models" / "sign_post.gltf", &error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->submeshes.size(), 2u);
    const engine::Material& post = *mesh->submeshes[0].material;
    const engine::Material& board = *mesh->submeshes[1].material;
    EXPECT_TRUE(post.mainTexture.empty());
    ASSERT_FALSE(board.mainTexture.empty());
    EXPECT_EQ(board.emissionMap, board.mainTexture) << "the picture is both colour and glow";
    // Settles that the key is present, since at() below throws on a missing one.
    ASSERT_EQ(mesh->textures.count(board.mainTexture), 1u);
    EXPECT_EQ(mesh->textures.at(board.mainTexture).width, 16);
    for (const Submesh& s : mesh->submeshes) {
        ASSERT_TRUE(s.data.IsConsistent());
        EXPECT_EQ(s.data.TriangleCount(), 12u) << "a box each";
    }
    EXPECT_NEAR(ComputeBounds(mesh->submeshes[0].data).max.y, 2.2f, 1e-5f);
}

TEST_F(GltfFiles, BrokenFilesGiveNothingAndAnErrorNamingTheFileAndTheFault) {
    const struct {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"not_json.gltf", "{ this is not json", "not_json.gltf"},
        {"no_position.gltf",
         [] {
             // The search text runs on to "material": 1 to pick the first primitive, but the 15
             // characters replaced are just {"POSITION": 0}, so its indices and material stay in
             // place.
             std::string t = TwoPrimitiveGltf();
             t.replace(t.find(R"({"POSITION": 0}, "indices": 1, "material": 1)"), 15,
                       R"({"NORMAL": 0})");
             return t;
         }(),
         "meshes[0].primitives[0]: no POSITION attribute"},
        {"bad_material.gltf", TwoPrimitiveGltf("7"),
         "meshes[0].primitives[1]: material 7 does not exist"},
        {"short_buffer.gltf",
         [] {
             std::string t = TwoPrimitiveGltf();
             // Nine VEC3 floats need 9 * 12 = 108 bytes, and the view holds 36.
             t.replace(t.find(R"("count": 3, "type": "VEC3")"), 10, R"("count": 9)");
             return t;
         }(),
         "accessors[0]: reaches past the end of its buffer"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the checks.
        std::string error;
        const fs::path file = Write(c.name, c.text);
        EXPECT_EQ(LoadGltf(file, &error), nullptr) << c.name;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(LoadGltf(dir / "missing.glb", &error), nullptr);
    EXPECT_NE(error.find("missing.glb: no such file"), std::string::npos) << error;
}

TEST_F(GltfFiles, AFolderRegistersEachGoodFileByPathAndLogsTheBadOnes) {
    fs::create_directories(dir / "props");
    Write("props/pair.gltf", TwoPrimitiveGltf());
    // Valid JSON, but an array where glTF needs an object.
    Write("broken.gltf", "[]");
    Write("notes.txt", "not a model");
    // Has to exist before the folder is registered, to catch what that logs.
    log::Capture log;
    MeshLibrary library;
    EXPECT_EQ(RegisterGltfFolder(library, dir, "models"), 1);
    // The key is the prefix plus the path below the folder, without its extension: props/pair.gltf
    // becomes models/props/pair.
    EXPECT_EQ(library.Paths(), std::vector<std::string>{"models/props/pair"});
    EXPECT_TRUE(log.Contains("broken.gltf"));
}

}  // namespace
}  // namespace engine::render
