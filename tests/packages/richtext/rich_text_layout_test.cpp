/*
 * Checks the pure layout step, without an engine: markup is parsed into spans, and LayoutRichText
 * places them as runs with a line number, position and size. Widths come from a fixed advance per
 * character, so every expected number can be worked out by hand. The tests cover wrapping, line
 * heights, alignment, finding links by position and broken bytes.
 */
#include "packages/richtext/rich_text_layout.h"

#include <gtest/gtest.h>

namespace pkg::richtext {
namespace {

// Every character is 10 reference pixels wide at size 20 (0.5 of the size), bold 11.
const MeasureWidth kMeasure = FixedAdvanceMeasure(0.5f);

// Base text is 20 high with a factor of 1.25, so an ordinary line is 25 high.
RichTextLayout Lay(const std::string& markup, float width,
                   engine::ui::HAlign align = engine::ui::HAlign::Left) {
    LayoutDef def;
    def.width = width;
    def.baseSize = 20;
    def.lineHeightFactor = 1.25f;
    def.hAlign = align;
    return LayoutRichText(ParseMarkup(markup).spans, def, kMeasure);
}

// Joins the runs of each line, so a word split by a style change reads as one again. A line
// without runs stays an empty string, and a layout of no lines gives an empty list.
std::vector<std::string> Lines(const RichTextLayout& layout) {
    std::vector<std::string> lines(static_cast<size_t>(layout.lineCount));
    for (const PlacedRun& run : layout.runs) lines[static_cast<size_t>(run.line)] += run.text;
    return lines;
}

using Strings = std::vector<std::string>;

TEST(RichTextLayoutTest, WrapsBetweenWordsToTheWidth) {
    struct Case {
        const char* markup;
        float width;
        Strings lines;
    };
    // Width 0 means no wrapping. "one two" is 70 wide, so it fits in 70 but not in 69, and the
    // space at a break is dropped. "bold" changes style halfway but wraps as one word: 30 for "go
    // " plus 22 and 20 make 72, over 60. A word wider than the line is cut, here every 4
    // characters.
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"one\ntwo", 500, {"one", "two"}},
        {"one\n\ntwo", 500, {"one", "", "two"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"go <b>bo</b>ld now", 60, {"go", "bold", "now"}},
        {"", 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(Lay(c.markup, c.width)), c.lines) << c.markup << " in " << c.width;
}

TEST(RichTextLayoutTest, RunsSitSideBySideAndLinesStackByTheirTallestText) {
    const RichTextLayout layout = Lay("a <size=40>B</size> c\nd", 0);
    ASSERT_EQ(layout.runs.size(), 4u);
    EXPECT_FLOAT_EQ(layout.runs[0].x, 0);
    EXPECT_FLOAT_EQ(layout.runs[0].width, 20);  // "a "
    EXPECT_FLOAT_EQ(layout.runs[1].x, 20);
    EXPECT_FLOAT_EQ(layout.runs[1].width, 20);  // "B" at 40
    EXPECT_FLOAT_EQ(layout.runs[2].x, 40);
    // A run takes the height of its line, 40 x 1.25 = 50, even where its own text is small. The
    // second line adds 25, for a total of 75.
    EXPECT_FLOAT_EQ(layout.runs[0].height, 50) << "the 40 px letter sets the first line";
    EXPECT_FLOAT_EQ(layout.runs[3].y, 50);
    EXPECT_FLOAT_EQ(layout.runs[3].height, 25);
    EXPECT_FLOAT_EQ(layout.height, 75);
    EXPECT_FLOAT_EQ(layout.width, 60);
}

TEST(RichTextLayoutTest, LinesAlignWithinTheWidth) {
    const RichTextLayout centred = Lay("ab\nabcd", 100, engine::ui::HAlign::Center);
    // The 100 wide line has 80 left beside "ab" and 60 beside "abcd"; centring puts half before
    // the text, right alignment all of it.
    EXPECT_FLOAT_EQ(centred.runs[0].x, 40);
    EXPECT_FLOAT_EQ(centred.runs[1].x, 30);
    const RichTextLayout right = Lay("ab", 100, engine::ui::HAlign::Right);
    EXPECT_FLOAT_EQ(right.runs[0].x, 80);
}

TEST(RichTextLayoutTest, ALinkIsHitWhereItsTextIsOnEveryLineItSpans) {
    // "read the " is 90 wide; the link "terms of use" wraps after "terms".
    const RichTextLayout layout = Lay("read the <link=terms>terms of use</link> now", 150);
    ASSERT_EQ(Lines(layout), (Strings{"read the terms", "of use now"}));
    // The link covers x 90 to 140 on the first line, y 0 to 25, and x 0 to 60 on the second, y 25
    // to 50. The points lie just inside and just outside those areas.
    EXPECT_EQ(layout.LinkAt(95, 10), "terms");
    EXPECT_EQ(layout.LinkAt(139, 24), "terms");
    EXPECT_EQ(layout.LinkAt(5, 30), "terms") << "its second line";
    EXPECT_EQ(layout.LinkAt(85, 10), "") << "before it";
    EXPECT_EQ(layout.LinkAt(145, 10), "") << "past its end";
    EXPECT_EQ(layout.LinkAt(65, 30), "") << "the plain word after it";
    EXPECT_EQ(layout.LinkAt(95, 60), "") << "below the text";
}

TEST(RichTextLayoutTest, AStrayByteOrAnOddCodePointNeverStopsTheLayout) {
    // FF and FE never occur in UTF-8, and the length of 12 ends the text on E2, which announces
    // two more bytes that don't follow. The explicit length sets where the text is cut.
    const std::string odd = std::string("caf\xC3\xA9 \xFF\xFE x \xE2\x82", 12);
    const RichTextLayout layout = Lay(odd, 30);
    EXPECT_GT(layout.lineCount, 1);
}

}  // namespace
}  // namespace pkg::richtext
