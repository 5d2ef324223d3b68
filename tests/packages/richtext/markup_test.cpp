/*
 * Checks how markup text turns into styled spans. Tables of markup go through ParseMarkup: the
 * first compares spans and expects an empty error, the second expects a reason and the whole
 * source back as one plain span. PlainTextOf follows the same rule, dropping the tags of good
 * markup and returning bad markup untouched.
 */
#include "packages/richtext/markup.h"

#include <gtest/gtest.h>

namespace pkg::richtext {
namespace {

// Like the three helpers after it, starts from the default style and changes one property, so a
// comparison also fails if the parser sets anything more.
SpanStyle Bold() {
    SpanStyle s;
    s.bold = true;
    return s;
}
SpanStyle Colored(glm::vec4 c) {
    SpanStyle s;
    s.hasColor = true;
    s.color = c;
    return s;
}
SpanStyle Sized(float size) {
    SpanStyle s;
    s.size = size;
    return s;
}
SpanStyle Link(std::string name) {
    SpanStyle s;
    s.link = std::move(name);
    return s;
}

TEST(MarkupTest, WellFormedMarkupBecomesStyledSpans) {
    // Nested tags add up in a single style, whichever is outermost.
    SpanStyle boldLink = Link("terms");
    boldLink.bold = true;
    SpanStyle bigRed = Colored({1, 0, 0, 1});
    bigRed.size = 30;
    struct Case {
        const char* markup;
        std::vector<Span> spans;
    };
    // A tag pair with nothing inside gives no span, and neighbours of equal style are joined, so y
    // and z become "yz". Hex 80 is 128, an alpha of 128/255. A "<" before a space is plain text,
    // and an escaped &lt;b&gt; is not taken for a tag.
    const Case cases[] = {
        {"plain", {{"plain", {}}}},
        {"", {}},
        {"a <b>bold</b> word", {{"a ", {}}, {"bold", Bold()}, {" word", {}}}},
        {"<color=#FF0000><size=30>hot</size></color>", {{"hot", bigRed}}},
        {"<color=#00ff0080>half</color>", {{"half", Colored({0, 1, 0, 128 / 255.0f})}}},
        {"<size=12>s</size>", {{"s", Sized(12)}}},
        {"<b><link=terms>the terms</link></b>", {{"the terms", boldLink}}},
        {"<link=\"terms\">t</link>", {{"t", Link("terms")}}},
        {"<b></b>x<b>y</b><b>z</b>", {{"x", {}}, {"yz", Bold()}}},
        {"1 < 2 &amp; 3 &gt; 2 &lt;b&gt;", {{"1 < 2 & 3 > 2 <b>", {}}}},
        {"fish & chips", {{"fish & chips", {}}}},
    };
    for (const Case& c : cases) {
        const ParsedMarkup parsed = ParseMarkup(c.markup);
        EXPECT_EQ(parsed.error, "") << c.markup;
        EXPECT_EQ(parsed.spans, c.spans) << c.markup;
    }
}

TEST(MarkupTest, MalformedMarkupIsShownAsWrittenAndSaysWhy) {
    struct Case {
        const char* markup;
        const char* why;
    };
    const Case cases[] = {
        {"<b>never closed", "left open"},
        {"<b>crossed <size=20>tags</b></size>", "closes no open tag"},
        {"stray </b> close", "closes no open tag"},
        {"<i>unknown</i>", "unknown tag <i>"},
        {"<color=red>named</color>", "bad colour 'red'"},
        {"<color=#12345>short</color>", "bad colour"},
        {"<color=#GG0000>not hex</color>", "bad colour"},
        {"<size=0>none</size>", "bad size"},
        {"<size=12px>unit</size>", "bad size"},
        {"<size=99999999999>huge</size>", "bad size"},
        {"<link=>nameless</link>", "without a name"},
        {"<link=a><link=b>x</link></link>", "link inside a link"},
        {"<b=1>x</b>", "takes no value"},
        {"<color>x</color>", "needs a value"},
        {"cut <b", "without '>'"},
    };
    for (const Case& c : cases) {
        const ParsedMarkup parsed = ParseMarkup(c.markup);
        // Looks for a fragment anywhere in the reason, so the wording around it is free to change.
        EXPECT_NE(parsed.error.find(c.why), std::string::npos) << c.markup << ": " << parsed.error;
        ASSERT_EQ(parsed.spans.size(), 1u) << c.markup;
        // Even the parts before the mistake, such as an opened <b>, must leave no style and no
        // split behind.
        EXPECT_EQ(parsed.spans[0].text, c.markup);
        EXPECT_EQ(parsed.spans[0].style, SpanStyle{}) << c.markup;
    }
}

TEST(MarkupTest, PlainTextDropsTheTags) {
    EXPECT_EQ(PlainTextOf("Read <b>the <link=t>terms</link></b>."), "Read the terms.");
    EXPECT_EQ(PlainTextOf("<b>oops"), "<b>oops");
}

}  // namespace
}  // namespace pkg::richtext
