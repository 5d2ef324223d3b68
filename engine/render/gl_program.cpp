/*
 * Turns GLSL bodies into a linked program owned by one GlProgram. Build completes both sources,
 * asks the cache for a ready binary, and only on a miss compiles, links and stores the result; id_
 * is set on success alone, which is what IsValid reads. Everything here, the destructor included,
 * needs the GL context current.
 */
#include "engine/render/gl_program_internal.h"

#include <vector>

#include "engine/log/log.h"

namespace engine::render {
namespace {

GLuint Compile(const char* name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zero byte keeps the message terminated even if the driver reports a log length
        // of 0.
        std::vector<char> message(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log::Error("render", std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

bool GlProgram::Build(const char* name, GlslDialect dialect, const char* vertex_body, const char* fragment_body,
                      const std::string& defines, const GlProgramCache* cache) {
    // The cache is keyed by these complete texts, so variants differing only in a define, such as
    // TEXTURED 0 and 1, are kept apart.
    const std::string vertex = WithVersionPrefix(dialect, defines + vertex_body);
    const std::string fragment = WithVersionPrefix(dialect, defines + fragment_body);
    if (cache != nullptr) {
        if (const GLuint kept = cache->Load(vertex, fragment); kept != 0) {
            id_ = kept;
            return true;
        }
    }
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    if (vs == 0 || fs == 0) {
        // GL ignores deleting 0, so this frees whichever stage did compile. Both are tried before
        // the check, so errors in both get logged.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof(message), nullptr, message);
        log::Error("render", std::string(name) + " program link: " + message);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    if (cache != nullptr) {
        cache->Store(program, vertex, fragment);
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) {
        // A -1 is remembered like any other location, so ask only after Build has succeeded.
        it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
    }
    return it->second;
}

}  // namespace engine::render
