/*
 * Keeps child objects in step with the laid out markup. Refresh collects the label's inputs in a
 * Key and stops there while it equals the last one; otherwise Rebuild parses the text, lays it out
 * and fills one child per placed run. Plain runs and link runs have separate pools, reused by
 * index, and leftover children are switched off. A press on a link's child goes from its OnClick
 * to the label's ClickLink, which raises the notification.
 */
#include "packages/richtext/rich_text_label.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace pkg::richtext {
namespace {

namespace ui = engine::ui;

// Room added right of a run's measured width, so rounding in the drawn size never clips a glyph.
constexpr float kRunSlack_ref = 2.0f;

// Where the underline sits above the bottom of a run's line, and how thick it is, per font size.
constexpr float kUnderlineRise = 0.16f;
constexpr float kUnderlineThickness = 0.07f;
constexpr float kUnderlineMinThickness_ref = 1.5f;

// A soft highlight behind a focused link rather than the opaque ring a button's face covers.
constexpr glm::vec4 kLinkFocusColor{1.0f, 0.85f, 0.3f, 0.35f};

}  // namespace

void RichTextLabel::ClickLink(const std::string& name) {
    linkClicked.Raise(name);
}

// A click is dropped when the button can't be used or its handle no longer finds a label.
void RichTextLinkPiece::OnClick() {
    if (!IsInteractable()) return;
    if (RichTextLabel* owner = label.Get()) owner->ClickLink(link);
}

// Divides the drawn width by the ratio of screen height to reference height. On a screen 2160 high
// with a reference of 1080 the scale is 2, so a rectangle 800 wide counts as 400.
glm::vec2 RichTextLabel::WidthAndScale() const {
    const auto* ui = engine().system<ui::UiSystem>();
    const auto* canvas = gameObject().GetComponentInParent<ui::Canvas>();
    if (ui && canvas && canvas->referenceResolution.y > 0) {
        const float scale = ui->screenSize().y / canvas->referenceResolution.y;
        const ui::Rect rect = ui->RectOf(engine(), gameObject());
        if (scale > 0 && rect.size().x > 0) return {rect.size().x / scale, scale};
    }
    // Without a usable canvas the offsets alone give the width, but only if both horizontal
    // anchors are equal. Otherwise the width is 0, which the layout takes as no wrapping.
    const auto* rect = gameObject().GetComponent<ui::UiRect>();
    if (rect && rect->anchorMin.x == rect->anchorMax.x)
        return {rect->offsetMax.x - rect->offsetMin.x, 1.0f};
    return {0.0f, 1.0f};
}

MeasureWidth RichTextLabel::MeasureAt(float scale) const {
    if (measure) return measure;
    auto* drawing = engine().system<engine::render::SceneRenderSystem>();
    if (!drawing) return FixedAdvanceMeasure();
    engine::render::Renderer* renderer = &drawing->renderer();
    // Holds a bare pointer to the renderer, so the function must not be kept for longer than that
    // lives; Rebuild uses it for one layout and drops it.
    return [renderer, scale](std::string_view run, float size, bool bold) {
        // Measures at the drawn size in whole pixels, at least 6, then scales back: size 24 at
        // scale 1.5 is measured at 36 and the width divided by 1.5.
        const int size_px = std::max(6, static_cast<int>(size * scale + 0.5f));
        const auto style =
            bold ? engine::render::FontStyle::Bold : engine::render::FontStyle::Regular;
        return static_cast<float>(renderer->MeasureText(run, size_px, style).x) / scale;
    };
}

void RichTextLabel::Refresh() {
    const glm::vec2 widthAndScale = WidthAndScale();
    // The scale belongs in the key because text is measured at a rounded pixel size, so the same
    // reference width can wrap differently on another screen.
    Key now{text,   fontSize,         color,           linkColor,
            hAlign, lineHeightFactor, widthAndScale.x, widthAndScale.y};
    if (now == built_) return;
    // Must be set before Rebuild, which reads the width and scale from it.
    built_ = std::move(now);
    Rebuild();
}

// Returns the object at `index`, making one when the pool is too short or the handle finds
// nothing. Callers count up from 0, so push_back puts a new object exactly at `index`.
engine::GameObject& RichTextLabel::Piece(std::vector<engine::Handle<engine::GameObject>>& pool,
                                         size_t index, bool link) {
    if (index < pool.size()) {
        if (engine::GameObject* kept = pool[index].Get()) {
            kept->SetActive(true);
            return *kept;
        }
    }
    engine::GameObject& made =
        gameObject().CreateChild((link ? "Link" : "Run") + std::to_string(index));
    made.AddComponent<ui::UiRect>();
    if (link) {
        // The focus highlight is drawn before the object's children: the text stays readable on it.
        auto& piece = made.AddComponent<RichTextLinkPiece>();
        piece.label = this;
        piece.focusColor = kLinkFocusColor;
        // Rebuild looks up both children by name and dereferences the result, so the names must
        // match there.
        engine::GameObject& shown = made.CreateChild("Text");
        shown.AddComponent<ui::UiRect>();
        shown.AddComponent<ui::Text>();
        engine::GameObject& underline = made.CreateChild("Underline");
        underline.AddComponent<ui::UiRect>();
        underline.AddComponent<ui::Image>().raycastTarget = false;
    } else {
        made.AddComponent<ui::Text>();
    }
    if (index < pool.size())
        pool[index] = &made;
    else
        pool.push_back(&made);
    return made;
}

namespace {

// The layout has already replaced a size of 0 with the label's own and broken the lines, so the
// size is used as it is and wrapping is off. Bottom alignment gives runs of different sizes on a
// line a common lower edge.
void Show(ui::Text& label, const PlacedRun& run, glm::vec4 tint) {
    label.text = run.text;
    label.fontSize = run.style.size;
    label.color = tint;
    label.bold = run.style.bold;
    label.hAlign = ui::HAlign::Left;
    label.vAlign = ui::VAlign::Bottom;
    label.wrap = false;
}

}  // namespace

void RichTextLabel::Rebuild() {
    const ParsedMarkup parsed = ParseMarkup(text);
    // The same message is not logged again on the next rebuild, such as when the width changes.
    if (!parsed.error.empty() && parsed.error != markupError_)
        engine::log::Warn("richtext", DebugName() + ": markup shown as written: " + parsed.error);
    markupError_ = parsed.error;
    LayoutDef def;
    def.width = built_.width;
    def.baseSize = fontSize;
    def.lineHeightFactor = lineHeightFactor;
    def.hAlign = hAlign;
    layout_ = LayoutRichText(parsed.spans, def, MeasureAt(built_.scale));

    size_t runCount = 0, linkCount = 0;
    std::string previousLink;
    for (const PlacedRun& run : layout_.runs) {
        const bool isLink = !run.style.link.empty();
        // A <color> tag wins even inside a link; next comes the link colour, then the label's own.
        const glm::vec4 tint = run.style.hasColor ? run.style.color : isLink ? linkColor : color;
        const glm::vec2 at{run.x, run.y};
        if (!isLink) {
            // Plain text in between makes a second link of the same name a stop of its own.
            previousLink.clear();
            engine::GameObject& shown = Piece(runs_, runCount++, false);
            shown.GetComponent<ui::UiRect>()->Place({0, 0}, {0, 0}, at,
                                                    {run.width + kRunSlack_ref, run.height});
            Show(*shown.GetComponent<ui::Text>(), run, tint);
            continue;
        }
        engine::GameObject& hit = Piece(links_, linkCount++, true);
        hit.GetComponent<ui::UiRect>()->Place({0, 0}, {0, 0}, at, {run.width, run.height});
        auto& piece = *hit.GetComponent<RichTextLinkPiece>();
        piece.link = run.style.link;
        // A link wrapped onto more lines is one stop for the keyboard and pad: its first piece.
        piece.navigable = run.style.link != previousLink;
        // A style change inside a link, such as a bold word, also splits it into pieces, and the
        // later ones are no extra stops either.
        previousLink = run.style.link;
        engine::GameObject& shown = *hit.Find("Text");
        shown.GetComponent<ui::UiRect>()->Stretch({0, 0});
        // Only the Text gets the slack; the button keeps the run's width, so it doesn't reach into
        // the next run.
        shown.GetComponent<ui::UiRect>()->offsetMax.x = kRunSlack_ref;
        Show(*shown.GetComponent<ui::Text>(), run, tint);
        engine::GameObject& underline = *hit.Find("Underline");
        // Size 24 gives 24 * 0.07 = 1.68; size 16 would give 1.12, so the minimum of 1.5 applies.
        const float thickness =
            std::max(kUnderlineMinThickness_ref, run.style.size * kUnderlineThickness);
        // Anchored to the bottom left and moved up, by 24 * 0.16 = 3.84 at size 24.
        underline.GetComponent<ui::UiRect>()->Place(
            {0, 1}, {0, 1}, {0, -run.style.size * kUnderlineRise}, {run.width, thickness});
        underline.GetComponent<ui::Image>()->color = tint;
    }
    // Spares stay in the pool, so Piece can switch them on again when the text grows.
    for (size_t i = runCount; i < runs_.size(); ++i)
        if (engine::GameObject* spare = runs_[i].Get()) spare->SetActive(false);
    for (size_t i = linkCount; i < links_.size(); ++i)
        if (engine::GameObject* spare = links_[i].Get()) spare->SetActive(false);
}

}  // namespace pkg::richtext
