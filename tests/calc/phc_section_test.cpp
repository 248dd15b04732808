/*
 * Checks how Keisan4 turns the method, diameter and type in a record into the pile section,
 * written back to the same record. Methods 2 and 5 take a PHC table row, 1 and 4 work out a
 * corroded steel ring, and 3 a solid concrete circle. When no row fits, area and inertia become
 * zero, which PileSectionAvailable reports as no section. The table itself is checked through
 * data1.
 */
#include "calc/phc_section.h"

#include <gtest/gtest.h>

namespace pilestab {
namespace {

struct PhcCase {
    int KUI;
    double Kei;
    int Kui;
    int row;
    double A5, II;  // m², m⁴
};

class PhcSectionTest : public ::testing::TestWithParam<PhcCase> {};

// The table holds mm² and 10⁶ mm⁴, the record m² and m⁴: row 0 has 46200 and 352.7, which become
// 0.0462 and 0.0003527.
TEST_P(PhcSectionTest, PicksTheRowAndConvertsItsValues) {
    const PhcCase& c = GetParam();
    DesignRecord r;
    r.KUI = c.KUI;
    r.Kei = c.Kei;
    r.Kui = c.Kui;
    Keisan4(r);
    EXPECT_EQ(r.N, c.row);
    EXPECT_NEAR(r.A5, c.A5, 1e-12);
    EXPECT_NEAR(r.II, c.II, 1e-12);
    EXPECT_EQ(r.EE, 40000000);
}

INSTANTIATE_TEST_SUITE_P(Rows, PhcSectionTest,
                         ::testing::Values(PhcCase{2, 300, 1, 0, 0.0462, 0.0003527},
                                           PhcCase{2, 1200, 3, 35, 0.5204, 0.07331},
                                           PhcCase{5, 500, 2, 13, 0.1097, 0.002507},
                                           PhcCase{5, 350, 3, 5, 0.0575, 0.000629}),
    [](const ::testing::TestParamInfo<PhcCase>& info) {
                             const PhcCase& c = info.param;
                             // The diameter is cast to int because std::to_string of a double
                             // writes a decimal point, which a test name may not contain.
                             return "KUI" + std::to_string(c.KUI) + "D" + std::to_string(static_cast<int>(c.Kei)) +
                                    "Type" + std::to_string(c.Kui);
                         });

TEST(PhcTable, HoldsTheFirstAndLastRows) {
    DesignRecord r;
    data1(r);
    EXPECT_EQ(r.Ae[0], 46200);
    EXPECT_EQ(r.Ie[0], 352.7);
    EXPECT_EQ(r.Ze[0], 2352);
    EXPECT_EQ(r.Ae[35], 520400);
    EXPECT_EQ(r.Ie[35], 73310);
    EXPECT_EQ(r.Ze[35], 122200);
}

TEST(PhcSection, MissingRowLeavesNAndGivesNoSection) {
    // Rows exist up to 1200 mm and for types A to C only. N may hold a depth
    // index of the section-force pages, far outside the table.
    for (auto [Kei, Kui] : {std::pair{1300.0, 1}, std::pair{2000.0, 3}, std::pair{600.0, 4}}) {
        DesignRecord r;
        r.KUI = 2;
        r.Kei = Kei;
        r.Kui = Kui;
        r.N = 150;
        // Set to non-zero values first, so the zeros below show that Keisan4 clears an earlier
        // section.
        r.A5 = 0.1;
        r.II = 0.01;
        Keisan4(r);
        EXPECT_EQ(r.N, 150);
        EXPECT_EQ(r.A5, 0);
        EXPECT_EQ(r.II, 0);
        EXPECT_FALSE(PileSectionAvailable(r));
        EXPECT_EQ(PhcRow(Kei, Kui), -1);
    }
}

TEST(SteelPipeSection, SixHundredByTwelve) {
    for (int method : {1, 4}) {
        DesignRecord r;
        r.KUI = method;
        r.Kei = 600;
        r.t5 = 12;
        Keisan4(r);
        // One millimetre of wall is lost on the outside: the diameter falls from 600 to 598 mm and
        // the wall from 12 to 11 mm, leaving the inner diameter at 576 mm.
        EXPECT_DOUBLE_EQ(r.D1, 0.598);
        EXPECT_DOUBLE_EQ(r.t1, 0.011);
        EXPECT_NEAR(r.A5, 0.0202853, 1e-7);
        EXPECT_NEAR(r.II, 0.000874016, 1e-9);
        EXPECT_EQ(r.EE, 200000000);
        EXPECT_TRUE(PileSectionAvailable(r));
        EXPECT_EQ(r.Ae[0], 0) << "only PHC piles fill the table";
    }
}

TEST(CastInPlaceSection, OneMetre) {
    DesignRecord r;
    r.KUI = 3;
    r.Kei = 1000;
    r.Kui = 1;
    Keisan4(r);
    EXPECT_DOUBLE_EQ(r.D1, 1.0);
    // Full circle with no corrosion taken off: π / 4 and π / 64 for D = 1 m.
    EXPECT_NEAR(r.A5, 0.785398, 1e-6);
    EXPECT_NEAR(r.II, 0.0490874, 1e-7);
    EXPECT_EQ(r.EE, 25000000);
    EXPECT_EQ(r.Ae[27], 0);
}

}  // namespace
}  // namespace pilestab
