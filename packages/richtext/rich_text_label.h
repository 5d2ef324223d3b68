#pragma once
// RichTextLabel: a UI label that draws markup (markup.h) wrapped to its rectangle's width. It lays
// its text out in runs of one style and shows each run as a child Text; each run of a link is a
// pressable child (RichTextLinkPiece) holding its Text and an underline, so a link is clicked or
// tapped, and reached by arrows, Tab or the d-pad and pressed with Enter or A like any button (a
// link wrapped onto two lines is one stop). A click on a link raises `linkClicked` with its name.
//
// The label lays out again when its text, size, colours or width change (checked each frame,
// cheaply). Text is measured by the renderer at the size it is drawn; without one (headless),
// by a fixed advance.
//
//     auto& label = object.AddComponent<pkg::richtext::RichTextLabel>();
//     label.text = "Read the <link=terms>terms</link>.";
//     label.linkClicked.Subscribe(*this, &Terms::OnLink);

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/alignment.h"
#include "engine/ui/button.h"
#include "engine/ui/notification.h"
#include "packages/richtext/rich_text_layout.h"

namespace pkg::richtext {

class RichTextLabel : public engine::Component {
  public:
    std::string text;        // markup
    float fontSize = 24.0f;  // reference pixels, for text outside <size> tags
    glm::vec4 color{1.0f};
    glm::vec4 linkColor{0.45f, 0.78f, 1.0f, 1.0f};
    engine::ui::HAlign hAlign = engine::ui::HAlign::Left;
    float lineHeightFactor = 1.25f;
    // Replaces the renderer's measure (tests); empty: the renderer's, or a fixed advance.
    MeasureWidth measure;

    engine::ui::Notification<const std::string&> linkClicked;

    // Lays out now if anything changed (the label also does so each frame by itself).
    void Refresh();
    const RichTextLayout& layout() const { return layout_; }
    // Why the markup is shown plain; empty when it is well formed.
    const std::string& markupError() const { return markupError_; }
    // The link under `point`, in reference pixels from the label's top-left; empty when none.
    std::string LinkAt(glm::vec2 point) const { return layout_.LinkAt(point.x, point.y); }
    // What a click on the link `name` does: raises linkClicked.
    void ClickLink(const std::string& name);

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

  private:
    struct Key {
        std::string text;
        float fontSize = 0.0f;
        glm::vec4 color{0.0f};
        glm::vec4 linkColor{0.0f};
        engine::ui::HAlign hAlign = engine::ui::HAlign::Left;
        float lineHeightFactor = 0.0f;
        float width = -1.0f;
        float scale = 0.0f;
        bool operator==(const Key&) const = default;
    };
    // The label's width in reference pixels and the canvas scale it is drawn at.
    glm::vec2 WidthAndScale() const;
    MeasureWidth MeasureAt(float scale) const;
    void Rebuild();
    engine::GameObject& Piece(std::vector<engine::Handle<engine::GameObject>>& pool, size_t index,
                              bool link);

    Key built_;
    RichTextLayout layout_;
    std::string markupError_;
    std::vector<engine::Handle<engine::GameObject>> runs_;
    std::vector<engine::Handle<engine::GameObject>> links_;
};

// The pressable part of one run of a link.
class RichTextLinkPiece : public engine::ui::Button {
  public:
    std::string link;
    engine::Handle<RichTextLabel> label;

    void OnClick() override;
};

}  // namespace pkg::richtext
