#pragma once
// A linked GLSL program with its uniform locations looked up once.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/render/gl_program_cache_internal.h"
#include "engine/render/shader_source.h"

namespace engine::render {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the shader `name` with the driver's message and returns false.
    // `defines` ("#define X 1\n" lines) go right after the version line of both stages. With a
    // `cache`, a program kept there from an earlier run is loaded instead, and one compiled is kept.
    bool Build(const char* name, GlslDialect dialect, const char* vertex_body, const char* fragment_body,
               const std::string& defines = {}, const GlProgramCache* cache = nullptr);
    bool IsValid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the driver optimised away (setting it is then a harmless no-op).
    GLint Uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::render
