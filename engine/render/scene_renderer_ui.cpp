// SceneRenderSystem::AddUi: the laid-out widgets as the frame's UI draw list. Elements that their
// scroll viewport hides wholly are left out; the ones it cuts are drawn under its clip rect.

#include <algorithm>
#include <glm/trigonometric.hpp>

#include "engine/core/image_file.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine::render {
namespace {

// How far the focus ring stands out around the focused widget, in reference pixels.
constexpr float kFocusRing_ref = 4.0f;

bool SameRect(const ui::Rect& a, const ui::Rect& b) {
    return a.min == b.min && a.max == b.max;
}

}  // namespace

// A sprite not uploaded yet may name an image file in resources(): it is read and uploaded now,
// once (a file that can't be read is not tried again).
TextureId SceneRenderSystem::SpriteTexture(Engine& engine, const std::string& sprite) {
    const TextureId known = TextureFor(sprite);
    if (!known.IsNull() || sprite.empty() || triedImageFiles_.count(sprite)) return known;
    triedImageFiles_.insert(sprite);
    const auto file = engine.resources().Load<ImageFile>(sprite);
    if (!file) return known;
    const Image image = LoadImageFile(file->file);
    if (image.IsEmpty()) return known;
    TextureDef def;
    def.repeat = false;
    def.mipmaps = false;  // pictures are drawn near their own size; levels would cost ms each
    AddTexture(sprite, image, def);
    return TextureFor(sprite);
}

void SceneRenderSystem::AddUi(Engine& engine) {
    uiTextures_.clear();
    if (!ui_) return;
    // The UI is laid out in window pixels; the target may be smaller (dynamic resolution).
    const glm::vec2 target = glm::vec2(renderer_.Quality().resolution);
    const glm::vec2 screen = ui_->screenSize();
    const glm::vec2 k = screen.x > 0 && screen.y > 0 ? target / screen : glm::vec2(1.0f);
    auto toTarget = [&](const ui::Rect& r) { return UiRect{r.min * k, r.max * k}; };
    const ui::Rect whole{{0, 0}, screen};
    ui::Rect clip = whole;
    const ui::Selectable* focused = ui_->focusVisible() ? ui_->focused() : nullptr;
    for (const ui::LaidOutElement& e : ui_->Layout(engine)) {
        if (!e.visible()) continue;
        if (!SameRect(e.clip, clip)) {
            clip = e.clip;
            if (SameRect(clip, whole))
                frame_.ui.ResetClip();
            else
                frame_.ui.SetClip(toTarget(clip));
        }
        const glm::vec4 tint = e.selectable ? e.selectable->StateTint() : glm::vec4(1.0f);
        const float radius = e.image ? e.image->cornerRadius * e.scale * k.y : 0.0f;
        if (e.selectable && e.selectable == focused) {
            const glm::vec2 ring = glm::vec2(kFocusRing_ref * e.scale) * k;
            const UiRect r = toTarget(e.rect);
            frame_.ui.Rect({r.min - ring, r.max + ring}, e.selectable->focusColor, radius + ring.y);
        }
        if (e.image && e.image->enabled()) {
            const ui::Image& img = *e.image;
            const TextureId tex = SpriteTexture(engine, img.sprite);
            if (!tex.IsNull()) uiTextures_.insert(tex.Key());  // a camera's target is drawn only while shown
            if (tex.IsNull() && img.fillMethod == ui::FillMethod::None && img.rotationDeg == 0.0f) {
                frame_.ui.Rect(toTarget(e.rect), img.color * tint, radius,
                               img.outlineWidth * e.scale * k.y, img.outlineColor * tint);
            } else {
                UiImage out;
                out.rect = toTarget(e.rect);
                out.texture = tex;
                out.tint = img.color * tint;
                out.fill = img.fillMethod;
                out.fill_amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
                out.rotation_rad = glm::radians(img.rotationDeg);
                frame_.ui.Image(out);
            }
        }
        if (e.text && e.text->enabled() && !e.text->text.empty()) {
            UiText t;
            t.rect = toTarget(e.rect);
            t.text = e.text->text;
            t.size_px = std::max(6, static_cast<int>(e.text->fontSize * e.scale * k.y + 0.5f));
            t.colour = e.text->color * glm::vec4(1, 1, 1, tint.a);
            t.style = e.text->bold ? FontStyle::Bold : FontStyle::Regular;
            t.h_align = e.text->hAlign;
            t.v_align = e.text->vAlign;
            t.wrap = e.text->wrap;
            frame_.ui.Text(t);
        }
    }
    if (!SameRect(clip, whole)) frame_.ui.ResetClip();
}

}  // namespace engine::render
