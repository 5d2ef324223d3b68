/*
 * Checks that MakeInBackground turns a list of makers into as many handovers, in the same order,
 * each giving its picture once. A maker that throws and a second call on a handover both show up
 * as an empty image, so callers must check for that.
 */
#include "engine/render/background_pictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::render {
namespace {

Image Square(int side, std::uint8_t red) {
    return SolidImage(side, side, {red, 0, 0, 255});
}

TEST(BackgroundPictures, EachIsHandedOverOnceInItsOwnPlaceAndAFailedOneIsEmpty) {
    std::vector<PictureMaker> handovers = MakeInBackground({
        [] { return Square(2, 10); },
        []() -> Image { throw std::runtime_error("no paint"); },
        [] { return Square(3, 30); },
    });
    ASSERT_EQ(handovers.size(), 3u);
    // Taken out of order: each waits for its own picture, whatever the worker does first.
    EXPECT_EQ(handovers[2]().Pixel(0, 0).r, 30);
    EXPECT_EQ(handovers[0]().width, 2);
    EXPECT_TRUE(handovers[1]().IsEmpty()) << "a maker that throws gives nothing";
    EXPECT_TRUE(handovers[0]().IsEmpty()) << "handed over once";
}

TEST(BackgroundPictures, PicturesNobodyTakesAreLetGoWithTheirWorker) {
    // Declared outside the block so that it outlives the worker. It can be a plain int because it
    // is read only after the handovers are destroyed.
    int made = 0;
    {
        std::vector<PictureMaker> handovers = MakeInBackground(
            {[&made] { return ++made, Square(2, 1); }, [&made] { return ++made, Square(2, 2); }});
    }
    EXPECT_EQ(made, 2) << "the worker finished before the last handover went";
}

}  // namespace
}  // namespace engine::render
