/*
 * Picks the backend at start-up and loads picture files for whichever one was chosen. Create turns
 * to the null renderer when GL can't be used, so a missing context doesn't stop the program.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/log/log.h"
#include "engine/render/renderer_backends_internal.h"

namespace engine::render {

std::unique_ptr<Renderer> Renderer::Create(const RendererDef& def) {
    if (def.backend == RenderBackend::Null) {
        return CreateNullRenderer(def);
    }
    if (SDL_GL_GetCurrentContext() == nullptr) {
        log::Error("render", "no current GL context; drawing nothing");
        return CreateNullRenderer(def);
    }
    // Epoxy asks the current context, so this must follow the check above.
    const GlslDialect dialect = epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300;
    if (auto gl = CreateGlRenderer(def, dialect)) {
        return gl;
    }
    log::Error("render", "GL renderer could not start; drawing nothing");
    return CreateNullRenderer(def);
}

TextureId Renderer::LoadTexture(const std::filesystem::path& path, const TextureDef& def) {
    const Image image = LoadImageFile(path);
    // Uploading through the virtual call lets both backends share this loader.
    return image.IsEmpty() ? TextureId{} : UploadTexture(image, def);
}

}  // namespace engine::render
