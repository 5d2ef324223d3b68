#pragma once
// GLSL is written once for both desktop GL 3.3 core and GL ES 3.0; only the prefix differs, and it
// is added when a shader is compiled.

#include <string>
#include <string_view>

namespace engine::render {

enum class GlslDialect { Desktop330, Es300 };

// The version line (plus default precisions for ES) followed by `body`.
std::string WithVersionPrefix(GlslDialect dialect, std::string_view body);

}  // namespace engine::render
