/*
 * Runs a rich text label inside a real screen, from markup to drawn texts to link clicks. The
 * fixture builds one label and a recorder subscribed to its clicks, then each test taps, presses
 * keys or changes the label and reads the result. A changed text or size shows only after another
 * Frame, so the tests run one before they look.
 */
#include "packages/richtext/rich_text_label.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_screen.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;

namespace pkg::richtext {
namespace {

// Hears the label's link clicks.
class LinkRecorder : public Component {
  public:
    std::vector<std::string> clicks;
    void OnLink(const std::string& name) { clicks.push_back(name); }
};

// A 300 x 200 label at (100, 100) of a 1280x720 screen (one reference pixel per screen pixel),
// 20 px text of 10 px per character.
class RichTextLabelTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    RichTextLabelTest() {
        Load([this](Scene&, GameObject& canvas) {
            GameObject& panel = canvas.CreateChild("Panel");
            panel.AddComponent<UiRect>();
            panel.AddComponent<Screen>();
            GameObject& box = panel.CreateChild("About");
            box.AddComponent<UiRect>().Place({0, 0}, {0, 0}, {100, 100}, {300, 200});
            label = &box.AddComponent<RichTextLabel>();
            label->fontSize = 20;
            label->measure = FixedAdvanceMeasure(0.5f);
            // Gives four runs: "Tap ", "here", " or " and "there". The second link sits inside a
            // bold tag, so link and bold have to combine.
            label->text = "Tap <link=first>here</link> or <b><link=second>there</link></b>";
            recorder = &box.AddComponent<LinkRecorder>();
            label->linkClicked.Subscribe(*recorder, &LinkRecorder::OnLink);
        });
        // The label lays out its text during a frame, so the texts exist only after this one.
        Frame();
    }
    // Gathers the texts under the label in run order. Texts left over from a longer markup must
    // not appear here, which the replacement test counts on.
    std::vector<const Text*> ShownTexts() const {
        std::vector<const Text*> out;
        for (const Text* t : label->gameObject().GetComponentsInChildren<Text>()) out.push_back(t);
        return out;
    }
    RichTextLabel* label = nullptr;
    LinkRecorder* recorder = nullptr;
};

TEST_F(RichTextLabelTest, DrawsEachRunAsATextWhereTheLayoutPutIt) {
    const auto texts = ShownTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1]->text, "here");
    EXPECT_NE(texts[1]->color, label->color) << "links stand out";
    EXPECT_TRUE(texts[3]->bold);
    // The label starts at x 100 and "Tap " takes 4 x 10 pixels, hence 140.
    const Rect here = ui.RectOf(engine, texts[1]->gameObject());
    EXPECT_FLOAT_EQ(here.min.x, 140);  // "Tap " is 40 wide
    EXPECT_FLOAT_EQ(here.min.y, 100);
}

TEST_F(RichTextLabelTest, ATapOnALinkReportsItsName) {
    Tap({160, 110});
    // Starting at 100, "Tap ", "here" and " or " take 40 each, so "there" begins at 220 and the
    // tap lands 20 pixels into it.
    Tap({100 + 40 + 40 + 40 + 20, 110});  // "there", after "Tap here or "
    Tap({110, 110});                      // plain text
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"first", "second"}));
    // LinkAt counts from the label's own corner: 45 is 5 pixels into "here", which covers 40 to
    // 80.
    EXPECT_EQ(label->LinkAt({45, 5}), "first");
}

TEST_F(RichTextLabelTest, LinksAreReachedAndPressedByKeyboardAndGamepad) {
    // Each Tab moves on to the next link in reading order, and Enter and the A button both press
    // the focused one.
    Key(input::Key::Tab);
    Key(input::Key::Enter);
    Key(input::Key::Tab);
    Pad(input::GamepadButton::A);
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RichTextLabelTest, ANewTextReplacesTheRunsAndMalformedMarkupShowsAsWritten) {
    label->text = "<b>never closed";
    Frame();
    const auto texts = ShownTexts();
    ASSERT_EQ(texts.size(), 1u) << "runs left over are hidden";
    EXPECT_EQ(texts[0]->text, "<b>never closed");
    EXPECT_FALSE(label->markupError().empty());
    // The same point hit the first link in the tap test.
    Tap({160, 110});
    EXPECT_TRUE(recorder->clicks.empty()) << "no link is left to hit";
}

TEST_F(RichTextLabelTest, WrapsToItsWidthAgainWhenTheScreenChanges) {
    // The 62 characters need 620 pixels, so at a width of 300 they wrap to three lines.
    label->text = "one two three four five six seven eight nine ten eleven twelve";
    Frame();
    const int wide = label->layout().lineCount;
    ui.SetScreenSize({640, 360});  // half the scale: the same 300 reference pixels
    Frame();
    EXPECT_EQ(label->layout().lineCount, wide);
    // At half the width a line holds 15 characters, which forces more lines, while the longest
    // word of 6 still fits whole.
    label->gameObject().GetComponent<UiRect>()->Place({0, 0}, {0, 0}, {100, 100}, {150, 200});
    Frame();
    EXPECT_GT(label->layout().lineCount, wide);
    for (const PlacedRun& run : label->layout().runs) EXPECT_LE(run.x + run.width, 150.0f);
}

}  // namespace
}  // namespace pkg::richtext
