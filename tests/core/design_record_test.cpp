#include "core/design_record.h"

#include <gtest/gtest.h>

#include <iterator>
#include <type_traits>

namespace pilestab {
namespace {

template <typename T, std::size_t N>
constexpr bool AllZero(const T (&values)[N]) {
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

constexpr DesignRecord kFresh{};

// The values a fresh record starts with that are not zero.
static_assert(kFresh.count == 1);
static_assert(kFresh.jj == 1);
static_assert(kFresh.ma1 == 5);
static_assert(kFresh.ma2 == 2);
static_assert(kFresh.PN3 == 9000.0);
static_assert(kFresh.PN4 == 9000.0);
static_assert(kFresh.pi == 3.141592654);
static_assert(kFresh.La == 0.017453292522222223);
static_assert(kFresh.ti == -0.322396942);
static_assert(kFresh.S7 == -0.75);
static_assert(kFresh.skk1 == 140);
static_assert(kFresh.skk2 == 210);
static_assert(kFresh.skk3 == 80);
static_assert(kFresh.skk4 == 120);
static_assert(kFresh.skk5 == 185);
static_assert(kFresh.skk6 == 277);
static_assert(kFresh.skk7 == 105);
static_assert(kFresh.skk8 == 157);

// Everything else starts at zero.
// Flow values: the first cycle must start with no restore flag and no cycle number.
static_assert(kFresh.n5 == 0);
static_assert(kFresh.n6 == 0);
static_assert(kFresh.Mo == 0);
static_assert(kFresh.h7 == 0);
static_assert(kFresh.HAN1 == 0);
static_assert(kFresh.pag == 0);
// Input values: a zero is what the driver reads as "not given yet".
static_assert(kFresh.H1 == 0);
static_assert(kFresh.KUI == 0);
static_assert(kFresh.Kui == 0);
static_assert(kFresh.Kei == 0);
static_assert(kFresh.Sen == 0);
static_assert(kFresh.N1 == 0);
static_assert(kFresh.H3 == 0);
static_assert(kFresh.t5 == 0);
static_assert(kFresh.E0 == 0);
static_assert(kFresh.alpha == 0);
static_assert(kFresh.V1 == 0);
static_assert(kFresh.M1 == 0);
static_assert(kFresh.V2 == 0);
static_assert(kFresh.Ho2 == 0);
static_assert(kFresh.M2 == 0);
static_assert(kFresh.Ti == 0);
static_assert(kFresh.XN == 0);
// Results that later pages sum into or compare against.
static_assert(kFresh.N == 0);
static_assert(kFresh.lf1 == 0);
static_assert(kFresh.Ws == 0);
static_assert(kFresh.SO1 == 0);
static_assert(kFresh.W == 0);
static_assert(kFresh.PN1 == 0);
static_assert(kFresh.PN2 == 0);
static_assert(kFresh.Mm == 0);
static_assert(kFresh.HonMax == 0);
static_assert(kFresh.Sa1 == 0);
static_assert(kFresh.M10 == 0);

static_assert(AllZero(kFresh.v));
static_assert(AllZero(kFresh.h));
static_assert(AllZero(kFresh.m));
static_assert(AllZero(kFresh.B1));
static_assert(AllZero(kFresh.B2));
static_assert(AllZero(kFresh.so));
static_assert(AllZero(kFresh.SI));
static_assert(AllZero(kFresh.N3));
static_assert(AllZero(kFresh.N4));
static_assert(AllZero(kFresh.WA));
static_assert(AllZero(kFresh.m1));
static_assert(AllZero(kFresh.WA1));
static_assert(AllZero(kFresh.X2));
static_assert(AllZero(kFresh.Hon));
static_assert(AllZero(kFresh.Ang1));
static_assert(AllZero(kFresh.Ae));
static_assert(AllZero(kFresh.Ie));
static_assert(AllZero(kFresh.Ze));
static_assert(AllZero(kFresh.X10));
static_assert(AllZero(kFresh.Y10));

// Every array holds each element in use.
// Layers 1..10, and B1[11] takes the lower depth of layer 10.
static_assert(std::size(kFresh.B1) >= 12u);
static_assert(std::size(kFresh.B2) >= 11u);
static_assert(std::size(kFresh.so) >= 11u);
static_assert(std::size(kFresh.SI) >= 11u);
static_assert(std::size(kFresh.N3) >= 11u);
static_assert(std::size(kFresh.N4) >= 11u);
static_assert(std::size(kFresh.WA) >= 11u);
static_assert(std::size(kFresh.m1) >= 11u);
static_assert(std::size(kFresh.WA1) >= 11u);
// Pile columns 1..20.
static_assert(std::size(kFresh.X2) >= 21u);
static_assert(std::size(kFresh.Hon) >= 21u);
static_assert(std::size(kFresh.Ang1) >= 21u);
// Digit stores of the load and coordinate windows: arrays of 20.
static_assert(std::size(kFresh.v) >= 20u);
static_assert(std::size(kFresh.h) >= 20u);
static_assert(std::size(kFresh.m) >= 20u);
// PHC section table rows 0..35, circle points 0..36.
static_assert(std::size(kFresh.Ae) >= 36u);
static_assert(std::size(kFresh.Ie) >= 36u);
static_assert(std::size(kFresh.Ze) >= 36u);
static_assert(std::size(kFresh.X10) >= 37u);
static_assert(std::size(kFresh.Y10) >= 37u);

// Each construction method answers exactly its own questions; a slip in one
// predicate sends a pile down another method's formulas and pages.
TEST(DesignRecordTest, ConstructionMethodPredicates) {
    struct Case {
        int KUI;
        double Sen;
        bool driven, steel, phc, midBore, castInPlace, designN;
    };
    const Case cases[] = {
        {0, 0, false, false, false, false, false, false},
        {1, 0, true, true, false, false, false, true},
        {2, 0, true, false, true, false, false, true},
        {3, 0, false, false, false, false, true, false},
        {4, 1, false, true, false, true, false, true},
        {4, 2, false, true, false, true, false, false},
        {5, 1, false, false, true, true, false, true},
        {5, 3, false, false, true, true, false, false},
        {6, 1, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "KUI " << c.KUI << " Sen " << c.Sen);
        DesignRecord r;
        r.KUI = c.KUI;
        r.Sen = c.Sen;
        EXPECT_EQ(IsDrivenPile(r), c.driven);
        EXPECT_EQ(IsSteelPipePile(r), c.steel);
        EXPECT_EQ(IsPhcPile(r), c.phc);
        EXPECT_EQ(IsMidBorePile(r), c.midBore);
        EXPECT_EQ(IsCastInPlacePile(r), c.castInPlace);
        EXPECT_EQ(DesignNApplies(r), c.designN);
    }
}

}  // namespace
}  // namespace pilestab
