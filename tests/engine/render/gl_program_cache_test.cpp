// Linked programs kept between runs: the second build of a program loads it, a damaged or foreign
// file falls back to compiling, and a renderer on stored programs draws what one compiling does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/camera_view.h"
#include "engine/render/gl_program_cache_internal.h"
#include "engine/render/gl_program_internal.h"
#include "engine/render/gl_shaders_internal.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine::render {
namespace {

// Gives each test an empty folder of its own, named after the test, and removes it afterwards.
// Clearing it in SetUp as well matters when an earlier run ended before TearDown: leftover
// programs would break the expectation that nothing is stored yet.
class GlProgramCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!context_.IsReady()) GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        dir_ = std::filesystem::temp_directory_path() /
               ("program_cache_test_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The full sources as Build puts them together: version line, defines, then the shader body.
    // The cache finds a program by this text, so the define here must stay the same as the one
    // passed to Build below, or Load and FileFor would look for another file.
    const std::string vertex_ = WithVersionPrefix(
        GlslDialect::Desktop330, std::string("#define TEXTURED 0\n") + shaders::kUiVertex);
    const std::string fragment_ = WithVersionPrefix(
        GlslDialect::Desktop330, std::string("#define TEXTURED 0\n") + shaders::kUiFragment);
    testing::GlTestContext context_;
    std::filesystem::path dir_;
};

TEST_F(GlProgramCacheTest, AStoredProgramLoadsAndADamagedOneIsCompiledAndStoredAgain) {
    const GlProgramCache cache(dir_);
    if (!cache.Enabled()) GTEST_SKIP() << "the driver hands out no program binaries";
    EXPECT_EQ(cache.Load(vertex_, fragment_), 0u) << "nothing stored yet";
    {
        // The inner scope destroys the compiled program before the file is looked at, so what Load
        // returns afterwards comes from the folder.
        GlProgram compiled;
        ASSERT_TRUE(compiled.Build("ui", GlslDialect::Desktop330, shaders::kUiVertex,
                                   shaders::kUiFragment, "#define TEXTURED 0\n", &cache));
    }
    const std::filesystem::path file = cache.FileFor(vertex_, fragment_);
    ASSERT_TRUE(std::filesystem::exists(file));
    // Load returns 0 for a miss; otherwise the caller owns the GL program and has to delete it.
    const GLuint loaded = cache.Load(vertex_, fragment_);
    EXPECT_NE(loaded, 0u);
    glDeleteProgram(loaded);
    EXPECT_EQ(cache.Load(vertex_, fragment_ + "\n"), 0u) << "other sources, another file";

    // The intact length serves twice: to place the damage and to check that the file is written
    // back whole.
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::uintmax_t at;  // the byte turned over; past the end: the file cut short there
    };
    // With a file of 1000 bytes the cases are byte 997, byte 2, and 1500, which is past the end
    // and so selects cutting the file to 500. Each round starts from the file that the previous
    // round's rebuild stored again.
    for (const Damage d : {Damage{"a byte of the binary", size - 3}, Damage{"the header", 2},
                           Damage{"cut short", size / 2 + size}}) {
        SCOPED_TRACE(d.what);
        if (d.at >= size) {
            std::filesystem::resize_file(file, size / 2);
        } else {
            // Opening for both reading and writing keeps the existing contents; writing alone
            // would empty the file.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(static_cast<std::streamoff>(d.at));
            const char c = static_cast<char>(f.get());
            // Reading moved the position on by one, so it is set back to overwrite the same byte.
            // Inverting all its bits guarantees a different value.
            f.seekp(static_cast<std::streamoff>(d.at));
            f.put(static_cast<char>(~c));
        }
        EXPECT_EQ(cache.Load(vertex_, fragment_), 0u) << "refused";
        // Build is given the cache, so it meets the same refusal, compiles from source and
        // replaces the damaged file.
        GlProgram rebuilt;
        EXPECT_TRUE(rebuilt.Build("ui", GlslDialect::Desktop330, shaders::kUiVertex,
                                  shaders::kUiFragment, "#define TEXTURED 0\n", &cache))
            << "compiled instead";
        EXPECT_EQ(std::filesystem::file_size(file), size) << "and stored whole again";
        const GLuint again = cache.Load(vertex_, fragment_);
        EXPECT_NE(again, 0u);
        glDeleteProgram(again);
    }
}

// The same lit, shadowed scene drawn by a renderer that compiles its programs and by one that
// loads them all from the folder the first filled.
TEST_F(GlProgramCacheTest, ARendererOnStoredProgramsDrawsTheSamePicture) {
    if (!GlProgramCache(dir_).Enabled()) GTEST_SKIP() << "the driver hands out no program binaries";
    // Every call creates its own renderer and destroys it on return, so the folder is all that the
    // second call can take over from the first. The scene mixes lit items, a shadow caster, a
    // clouded sky and UI so that a range of programs goes through the cache.
    auto draw = [this] {
        RendererDef def;
        def.quality.resolution = {96, 64};
        def.program_cache_dir = dir_;
        auto renderer = Renderer::Create(def);
        FrameDesc frame;
        frame.camera.position = {0.0f, 3.0f, -8.0f};
        frame.camera.rotation = LookRotation(frame.camera.position, {0.0f, 0.5f, 0.0f});
        frame.lighting.sun = {{0.0f, -1.0f, 1.0f}, glm::vec3(1.0f), 0.7f};
        frame.lighting.ambient_sky = frame.lighting.ambient_ground = glm::vec3(0.3f);
        frame.sky.clouds = 0.5f;
        DrawMaterial red;
        red.color = {1.0f, 0.0f, 0.0f, 1.0f};
        frame.items.push_back({renderer->UploadMesh(MakeBox(glm::vec3(1.0f))), red,
                               glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}), true});
        frame.items.push_back({renderer->UploadMesh(MakePlane({40.0f, 40.0f})), DrawMaterial{},
                               glm::mat4(1.0f), false});
        frame.ui.Rect({{0.0f, 0.0f}, {20.0f, 10.0f}}, {0.0f, 1.0f, 0.0f, 1.0f});
        renderer->Render(frame);
        return renderer->ReadFrame();
    };
    const Image compiled = draw();
    // Had nothing been written, the second renderer would compile too and the pictures would match
    // without the cache being tried.
    ASSERT_FALSE(std::filesystem::is_empty(dir_)) << "the programs were kept";
    const Image loaded = draw();
    EXPECT_EQ(loaded.rgba, compiled.rgba);
    // Two equally blank pictures would also compare equal; this pixel lies inside the green rect
    // and rules that out.
    EXPECT_EQ(loaded.Pixel(5, 5), glm::u8vec4(0, 255, 0, 255)) << "the UI drawn";
}

}  // namespace
}  // namespace engine::render
