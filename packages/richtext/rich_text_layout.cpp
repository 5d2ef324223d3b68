/*
 * Breaks styled spans into lines of placed runs. PiecesOf cuts the spans into words, spaces and
 * line breaks; LayoutRichText walks these and decides where lines end, while LineBuilder collects
 * the current line and places its runs when Break is called. Finish comes last and only once: it
 * closes the open line, totals the size, aligns the runs and moves the result out. Widths all come
 * from the measure function passed in.
 */
#include "packages/richtext/rich_text_layout.h"

#include <algorithm>

namespace pkg::richtext {
namespace {

// Bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte, so any input moves on).
size_t SequenceLength(unsigned char lead) {
    // The high bits of the first byte tell the length: 0xE2 & 0xF0 is 0xE0, so that sequence has
    // three bytes.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

enum class PieceKind { Word, Space, Newline };

// Points into the caller's spans without copying, so they must stay alive and unchanged while
// pieces are in use.
struct Piece {
    std::string_view text;
    const SpanStyle* style;
    PieceKind kind;
};

// The end of a span also ends a piece, so "ab" with only b bold gives two Word pieces in a row,
// which LayoutRichText treats as one word. Each '\n' is a piece of its own, so two in a row leave
// an empty line.
std::vector<Piece> PiecesOf(const std::vector<Span>& spans) {
    std::vector<Piece> pieces;
    for (const Span& span : spans) {
        const std::string_view text = span.text;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                pieces.push_back({text.substr(i, 1), &span.style, PieceKind::Newline});
                ++i;
                continue;
            }
            const bool space = text[i] == ' ' || text[i] == '\t';
            size_t end = i;
            while (end < text.size() && text[end] != '\n' &&
                   (text[end] == ' ' || text[end] == '\t') == space)
                ++end;
            pieces.push_back(
                {text.substr(i, end - i), &span.style, space ? PieceKind::Space : PieceKind::Word});
            i = end;
        }
    }
    return pieces;
}

class LineBuilder {
  public:
    LineBuilder(const LayoutDef& def, const MeasureWidth& measure) : def_(def), measure_(measure) {}

    float SizeOf(const SpanStyle& style) const {
        return style.size > 0 ? style.size : def_.baseSize;
    }
    float Width(std::string_view text, const SpanStyle& style) const {
        return measure_(text, SizeOf(style), style.bold);
    }
    bool Wraps() const { return def_.width > 0; }
    float pen() const { return pen_; }
    bool lineEmpty() const { return line_.empty(); }
    bool startedByWrap() const { return wrapped_; }

    // Extends the last run when the style matches. The members are compared one by one because the
    // run holds the resolved size while `style` may still say 0: with a base size of 24, 0 matches
    // a run of 24.
    void Add(std::string_view text, const SpanStyle& style, float width) {
        if (!line_.empty() && line_.back().style.link == style.link &&
            line_.back().style.bold == style.bold && line_.back().style.size == SizeOf(style) &&
            line_.back().style.hasColor == style.hasColor &&
            line_.back().style.color == style.color) {
            line_.back().text.append(text);
        } else {
            PlacedRun run;
            run.text = std::string(text);
            run.style = style;
            run.style.size = SizeOf(style);
            line_.push_back(std::move(run));
        }
        pen_ += width;
    }

    // Ends the current line; `byWrap` when the next one continues the same paragraph.
    void Break(bool byWrap, float emptyLineSize) {
        // Trims from the end backwards: a run left empty is removed and the one before it is
        // tried, until a run has nothing to trim. Before a written line break the spaces stay and
        // count towards the width.
        if (byWrap)
            while (!line_.empty() && TrimTrailingSpace(line_.back()))
                if (line_.back().text.empty()) line_.pop_back();
        if (line_.empty() && emptyLineSize <= 0.0f) {  // only spaces, dropped by the wrap
            pen_ = 0.0f;
            wrapped_ = byWrap;
            return;
        }
        float tallest = 0.0f;
        for (const PlacedRun& run : line_) tallest = std::max(tallest, run.style.size);
        // A line made only by a written break takes its height from the break's style: size 24
        // with a factor of 1.25 gives 30.
        if (line_.empty()) tallest = emptyLineSize;
        const float height = tallest * def_.lineHeightFactor;
        float x = 0.0f;
        for (PlacedRun& run : line_) {
            // Measured again as a whole, because spaces may have been trimmed and a joined run
            // need not be as wide as the sum of its parts, which is what pen_ holds.
            run.width = Width(run.text, run.style);
            run.x = x;
            run.y = top_;
            run.height = height;
            run.line = lineCount_;
            x += run.width;
        }
        // Gets one entry for each counted line, so that Align can look up a width by run.line.
        lineWidths_.push_back(x);
        for (PlacedRun& run : line_) out_.runs.push_back(std::move(run));
        line_.clear();
        top_ += height;
        ++lineCount_;
        pen_ = 0.0f;
        wrapped_ = byWrap;
    }

    RichTextLayout Finish() {
        // Text that ends in '\n' has no open line left here, so that last break adds no empty line
        // below it.
        if (!line_.empty()) Break(false, def_.baseSize);
        out_.lineCount = lineCount_;
        out_.height = top_;
        for (float w : lineWidths_) out_.width = std::max(out_.width, w);
        Align();
        return std::move(out_);
    }

  private:
    // Drops the spaces that end `run`; true when it had some.
    static bool TrimTrailingSpace(PlacedRun& run) {
        const size_t keep = run.text.find_last_not_of(" \t");
        const size_t size = keep == std::string::npos ? 0 : keep + 1;
        if (size == run.text.size()) return false;
        run.text.resize(size);
        return true;
    }
    void Align() {
        const float box = def_.width > 0 ? def_.width : out_.width;
        const float share = def_.hAlign == engine::ui::HAlign::Center  ? 0.5f
                            : def_.hAlign == engine::ui::HAlign::Right ? 1.0f
                                                                       : 0.0f;
        if (share == 0.0f) return;
        for (PlacedRun& run : out_.runs)
            run.x += std::max(0.0f, box - lineWidths_[static_cast<size_t>(run.line)]) * share;
    }

    // Both are references, so the definition and the measure function must outlive the builder.
    const LayoutDef& def_;
    const MeasureWidth& measure_;
    RichTextLayout out_;
    std::vector<PlacedRun> line_;
    std::vector<float> lineWidths_;
    float pen_ = 0.0f;
    float top_ = 0.0f;
    int lineCount_ = 0;
    // Tells a wrapped line, whose leading spaces are dropped, from the start of a paragraph, where
    // they are kept.
    bool wrapped_ = false;
};

// A word wider than a whole line: as many characters on each line as fit (at least one).
void PlaceByCharacters(LineBuilder& lines, const std::vector<Piece>& word, float width) {
    for (const Piece& piece : word) {
        size_t i = 0;
        while (i < piece.text.size()) {
            // The min keeps a sequence cut short at the end of the piece from reading past it.
            const size_t n = std::min(SequenceLength(static_cast<unsigned char>(piece.text[i])),
                                      piece.text.size() - i);
            const std::string_view character = piece.text.substr(i, n);
            const float w = lines.Width(character, *piece.style);
            // With a width of 50 and characters 20 wide, the third would reach 60, so each line
            // takes two. A character wider than the whole line still gets placed, on an empty
            // line.
            if (!lines.lineEmpty() && lines.pen() + w > width) lines.Break(true, 0.0f);
            lines.Add(character, *piece.style, w);
            i += n;
        }
    }
}

}  // namespace

std::string RichTextLayout::LinkAt(float x, float y) const {
    // The left and top edges belong to a run, the right and bottom ones don't, so a point on the
    // edge between two neighbours matches only one.
    for (const PlacedRun& run : runs)
        if (!run.style.link.empty() && x >= run.x && x < run.x + run.width && y >= run.y &&
            y < run.y + run.height)
            return run.style.link;
    return {};
}

RichTextLayout LayoutRichText(const std::vector<Span>& spans, const LayoutDef& def,
                              const MeasureWidth& measure) {
    LineBuilder lines(def, measure);
    const std::vector<Piece> pieces = PiecesOf(spans);
    size_t i = 0;
    while (i < pieces.size()) {
        const Piece& piece = pieces[i];
        if (piece.kind == PieceKind::Newline) {
            lines.Break(false, lines.SizeOf(*piece.style));
            ++i;
            continue;
        }
        if (piece.kind == PieceKind::Space) {
            // Spaces that would run past the width end the line instead; a wrapped line starts
            // with its first word.
            const float width = lines.Width(piece.text, *piece.style);
            if (lines.Wraps() && lines.pen() + width > def.width)
                lines.Break(true, 0.0f);
            else if (!(lines.lineEmpty() && lines.startedByWrap()))
                lines.Add(piece.text, *piece.style, width);
            ++i;
            continue;
        }
        // A word: the pieces up to the next space or line break, which may change style inside.
        std::vector<Piece> word;
        float width = 0.0f;
        for (; i < pieces.size() && pieces[i].kind == PieceKind::Word; ++i) {
            word.push_back(pieces[i]);
            width += lines.Width(pieces[i].text, *pieces[i].style);
        }
        // A word that doesn't fit moves to a new line first: at a width of 100 with the pen at 70,
        // a word 40 wide wraps whole. Only one wider than a full line is then cut up, and it too
        // begins on a fresh line.
        if (lines.Wraps() && !lines.lineEmpty() && lines.pen() + width > def.width)
            lines.Break(true, 0.0f);
        if (lines.Wraps() && width > def.width) {
            PlaceByCharacters(lines, word, def.width);
            continue;
        }
        for (const Piece& p : word) lines.Add(p.text, *p.style, lines.Width(p.text, *p.style));
    }
    return lines.Finish();
}

MeasureWidth FixedAdvanceMeasure(float advance) {
    return [advance](std::string_view text, float size, bool bold) {
        // Skips UTF-8 continuation bytes, so a character of several bytes counts once. Ten
        // characters at size 20 with an advance of 0.5 are 100 wide, or 110 in bold.
        float characters = 0.0f;
        for (char c : text)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) characters += 1.0f;
        return characters * advance * size * (bold ? 1.1f : 1.0f);
    };
}

}  // namespace pkg::richtext
