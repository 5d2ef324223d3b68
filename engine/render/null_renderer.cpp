/*
 * Stands in for a drawing backend without touching a graphics context. Uploads and render targets
 * get fresh ids from one shared counter, while the pictures themselves are dropped. What callers
 * can read back is kept: the quality, the size of each live target and the UI count of the last
 * Render. Text goes through a real TextCache whose upload callbacks are replaced by stubs.
 */
#include <glm/common.hpp>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/render/renderer_backends_internal.h"

namespace engine::render {
namespace {

// Hands out ids and keeps its quality so game code runs unchanged, but draws nothing.
class NullRenderer final : public Renderer {
  public:
    explicit NullRenderer(const RendererDef& def) : quality_(def.quality), text_(TextDef(def)) {}

    bool IsNull() const override { return true; }
    MeshId UploadMesh(const MeshData& mesh) override {
        if (!mesh.IsConsistent()) {
            log::Warn("render", "mesh data is inconsistent; not uploaded");
            return {};
        }
        // Incrementing before use makes 1 the first id handed out, so 0 is not given to a real
        // resource.
        return MeshId{++next_id_};
    }
    void DestroyMesh(MeshId) override {}
    TextureId UploadTexture(const Image& image, const TextureDef&) override {
        return image.IsEmpty() ? TextureId{} : TextureId{++next_id_};
    }
    // Only render targets have an entry here; erasing an ordinary texture's id finds nothing and
    // does no harm.
    void DestroyTexture(TextureId texture) override { target_sizes_.erase(texture.index); }
    void Apply(const RenderQuality& quality) override { quality_ = quality; }
    const RenderQuality& Quality() const override { return quality_; }
    TextureId CreateRenderTarget(glm::ivec2 size_px) override {
        const TextureId id{++next_id_};
        // Each axis is clamped separately: a request for 10x9000 is remembered as 16x8192.
        target_sizes_[id.index] = glm::clamp(size_px, glm::ivec2(16), glm::ivec2(8192));
        return id;
    }
    glm::ivec2 RenderTargetSize(TextureId target) const override {
        auto it = target_sizes_.find(target.index);
        return it == target_sizes_.end() ? glm::ivec2(0) : it->second;
    }
    void RenderToTarget(TextureId, const FrameDesc&, const CameraView&) override {}
    Image ReadTarget(TextureId) override { return {}; }
    // Nothing is drawn, but the UI's clipping is honoured in the count, as the GL pass would.
    void Render(const FrameDesc& frame) override {
        // Starting from zero keeps counts from adding up over frames. Stats() returns a reference
        // to this object, so a caller holding it sees the new values.
        stats_ = {};
        stats_.ui_drawn = CountUiCommandsInClip(frame.ui);
    }
    void PresentTo(glm::ivec2) override {}
    Image ReadFrame() override { return {}; }
    void Finish() override {}
    // Measured for real, so UI layout matches a drawing run.
    glm::ivec2 MeasureText(std::string_view text, int size_px, FontStyle style) override {
        return text_.Measure(text, size_px, style);
    }
    bool CanDrawText(std::string_view text, FontStyle style) override {
        return text_.CanDraw(text, style);
    }
    const RenderStats& Stats() const override { return stats_; }

  private:
    // Real fonts and metrics, pretend textures.
    TextCacheDef TextDef(const RendererDef& def) {
        TextCacheDef text;
        text.regular_font = def.regular_font;
        text.bold_font = def.bold_font;
        text.symbol_font = def.symbol_font;
        // The callback captures this and bumps next_id_, so the renderer must stay at one address
        // for as long as the cache may call it.
        text.upload = [this](const AtlasPage&) { return TextureId{++next_id_}; };
        text.update = [](TextureId, const AtlasPage&, AtlasRegion) {};
        return text;
    }

    RenderQuality quality_;
    RenderStats stats_;
    std::uint32_t next_id_ = 0;
    std::unordered_map<std::uint32_t, glm::ivec2> target_sizes_;
    // Declared last so that next_id_ is initialised before the cache is built with a callback that
    // uses it, and outlives the cache on destruction.
    TextCache text_;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer(const RendererDef& def) {
    return std::make_unique<NullRenderer>(def);
}

}  // namespace engine::render
