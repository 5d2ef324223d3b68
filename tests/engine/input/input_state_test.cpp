/*
 * Feeds raw key, pointer, gamepad and text events into an InputState and checks what a frame then
 * reads. Two kinds of data run through it: levels (held, down, axis values), which last until an
 * event changes them, and edges (pressed, released, typed text), which last until the next
 * BeginFrame. So the order of events and BeginFrame calls is the substance of each case.
 * ReleaseAll acts like an up event for whatever is down, so its edges are read before the
 * following BeginFrame.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

namespace engine::input {
namespace {

// Bundles the three readings of one key so that a single comparison covers them all, including
// those that must be false.
struct Edges {
    bool held, pressed, released;
    bool operator==(const Edges&) const = default;
};

Edges KeyEdges(const InputState& in, Key k) {
    return {in.KeyHeld(k), in.KeyPressed(k), in.KeyReleased(k)};
}

TEST(InputState, KeyEdgesLastExactlyOneFrame) {
    InputState in;
    in.BeginFrame();
    in.KeyDown(Key::W);
    // The edge shows as soon as the event arrives, in the frame that BeginFrame opened.
    EXPECT_EQ(KeyEdges(in, Key::W), (Edges{true, true, false}));
    in.BeginFrame();
    EXPECT_EQ(KeyEdges(in, Key::W), (Edges{true, false, false}));
    in.KeyDown(Key::W);  // auto-repeat while held makes no new edge
    EXPECT_FALSE(in.KeyPressed(Key::W));
    in.BeginFrame();
    in.KeyUp(Key::W);
    EXPECT_EQ(KeyEdges(in, Key::W), (Edges{false, false, true}));
    in.BeginFrame();
    EXPECT_EQ(KeyEdges(in, Key::W), (Edges{false, false, false}));
    EXPECT_EQ(KeyEdges(in, Key::S), (Edges{false, false, false}));
}

TEST(InputState, TapWithinOneFrameShowsBothEdges) {
    InputState in;
    in.KeyDown(Key::Space);
    in.KeyUp(Key::Space);
    // Held is already false, so code that looks only at held would miss the tap; the two edges
    // keep it visible until BeginFrame.
    EXPECT_EQ(KeyEdges(in, Key::Space), (Edges{false, true, true}));
    in.BeginFrame();
    EXPECT_EQ(KeyEdges(in, Key::Space), (Edges{false, false, false}));
}

// Same triple as KeyEdges, read through the label instead of the place.
Edges LabelEdges(const InputState& in, Key k) {
    return {in.KeyLabelHeld(k), in.KeyLabelPressed(k), in.KeyLabelReleased(k)};
}

// The key left of E on a French layout: W by place, Z by label. Each reading keeps its own edges.
TEST(InputState, PlaceAndLabelAreReadApart) {
    InputState in;
    // Place first, label second. With one argument, as for M below, the key counts as both.
    in.KeyDown(Key::W, Key::Z);
    EXPECT_EQ(KeyEdges(in, Key::W), (Edges{true, true, false}));
    EXPECT_EQ(LabelEdges(in, Key::Z), (Edges{true, true, false}));
    EXPECT_EQ(KeyEdges(in, Key::Z), (Edges{false, false, false}));
    EXPECT_EQ(LabelEdges(in, Key::W), (Edges{false, false, false}));
    in.BeginFrame();
    EXPECT_EQ(LabelEdges(in, Key::Z), (Edges{true, false, false}));
    in.ReleaseAll();  // focus lost: both readings let go
    EXPECT_EQ(KeyEdges(in, Key::W), (Edges{false, false, true}));
    EXPECT_EQ(LabelEdges(in, Key::Z), (Edges{false, false, true}));
    in.BeginFrame();
    in.KeyDown(Key::M);  // a US layout: place and label agree
    EXPECT_TRUE(in.KeyPressed(Key::M) && in.KeyLabelPressed(Key::M));
}

TEST(InputState, PointerEdgesKeepTheirOrderWithinAFrame) {
    InputState in;
    in.PointerDown(kMousePointer, 10, 10);
    // Clears the edge of the first press but leaves the button down, so the two edges counted
    // below come from this frame alone.
    in.BeginFrame();
    in.PointerUp(kMousePointer, 10, 10);  // off one button...
    in.PointerMove(kMousePointer, 50, 60);
    in.PointerDown(kMousePointer, 50, 60);  // ...onto the next, before the frame reads either
    in.PointerDown(kMousePointer, 50, 60);  // still down: no new edge
    const PointerState& mouse = *in.Pointer(kMousePointer);
    EXPECT_TRUE(mouse.pressed && mouse.released && mouse.down);
    // The flags on the pointer say that both edges happened, not which came first. This list holds
    // the order, and each entry keeps the position of its own event: up at x 10, then down at x
    // 50.
    const auto edges = in.PointerEdges();
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_FALSE(edges[0].down);
    EXPECT_EQ(edges[0].x_px, 10);
    EXPECT_TRUE(edges[1].down);
    EXPECT_EQ(edges[1].x_px, 50);
    in.BeginFrame();
    EXPECT_TRUE(in.PointerEdges().empty());
    in.ReleaseAll();
    // The button was still down from the frame before, so letting go adds exactly one edge.
    ASSERT_EQ(in.PointerEdges().size(), 1u);
    EXPECT_FALSE(in.PointerEdges()[0].down);
}

TEST(InputState, ReleaseAllGivesReleaseEdges) {
    InputState in;
    in.KeyDown(Key::Left);
    in.PointerDown(kMousePointer, 5, 5);
    in.GamepadConnected(0);
    in.GamepadButtonDown(0, GamepadButton::A);
    // Drops the press edges, so what is read below comes from ReleaseAll and not from the setup.
    in.BeginFrame();
    in.ReleaseAll();
    EXPECT_EQ(KeyEdges(in, Key::Left), (Edges{false, false, true}));
    EXPECT_TRUE(in.Pointer(kMousePointer)->released);
    EXPECT_TRUE(in.GamepadButtonReleased(0, GamepadButton::A));
    EXPECT_FALSE(in.GamepadButtonHeld(0, GamepadButton::A));
}

TEST(InputState, SeveralPointersKeepTheirOwnState) {
    InputState in;
    ASSERT_EQ(in.Pointers().size(), 1u);  // the mouse, even before any event
    in.PointerMove(kMousePointer, 10, 20);
    in.PointerDown(2, 300, 400);
    in.PointerDown(1, 100, 200);
    ASSERT_EQ(in.Pointers().size(), 3u);
    EXPECT_EQ(in.Pointers()[1].id, 1);  // listed by id, not by arrival
    EXPECT_EQ(in.Pointers()[2].id, 2);
    EXPECT_FALSE(in.Pointer(kMousePointer)->down);
    EXPECT_FLOAT_EQ(in.Pointer(kMousePointer)->x_px, 10);

    in.BeginFrame();
    in.PointerMove(1, 110, 210);
    // A lifted pointer stays readable, with its last position, until the next BeginFrame;
    // otherwise nobody could see the release.
    in.PointerUp(2, 305, 405);
    const PointerState* one = in.Pointer(1);
    const PointerState* two = in.Pointer(2);
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(one->down);
    EXPECT_FALSE(one->pressed);
    EXPECT_FLOAT_EQ(one->x_px, 110);
    EXPECT_FALSE(two->down);
    EXPECT_TRUE(two->released);
    EXPECT_FLOAT_EQ(two->y_px, 405);

    in.BeginFrame();  // a lifted finger is gone the frame after; the mouse stays
    EXPECT_EQ(in.Pointer(2), nullptr);
    EXPECT_NE(in.Pointer(1), nullptr);
    EXPECT_NE(in.Pointer(kMousePointer), nullptr);
    in.PointerMove(7, 1, 1);  // motion of an unknown finger adds nothing
    EXPECT_EQ(in.Pointer(7), nullptr);
}

TEST(InputState, GamepadButtonsAndAxes) {
    InputState in(InputStateDef{.gamepad_dead_zone = 0.2f});
    // Events for a pad that is not connected are dropped, not stored for later: B has to be sent
    // again after GamepadConnected.
    in.GamepadButtonDown(1, GamepadButton::B);  // ignored: pad 1 never connected
    EXPECT_FALSE(in.GamepadButtonHeld(1, GamepadButton::B));

    in.GamepadConnected(1);
    in.GamepadButtonDown(1, GamepadButton::B);
    in.GamepadAxisMoved(1, GamepadAxis::LeftX, -0.6f);
    in.GamepadAxisMoved(1, GamepadAxis::LeftTrigger, -0.5f);  // triggers never go below 0
    EXPECT_TRUE(in.GamepadButtonPressed(1, GamepadButton::B));
    // With a dead zone of 0.2 the rest of the range is stretched to fill 0 to 1: (0.6 - 0.2) / (1
    // - 0.2) = 0.5, with the sign put back.
    EXPECT_FLOAT_EQ(in.GamepadAxisValue(1, GamepadAxis::LeftX), -0.5f);
    EXPECT_FLOAT_EQ(in.GamepadAxisValue(1, GamepadAxis::LeftTrigger), 0.0f);
    EXPECT_FALSE(in.GamepadIsConnected(0));
    EXPECT_FLOAT_EQ(in.GamepadAxisValue(0, GamepadAxis::LeftX), 0.0f);

    in.BeginFrame();
    EXPECT_TRUE(in.GamepadButtonHeld(1, GamepadButton::B));
    EXPECT_FALSE(in.GamepadButtonPressed(1, GamepadButton::B));
    EXPECT_FLOAT_EQ(in.GamepadAxisValue(1, GamepadAxis::LeftX), -0.5f);  // axes are levels

    // Disconnecting clears the pad's state, so a stick that was pushed at that moment does not
    // stay pushed.
    in.GamepadDisconnected(1);
    EXPECT_FALSE(in.GamepadButtonHeld(1, GamepadButton::B));
    EXPECT_FLOAT_EQ(in.GamepadAxisValue(1, GamepadAxis::LeftX), 0.0f);
    // One past the last pad index: out of range reads as null.
    EXPECT_EQ(in.Gamepad(kMaxGamepads), nullptr);
}

TEST(InputState, DeadZoneZeroesTheCentreAndKeepsTheEnds) {
    struct Case {
        float in, dead_zone, out;
    };
    // A value right on the edge of the zone (-0.2) still gives 0, and full deflection still gives
    // 1. A zone of 0 passes values through unchanged.
    for (const Case& c : {Case{0.1f, 0.2f, 0.0f}, Case{-0.2f, 0.2f, 0.0f}, Case{0.6f, 0.2f, 0.5f},
                          Case{-1.0f, 0.2f, -1.0f}, Case{1.0f, 0.0f, 1.0f}, Case{0.3f, 0.0f, 0.3f}}) {
        EXPECT_FLOAT_EQ(ApplyDeadZone(c.in, c.dead_zone), c.out) << c.in << " dz " << c.dead_zone;
    }
}

TEST(InputState, TextIsPerFrame) {
    InputState in;
    in.TextTyped("ab");
    // One letter as two UTF-8 bytes. Successive pieces are joined in order, and the bytes are kept
    // as they came.
    in.TextTyped("\xc3\xa9");
    EXPECT_EQ(in.Text(), "ab\xc3\xa9");
    in.BeginFrame();
    EXPECT_EQ(in.Text(), "");
}

}  // namespace
}  // namespace engine::input
