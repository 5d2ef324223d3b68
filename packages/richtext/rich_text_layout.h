#pragma once
// Lays styled spans out in lines of a given width: words go on a line while they fit and a line
// breaks at spaces and '\n'; a word wider than the whole width is cut between characters. Each
// line is as tall as its largest text. Measuring is the caller's (the label asks the renderer;
// tests pass a fixed-width font), so this is plain arithmetic in reference pixels.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/alignment.h"
#include "packages/richtext/markup.h"

namespace pkg::richtext {

// The width of `text` drawn at `size` (reference pixels), bold or not.
using MeasureWidth = std::function<float(std::string_view text, float size, bool bold)>;

struct LayoutDef {
    float width = 0.0f;              // reference pixels; <= 0: no wrapping
    float baseSize = 28.0f;          // the size of text outside <size> tags
    float lineHeightFactor = 1.25f;  // a line's height as a multiple of its largest size
    engine::ui::HAlign hAlign = engine::ui::HAlign::Left;  // of each line within `width`
};

// One piece of text of one style on one line, with its box from the top-left of the layout.
struct PlacedRun {
    std::string text;
    SpanStyle style;  // size already resolved (never 0)
    float x = 0.0f;
    float y = 0.0f;  // the top of its line
    float width = 0.0f;
    float height = 0.0f;  // its line's height
    int line = 0;
};

struct RichTextLayout {
    std::vector<PlacedRun> runs;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // of all lines
    int lineCount = 0;

    // The name of the link whose run contains `point` (layout coordinates); empty when none.
    std::string LinkAt(float x, float y) const;
};

RichTextLayout LayoutRichText(const std::vector<Span>& spans, const LayoutDef& def,
                              const MeasureWidth& measure);

// A measure without fonts: every character (UTF-8 code point) `advance` times the size wide,
// bold 10% wider. For tests and for a label drawn by no renderer.
MeasureWidth FixedAdvanceMeasure(float advance = 0.55f);

}  // namespace pkg::richtext
