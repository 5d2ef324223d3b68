/*
 * Stores values in numbered slots and finds them again by an id made of a slot index and a
 * generation. Erasing frees the slot for reuse, and the next value there gets a different
 * generation, so an old id finds nothing instead of the newcomer.
 */
#include "engine/core/slot_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

using ThingId = SlotId<struct ThingTag>;

TEST(SlotMap, AnIdFindsNothingOnceItsValueIsErasedEvenAfterTheSlotIsReused) {
    SlotMap<std::unique_ptr<int>, ThingId> map;
    EXPECT_EQ(map.Find(ThingId{}), nullptr) << "a default id is null";
    const ThingId first = map.Insert(std::make_unique<int>(1));
    EXPECT_FALSE(first.IsNull());
    EXPECT_EQ(*map.Find(first), 1);

    // Erase hands the stored value back to the caller; for an id that is no longer valid it gives
    // an empty pointer.
    EXPECT_EQ(*map.Erase(first), 1);
    EXPECT_EQ(map.Erase(first), nullptr) << "erasing twice finds nothing";
    const ThingId second = map.Insert(std::make_unique<int>(2));
    EXPECT_EQ(second.index, first.index) << "slot reused";
    EXPECT_NE(second.generation, first.generation);
    EXPECT_EQ(map.Find(first), nullptr);
    EXPECT_EQ(*map.Find(second), 2);
    EXPECT_EQ(map.IdAt(second.index), second);
    // The generation is one in use, so the index alone has to make this lookup fail.
    EXPECT_EQ(map.Find(ThingId{second.index + 5, second.generation}), nullptr) << "out of range";
}

TEST(SlotMap, FreedSlotsComeBackLastInFirstOutAndVisitsGoInSlotOrder) {
    int values[4] = {10, 11, 12, 13};
    SlotMap<int*, ThingId> map;
    std::vector<ThingId> ids;
    for (int& v : values) ids.push_back(map.Insert(&v));
    map.Erase(ids[1]);
    map.Erase(ids[2]);
    EXPECT_EQ(map.Size(), 2u);
    // Slot 2 was freed last and is reused first, then slot 1. Each pointer thus returns to its old
    // place, and the visit reads 10 to 13 in order.
    EXPECT_EQ(map.Insert(&values[2]).index, ids[2].index);
    EXPECT_EQ(map.Insert(&values[1]).index, ids[1].index);

    std::vector<int> seen;
    map.ForEach([&](ThingId id, int& v) {
        EXPECT_EQ(map.Find(id), &v);
        seen.push_back(v);
    });
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13}));
}

TEST(SlotId, KeyRoundTripsAndOrdersOlderSlotsFirst) {
    const ThingId id{7, 3};
    EXPECT_EQ(ThingId::FromKey(id.Key()), id);
    // The index outweighs the generation: slot 7 at generation 3 still sorts before slot 8 at
    // generation 1.
    EXPECT_LT(id.Key(), (ThingId{8, 1}).Key());
}

}  // namespace
}  // namespace engine
