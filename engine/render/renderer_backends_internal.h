#pragma once
// Backend factories behind Renderer::Create.

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/shader_source.h"

namespace engine::render {

// Null when a program fails to build (already logged).
std::unique_ptr<Renderer> CreateGlRenderer(const RendererDef& def, GlslDialect dialect);
std::unique_ptr<Renderer> CreateNullRenderer(const RendererDef& def);

}  // namespace engine::render
