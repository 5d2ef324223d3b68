/*
 * Joins a dialect's prefix and a shared shader body into one compilable string.
 */
#include "engine/render/shader_source.h"

namespace engine::render {

std::string WithVersionPrefix(GlslDialect dialect, std::string_view body) {
    // GLSL wants #version before any other code, so `body` must not bring its own.
    std::string source = dialect == GlslDialect::Es300
                             ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
    source += body;
    return source;
}

}  // namespace engine::render
