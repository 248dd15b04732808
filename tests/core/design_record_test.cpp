#include "core/design_record.h"

#include <gtest/gtest.h>

#include <iterator>
#include <type_traits>

namespace pilestab {
namespace {

template <typename T, std::size_t N>
bool AllZero(const T (&values)[N]) {
    for (const T& value : values)
        if (value != 0) return false;
    return true;
}

// Types that change results: integer members truncate what is stored into them.
static_assert(std::is_same_v<decltype(DesignRecord::count), int>);
static_assert(std::is_same_v<decltype(DesignRecord::KUI), int>);
static_assert(std::is_same_v<decltype(DesignRecord::Kui), int>);
static_assert(std::is_same_v<decltype(DesignRecord::Ti), int>);
static_assert(std::is_same_v<decltype(DesignRecord::XN), int>);
static_assert(std::is_same_v<decltype(DesignRecord::SO1), int>);
static_assert(std::is_same_v<std::remove_extent_t<decltype(DesignRecord::B1)>, int>);
static_assert(std::is_same_v<std::remove_extent_t<decltype(DesignRecord::WA)>, int>);
static_assert(std::is_same_v<std::remove_extent_t<decltype(DesignRecord::m1)>, int>);
static_assert(std::is_same_v<std::remove_extent_t<decltype(DesignRecord::WA1)>, int>);
static_assert(std::is_same_v<decltype(DesignRecord::Sen), double>);
static_assert(std::is_same_v<decltype(DesignRecord::SKK), double>);
static_assert(std::is_same_v<decltype(DesignRecord::W1), double>);
static_assert(std::is_same_v<std::remove_extent_t<decltype(DesignRecord::Hon)>, double>);
static_assert(std::is_same_v<std::remove_extent_t<decltype(DesignRecord::N3)>, double>);

TEST(DesignRecordTest, StartsWithTheValuesThatAreNotZero) {
    const DesignRecord r;
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.jj, 1);
    EXPECT_EQ(r.ma1, 5);
    EXPECT_EQ(r.ma2, 2);
    EXPECT_EQ(r.PN3, 9000.0);
    EXPECT_EQ(r.PN4, 9000.0);
    EXPECT_EQ(r.pi, 3.141592654);
    EXPECT_EQ(r.La, 0.017453292522222223);
    EXPECT_EQ(r.ti, -0.322396942);
    EXPECT_EQ(r.S7, -0.75);
    EXPECT_EQ(r.skk1, 140);
    EXPECT_EQ(r.skk2, 210);
    EXPECT_EQ(r.skk3, 80);
    EXPECT_EQ(r.skk4, 120);
    EXPECT_EQ(r.skk5, 185);
    EXPECT_EQ(r.skk6, 277);
    EXPECT_EQ(r.skk7, 105);
    EXPECT_EQ(r.skk8, 157);
}

TEST(DesignRecordTest, EverythingElseStartsAtZero) {
    const DesignRecord r;
    // Flow values: the first cycle must start with no restore flag and no cycle number.
    EXPECT_EQ(r.n5, 0);
    EXPECT_EQ(r.n6, 0);
    EXPECT_EQ(r.Mo, 0);
    EXPECT_EQ(r.h7, 0);
    EXPECT_EQ(r.HAN1, 0);
    EXPECT_EQ(r.pag, 0);
    // Input values: a zero is what the driver reads as "not given yet".
    EXPECT_EQ(r.H1, 0);
    EXPECT_EQ(r.KUI, 0);
    EXPECT_EQ(r.Kui, 0);
    EXPECT_EQ(r.Kei, 0);
    EXPECT_EQ(r.Sen, 0);
    EXPECT_EQ(r.N1, 0);
    EXPECT_EQ(r.H3, 0);
    EXPECT_EQ(r.t5, 0);
    EXPECT_EQ(r.E0, 0);
    EXPECT_EQ(r.alpha, 0);
    EXPECT_EQ(r.V1, 0);
    EXPECT_EQ(r.M1, 0);
    EXPECT_EQ(r.V2, 0);
    EXPECT_EQ(r.Ho2, 0);
    EXPECT_EQ(r.M2, 0);
    EXPECT_EQ(r.Ti, 0);
    EXPECT_EQ(r.XN, 0);
    // Results that later pages sum into or compare against.
    EXPECT_EQ(r.N, 0);
    EXPECT_EQ(r.lf1, 0);
    EXPECT_EQ(r.Ws, 0);
    EXPECT_EQ(r.SO1, 0);
    EXPECT_EQ(r.W, 0);
    EXPECT_EQ(r.PN1, 0);
    EXPECT_EQ(r.PN2, 0);
    EXPECT_EQ(r.Mm, 0);
    EXPECT_EQ(r.HonMax, 0);
    EXPECT_EQ(r.Sa1, 0);
    EXPECT_EQ(r.M10, 0);

    EXPECT_TRUE(AllZero(r.v));
    EXPECT_TRUE(AllZero(r.h));
    EXPECT_TRUE(AllZero(r.m));
    EXPECT_TRUE(AllZero(r.B1));
    EXPECT_TRUE(AllZero(r.B2));
    EXPECT_TRUE(AllZero(r.so));
    EXPECT_TRUE(AllZero(r.SI));
    EXPECT_TRUE(AllZero(r.N3));
    EXPECT_TRUE(AllZero(r.N4));
    EXPECT_TRUE(AllZero(r.WA));
    EXPECT_TRUE(AllZero(r.m1));
    EXPECT_TRUE(AllZero(r.WA1));
    EXPECT_TRUE(AllZero(r.X2));
    EXPECT_TRUE(AllZero(r.Hon));
    EXPECT_TRUE(AllZero(r.Ang1));
    EXPECT_TRUE(AllZero(r.Ae));
    EXPECT_TRUE(AllZero(r.Ie));
    EXPECT_TRUE(AllZero(r.Ze));
    EXPECT_TRUE(AllZero(r.X10));
    EXPECT_TRUE(AllZero(r.Y10));
}

TEST(DesignRecordTest, ArraysHoldEveryElementInUse) {
    const DesignRecord r;
    // Layers 1..10, and B1[11] takes the lower depth of layer 10.
    EXPECT_GE(std::size(r.B1), 12u);
    for (std::size_t size : {std::size(r.B2), std::size(r.so), std::size(r.SI), std::size(r.N3),
                             std::size(r.N4), std::size(r.WA), std::size(r.m1), std::size(r.WA1)})
        EXPECT_GE(size, 11u);
    // Pile columns 1..20.
    for (std::size_t size : {std::size(r.X2), std::size(r.Hon), std::size(r.Ang1)})
        EXPECT_GE(size, 21u);
    // Digit stores of the load and coordinate windows: arrays of 20.
    for (std::size_t size : {std::size(r.v), std::size(r.h), std::size(r.m)})
        EXPECT_GE(size, 20u);
    // PHC section table rows 0..35, circle points 0..36.
    for (std::size_t size : {std::size(r.Ae), std::size(r.Ie), std::size(r.Ze)})
        EXPECT_GE(size, 36u);
    for (std::size_t size : {std::size(r.X10), std::size(r.Y10)})
        EXPECT_GE(size, 37u);
}

}  // namespace
}  // namespace pilestab
