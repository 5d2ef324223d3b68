#pragma once
// The rich label's markup: plain text with a few tags that nest.
//
//     <b>bold</b>
//     <color=#rrggbb>coloured</color>        also #rrggbbaa; hex digits in either case
//     <size=24>bigger</size>                 reference pixels, 1..200
//     <link=terms>the terms</link>           a link named "terms" (quotes around the name are
//                                            dropped); links don't nest
//     &lt; &gt; &amp;                        a literal <, > and &
//
// A '<' that is not followed by a letter or '/' is text ("a < b" needs no escape). Markup that is
// not well formed (an unknown tag, a bad colour or size, a closing tag that doesn't match the open
// one, a tag left open, a '<' without its '>') is shown as it was written, tags and all, as one
// plain run: the writer sees the mistake instead of losing the text.

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pkg::richtext {

struct SpanStyle {
    bool bold = false;
    bool hasColor = false;
    glm::vec4 color{1.0f};  // 0..1 RGBA, used when hasColor
    float size = 0.0f;      // reference pixels; 0: the label's own size
    std::string link;       // the link's name; empty: not a link

    bool operator==(const SpanStyle&) const = default;
};

struct Span {
    std::string text;
    SpanStyle style;

    bool operator==(const Span&) const = default;
};

struct ParsedMarkup {
    std::vector<Span> spans;  // neighbours never share a style; no empty span
    std::string error;        // empty when well formed; else what was wrong and where (byte offset)
};

ParsedMarkup ParseMarkup(std::string_view markup);

// The text of `markup` with the tags taken out and escapes resolved (the raw text when malformed).
std::string PlainTextOf(std::string_view markup);

}  // namespace pkg::richtext
