/*
 * Checks the pile bearing capacity by running ComputeBearingCapacity on small design records and
 * comparing the outcome with fixed numbers. The function takes its input from the record and
 * writes its results back into it, while fi, the end bearing rule and Qd before its limit come
 * back in the returned object, so the tests read both. One steel pipe is followed from its layers
 * to Ra1 and Ra2, and the parameterised tests vary method, soil and tip. Layers count from 1 up to
 * Ti, and the record must be filled before the call.
 */
#include "calc/bearing_capacity.h"

#include <gtest/gtest.h>

#include "soil_layers.h"

namespace pilestab {
namespace {

using testing::SetLayer;

// Driven steel pipe 600 mm, H3 = 2.0 m, tip N 40; clay 0-10 m (N 4.0) over
// sand 10-20 m (N 20.0).
class SteelPipeFixture : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a test may change r freely. W1 is
    // not set here; the tests that need the own weight switch it on themselves.
    void SetUp() override {
        r.KUI = 1;
        r.Kei = 600;
        r.t5 = 12;
        r.H1 = 20;
        r.H3 = 2.0;
        r.N1 = 40;
        r.Ti = 2;
        SetLayer(r, 1, 0, 10, 2, 4.0, 8);
        SetLayer(r, 2, 10, 20, 3, 20.0, 10);
    }
    DesignRecord r;
};

// Clay gives 10 × 4.0 = 40 and sand 2 × 20.0 = 40, so each layer of 10 m adds 400 and lf1 is 800.
// The tip gives 60 × 40 × 2.0 / 0.6 = 8000.
TEST_F(SteelPipeFixture, WithoutOwnWeight) {
    const BearingCapacityResult page = ComputeBearingCapacity(r);
    EXPECT_EQ(page.fi[1], 40);
    EXPECT_EQ(page.fi[2], 40);
    EXPECT_EQ(r.m1[1], 400);
    EXPECT_EQ(r.m1[2], 400);
    EXPECT_EQ(r.lf1, 800);
    EXPECT_EQ(r.SO1, 20);
    EXPECT_EQ(r.f, 40);
    EXPECT_EQ(page.rule, EndBearingRule::OpenEndedSteelPipe);
    EXPECT_NEAR(r.Qd, 8000, 1e-9);
    EXPECT_NEAR(r.A1, 0.2827433, 1e-7);
    EXPECT_NEAR(r.U, 1.8849556, 1e-7);
    // Ru = 8000 × 0.2827433 + 800 × 1.8849556
    EXPECT_NEAR(r.Ru, 3769.911, 1e-3);
    // With no weights to take into account, Ru is simply divided by 3 and by 2.
    EXPECT_NEAR(r.Ra1, 1256.637, 1e-3);
    EXPECT_NEAR(r.Ra2, 1884.956, 1e-3);
    EXPECT_EQ(r.Wa, 0);
    EXPECT_EQ(r.W, 0);
    // D stays in millimetres, while A1 and U are worked out in metres: π × 0.6² / 4 and π × 0.6.
    EXPECT_EQ(r.D, 600);
}

TEST_F(SteelPipeFixture, WithOwnWeight) {
    r.W1 = 1;
    ComputeBearingCapacity(r);
    // Thickness times the layer's weight: 10 × 8 and 10 × 10. Ws is their sum, and Wa is that sum
    // over the pile's section A1.
    EXPECT_EQ(r.WA1[1], 80);
    EXPECT_EQ(r.WA1[2], 100);
    EXPECT_EQ(r.Ws, 180);
    EXPECT_NEAR(r.Wa, 180 * 0.2827433, 1e-4);     // ≈ 51
    EXPECT_NEAR(r.W, 20 * 15 * 0.2827433, 1e-4);  // ≈ 85
    EXPECT_NEAR(r.Ru, 3769.911, 1e-3);
    // (Ru − Wa)/3 + Wa − W and (Ru − Wa)/2 + Wa − W
    EXPECT_NEAR(r.Ra1, 1205.743, 1e-3);
    // 3719.0174 / 2 = 1859.5087, and Wa − W takes 33.9292 off it.
    EXPECT_NEAR(r.Ra2, 1825.579, 1e-3);
}

TEST_F(SteelPipeFixture, OwnWeightSwitchedOffLeavesNothingBehind) {
    r.W1 = 1;
    // The first call fills Wa, W and Ws. The second has to overwrite them with zero, or Ra1 and
    // Ra2 would still carry the weights.
    ComputeBearingCapacity(r);
    r.W1 = 0;
    ComputeBearingCapacity(r);
    EXPECT_EQ(r.Wa, 0);
    EXPECT_EQ(r.W, 0);
    EXPECT_EQ(r.Ws, 0);
    EXPECT_EQ(r.Ra1, r.Ru / 3);
    EXPECT_EQ(r.Ra2, r.Ru * 0.5);
}

// lf1, Ws and SO1 are sums over the layers that live in the record, so a call must start them
// afresh: a sum carried on would make lf1 1600 at the second call.
TEST_F(SteelPipeFixture, RepeatedCalculationsDoNotAccumulate) {
    r.W1 = 1;
    ComputeBearingCapacity(r);
    const double lf1 = r.lf1, Ws = r.Ws, Ru = r.Ru, Ra1 = r.Ra1, Ra2 = r.Ra2, W = r.W;
    const int SO1 = r.SO1;
    for (int k = 0; k < 5; ++k) {
        ComputeBearingCapacity(r);
    }
    EXPECT_EQ(r.lf1, lf1);
    EXPECT_EQ(r.Ws, Ws);
    EXPECT_EQ(r.SO1, SO1);
    EXPECT_EQ(r.Ru, Ru);
    EXPECT_EQ(r.Ra1, Ra1);
    EXPECT_EQ(r.Ra2, Ra2);
    EXPECT_EQ(r.W, W);
}

// One layer of 1 m so that li·fi = fi, truncated.
struct FrictionCase {
    int KUI;
    int soil;
    double n;
    double fi;
    int m1;
};

class SkinFrictionTest : public ::testing::TestWithParam<FrictionCase> {};

TEST_P(SkinFrictionTest, MultipliersLimitsAndSoftLayers) {
    const FrictionCase& c = GetParam();
    DesignRecord r;
    r.KUI = c.KUI;
    r.Kei = 600;
    r.Sen = 2;
    r.Ti = 1;
    SetLayer(r, 1, 0, 1, c.soil, c.n);
    const BearingCapacityResult page = ComputeBearingCapacity(r);
    EXPECT_NEAR(page.fi[1], c.fi, 1e-12);
    EXPECT_EQ(r.m1[1], c.m1);
    // With a single layer the sum is that layer's truncated value, so 4.2 has to arrive here as 4.
    EXPECT_EQ(r.lf1, c.m1);
}

// For example, 10 × 20 = 200 is cut to 150 in the first limit case, while 5 × 19 = 95 stays just
// under its limit of 100.
INSTANTIATE_TEST_SUITE_P(
    Methods, SkinFrictionTest,
    ::testing::Values(
        // N ≤ 2 contributes nothing, whatever the soil; 2.1 contributes.
        FrictionCase{1, 1, 2.0, 0, 0}, FrictionCase{1, 2, 2.0, 0, 0}, FrictionCase{1, 3, 2.0, 0, 0},
        FrictionCase{3, 4, 2.0, 0, 0}, FrictionCase{1, 2, 2.1, 21, 21}, FrictionCase{1, 3, 2.1, 4.2, 4},
        FrictionCase{4, 4, 2.1, 2.1, 2},
        // Limits by method and soil group, and the values just at them.
        FrictionCase{1, 2, 20, 150, 150}, FrictionCase{2, 1, 15, 150, 150}, FrictionCase{1, 3, 50, 100, 100},
        FrictionCase{3, 2, 50.9, 150, 150}, FrictionCase{3, 3, 50, 200, 200}, FrictionCase{3, 4, 30, 150, 150},
        FrictionCase{4, 2, 30, 100, 100}, FrictionCase{5, 1, 19, 95, 95}, FrictionCase{4, 3, 50, 50, 50},
        FrictionCase{5, 4, 50.9, 50, 50}),
    [](const ::testing::TestParamInfo<FrictionCase>& info) {
        // Method and soil recur with different N, and GoogleTest needs unique names, so the index
        // is added.
        return "KUI" + std::to_string(info.param.KUI) + "Soil" + std::to_string(info.param.soil) + "_" +
               std::to_string(info.index);
    });

TEST(SkinFriction, LayerValueIsTruncated) {
    // 3 m of sand with N 3.3 under a cast-in-place pile: fi = 16.5, 49.5 -> 49.
    DesignRecord r;
    r.KUI = 3;
    r.Kei = 1000;
    r.Ti = 1;
    SetLayer(r, 1, 0, 3, 3, 3.3);
    const BearingCapacityResult page = ComputeBearingCapacity(r);
    EXPECT_DOUBLE_EQ(page.fi[1], 16.5);
    EXPECT_EQ(r.m1[1], 49);
    // The sum takes the truncated 49, not the 49.5 the layer really gives.
    EXPECT_EQ(r.lf1, 49);
}

TEST(SkinFriction, UnknownSoilCodeGetsNoFriction) {
    // The layer below a strong one must not inherit its fi.
    DesignRecord r;
    r.KUI = 1;
    r.Kei = 600;
    r.H3 = 1;
    r.N1 = 10;
    r.Ti = 2;
    SetLayer(r, 1, 0, 5, 2, 20.0);
    SetLayer(r, 2, 5, 9, 0, 30.0);
    const BearingCapacityResult page = ComputeBearingCapacity(r);
    EXPECT_TRUE(page.soilRuleFound[1]);
    EXPECT_FALSE(page.soilRuleFound[2]);
    EXPECT_EQ(page.fi[2], 0);
    EXPECT_EQ(r.m1[2], 0);
    // Only the clay counts: 150 × 5 m. An inherited fi would add another 150 × 4 m = 600.
    EXPECT_EQ(r.lf1, 750);
}

TEST(SkinFriction, TenLayersAllCount) {
    DesignRecord r;
    r.KUI = 3;
    r.Kei = 800;
    r.Ti = 10;
    for (int i = 1; i <= 10; ++i) SetLayer(r, i, 2 * (i - 1), 2 * i, 3, 10.0);  // fi = 50
    ComputeBearingCapacity(r);
    EXPECT_EQ(r.SO1, 20);
    EXPECT_EQ(r.lf1, 1000);
    // The last layer is looked at by itself; a loop that ended one layer early would leave lf1 at
    // 900.
    EXPECT_EQ(r.m1[10], 100);
}

struct TipCase {
    const char* name;
    int KUI;
    double Sen;
    int tipSoil;
    double Kei, H3, N1;
    EndBearingRule rule;
    double Qd;
};

class EndBearingTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(EndBearingTest, RuleByMethodAndTip) {
    const TipCase& c = GetParam();
    DesignRecord r;
    r.KUI = c.KUI;
    r.Sen = c.Sen;
    r.Kei = c.Kei;
    r.H3 = c.H3;
    r.N1 = c.N1;
    r.Ti = 2;
    SetLayer(r, 1, 0, 5, 2, 5.0);
    SetLayer(r, 2, 5, 10, c.tipSoil, 30.0);
    // The cases with rule None expect 0, so a Qd left untouched would be caught by this value.
    r.Qd = 12345;  // from an earlier drawing
    const BearingCapacityResult page = ComputeBearingCapacity(r);
    EXPECT_EQ(page.rule, c.rule);
    EXPECT_NEAR(r.Qd, c.Qd, 1e-9);
    // Tip and skin add up the same way under each rule; with Qd at 0 the skin friction remains.
    EXPECT_NEAR(r.Ru, r.Qd * r.A1 + r.lf1 * r.U, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Tips, EndBearingTest,
    ::testing::Values(
        TipCase{"DrivenSteel", 1, 0, 3, 600, 2.0, 40, EndBearingRule::OpenEndedSteelPipe, 8000},
        // Open-ended pipe has no upper limit: 60 × 50 × 3.0 / 0.4.
        TipCase{"DrivenSteelUnlimited", 1, 3, 4, 400, 3.0, 50, EndBearingRule::OpenEndedSteelPipe, 22500},
        TipCase{"MidBoreSteelFinalBlow", 4, 1, 3, 600, 2.0, 40, EndBearingRule::OpenEndedSteelPipe, 8000},
        TipCase{"DrivenPhc", 2, 0, 3, 500, 1.5, 30, EndBearingRule::PhcPile, 6600},
        // A tip treatment left from a mid-bore pass has no effect on a driven pile.
        TipCase{"DrivenPhcStaleSen", 2, 3, 1, 500, 1.5, 30, EndBearingRule::PhcPile, 6600},
        TipCase{"MidBorePhcFinalBlow", 5, 1, 4, 500, 1.5, 30, EndBearingRule::PhcPile, 6600},
        TipCase{"CastInPlace", 3, 3, 3, 1000, 0, 50, EndBearingRule::Fixed3000, 3000},
        TipCase{"MidBoreConcrete", 4, 2, 1, 600, 0, 50, EndBearingRule::Fixed3000, 3000},
        TipCase{"CementMilkSand", 5, 3, 3, 600, 0, 40, EndBearingRule::CementMilkSand, 6000},
        TipCase{"CementMilkSandAtCap", 4, 3, 3, 600, 0, 50, EndBearingRule::CementMilkSand, 7500},
        TipCase{"CementMilkGravel", 4, 3, 4, 600, 0, 50, EndBearingRule::CementMilkGravel, 10000},
        TipCase{"CementMilkSilt", 4, 3, 1, 600, 0, 50, EndBearingRule::None, 0},
        TipCase{"CementMilkClay", 5, 3, 2, 600, 0, 50, EndBearingRule::None, 0}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// Qd is 150 × N here, 7500 for N 50 and 7350 for N 49, and for both the value before the limit
// equals the stored one.
TEST(EndBearing, CementMilkSandShowsTheValueBeforeTheCap) {
    DesignRecord r;
    r.KUI = 4;
    r.Sen = 3;
    r.Kei = 600;
    r.N1 = 50;
    r.Ti = 1;
    SetLayer(r, 1, 0, 10, 3, 10.0);
    const BearingCapacityResult page = ComputeBearingCapacity(r);
    EXPECT_EQ(page.qdBeforeLimit, 7500);
    EXPECT_EQ(r.Qd, 7500);
    r.N1 = 49;
    // This call also updates the record, which the next check reads.
    EXPECT_EQ(ComputeBearingCapacity(r).qdBeforeLimit, 7350);
    EXPECT_EQ(r.Qd, 7350);
}

}  // namespace
}  // namespace pilestab
