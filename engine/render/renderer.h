#pragma once
// The forward renderer: owns meshes and textures, draws a FrameDesc into an off-screen target of
// the render resolution, then stretches that target over the window (the target follows the
// window's aspect unless a caller picks another, so normalised pointer positions map straight
// onto target pixels). An OpenGL 3.3 core or ES 3.0 context must be current when the GL backend is
// created and used; the Null backend draws nothing and needs no context (tests, --headless).

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/frame_desc.h"
#include "engine/render/image.h"
#include "engine/render/mesh_data.h"
#include "engine/render/text_cache.h"

namespace engine::render {

enum class RenderBackend { OpenGl, Null };

// How finely the renderer draws, whatever the scene: the platform sets it from the device's quality
// level. What a scene looks like (sky, fog, ambient, a flash) is its engine::RenderSettings.
struct RenderQuality {
    glm::ivec2 resolution{1280, 720};  // off-screen target in pixels
    bool shadows = true;
    float particle_density = 1.0f;     // 0..1, multiplies ParticleFall::count
    int msaa_samples = 0;              // 0 = none, else 2/4 (costly on software GL)

    bool operator==(const RenderQuality&) const = default;
};

struct TextureDef {
    bool repeat = true;     // wrap (tiling) or clamp to the edge
    bool mipmaps = true;
    bool smooth = true;     // linear filtering; false = nearest pixel
};

struct RendererDef {
    RenderBackend backend = RenderBackend::OpenGl;
    RenderQuality quality;
    std::filesystem::path regular_font = kDefaultFontPath;
    std::filesystem::path bold_font = kDefaultBoldFontPath;
    std::filesystem::path symbol_font = kDefaultSymbolFontPath;  // icons (see text_cache.h)
    // Where linked programs are kept for the next run (a folder of the player's data); empty:
    // every run compiles them.
    std::filesystem::path program_cache_dir;
};

class Renderer {
public:
    // Falls back to the Null backend (with a log line) when GL can't be set up.
    static std::unique_ptr<Renderer> Create(const RendererDef& def);
    virtual ~Renderer() = default;

    virtual bool IsNull() const = 0;

    // Resources. Invalid data logs and gives an empty id; destroying an empty or stale id is a no-op.
    virtual MeshId UploadMesh(const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshId mesh) = 0;
    virtual TextureId UploadTexture(const Image& image, const TextureDef& def = {}) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    // Loads a picture file; a missing file logs its path and gives an empty id.
    TextureId LoadTexture(const std::filesystem::path& path, const TextureDef& def = {});

    virtual void Apply(const RenderQuality& quality) = 0;
    virtual const RenderQuality& Quality() const = 0;

    // Render targets: textures that cameras draw into, each of its own size, drawn like any other
    // texture (UI images, materials) and freed by DestroyTexture. The size is clamped to 16..8192.
    virtual TextureId CreateRenderTarget(glm::ivec2 size_px) = 0;
    virtual glm::ivec2 RenderTargetSize(TextureId target) const = 0;  // 0x0 for other ids
    // Draws the scene of `frame` (not its UI) as seen from `view` into `target`, at the target's
    // size and aspect. Call it before the Render of the frame that shows the target; any other id
    // draws nothing.
    virtual void RenderToTarget(TextureId target, const FrameDesc& frame, const CameraView& view) = 0;
    // The picture in a render target, rows top to bottom (empty for the Null backend); for tests
    // and tools.
    virtual Image ReadTarget(TextureId target) = 0;

    // Draws the frame into the off-screen target. Stats() then count it with the render targets
    // drawn since the previous Render.
    virtual void Render(const FrameDesc& frame) = 0;
    // Copies the target onto the current window's framebuffer, stretched to `window_px`.
    virtual void PresentTo(glm::ivec2 window_px) = 0;
    // The last rendered picture at the render resolution (empty for the Null backend).
    virtual Image ReadFrame() = 0;
    // Blocks until the GPU has finished every command so far (benchmarks timing whole frames).
    virtual void Finish() = 0;

    // Pixel size of a text line as the UI pass would draw it.
    virtual glm::ivec2 MeasureText(std::string_view text, int size_px, FontStyle style = FontStyle::Regular) = 0;
    // Whether the UI pass has a picture for every code point of `text` (icons need the symbol
    // font): a label can show words instead of an icon that would not draw.
    virtual bool CanDrawText(std::string_view text, FontStyle style = FontStyle::Regular) = 0;
    virtual const RenderStats& Stats() const = 0;
};

}  // namespace engine::render
