#include "core/pile_catalogue.h"

#include <gtest/gtest.h>

#include <vector>

namespace pilestab {
namespace {

// The thickness rows change at fixed diameter positions; an off-by-one at a
// row's end offers the wrong walls for that pipe.
TEST(PileCatalogueTest, WallThicknessesChangeAtTheRowEnds) {
    struct Case {
        int position;
        std::vector<double> thicknesses;
    };
    const Case cases[] = {
        {0, {}},
        {1, {6.9, 10.3}},                // 318.5 mm
        {2, {6.4, 7.9, 11.1}},           // 355.6 mm
        {4, {9.0, 12.0}},                // 406.4 mm
        {5, {9.0, 12.0, 14.0}},          // 500.0 mm
        {7, {9.0, 12.0, 14.0, 16.0}},    // 600.0 mm
        {12, {9.0, 12.0, 14.0, 16.0}},   // 812.8 mm
        {13, {12.0, 14.0, 16.0, 19.0}},  // 900.0 mm
        {24, {14.0, 16.0, 19.0, 22.0}},  // 1422.4 mm
        {28, {16.0, 19.0, 22.0, 25.0}},  // 1625.6 mm
        {30, {19.0, 22.0, 25.0}},        // 2000.0 mm
        {31, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SteelPipeThicknesses(c.position), c.thicknesses) << c.position;
}

TEST(PileCatalogueTest, SteelPipePositionOfADiameter) {
    EXPECT_EQ(SteelPipePositionFor(318.5), 1);
    EXPECT_EQ(SteelPipePositionFor(600.0), 7);
    EXPECT_EQ(SteelPipePositionFor(601.0), 8);  // the next pipe up
    EXPECT_EQ(SteelPipePositionFor(0), 1);
    EXPECT_EQ(SteelPipePositionFor(2000.0), 30);
    EXPECT_EQ(SteelPipePositionFor(2500.0), 30);
    for (int p = 1; p <= kSteelPipeDiameterCount; ++p) EXPECT_EQ(SteelPipePositionFor(kSteelPipeDiameters[p]), p);
}

TEST(PileCatalogueTest, PhcSectionsStopAt1200) {
    EXPECT_EQ(PhcDiameterIndex(300), 0);
    EXPECT_EQ(PhcDiameterIndex(600), 5);
    EXPECT_EQ(PhcDiameterIndex(1200), 11);
    for (double d : {0.0, 250.0, 318.5, 1300.0, 2000.0}) EXPECT_FALSE(IsPhcDiameter(d)) << d;
}

}  // namespace
}  // namespace pilestab
