/*
 * Checks the horizontal subgrade-reaction constants, the pile-head springs and the axial spring
 * against worked numbers. A DesignRecord is input and output at once: ComputeStabilityConstants
 * runs the normal case and then the seismic one on it, and returns a page result beside it, so
 * several tests compare the two. Other tests call Keisan4 and Keisan1, or Keisan2, directly and
 * must first set what the full run would have filled in. The field jj picks the case, 1 normal and
 * 2 seismic, and the seismic call reads the BH that the normal call left, so the order matters.
 */
#include "calc/subgrade_reaction.h"

#include <cmath>

#include <gtest/gtest.h>

#include "calc/phc_section.h"

namespace pilestab {
namespace {

// Driven steel pipe 600 × 12 mm, H1 = 20 m, h = 0, Eo = 2800 × N with N = 10
// in the top layer; Σli·fi and U as page (2) leaves them.
class SteelPipePile : public ::testing::Test {
protected:
    // Sets inputs only; E0, alpha and the section values are left to the calls under test. N3
    // counts layers from 1, and U is the perimeter in metres, 600 × π / 1000 = 1.885.
    void SetUp() override {
        r.KUI = 1;
        r.Kei = 600;
        r.t5 = 12;
        r.H1 = 20;
        r.H2 = 0;
        r.Z6 = 0;
        r.N3[1] = 10;
        r.lf1 = 800;
        r.U = 600 * DesignRecord::pi / 1000;
    }
    DesignRecord r;
};

TEST_F(SteelPipePile, NormalAndSeismicConstants) {
    const StabilityConstantsResult page = ComputeStabilityConstants(r);
    EXPECT_TRUE(page.valid);
    EXPECT_TRUE(page.sectionAvailable);
    // With Z6 = 0 the run writes the estimate 2800 × 10 = 28000 into the record, which makes kH0 =
    // 28000 / 0.3 = 93333.3.
    EXPECT_EQ(r.E0, 28000);
    EXPECT_EQ(r.alpha, 1);
    EXPECT_NEAR(page.kH0, 93333.333, 1e-3);
    EXPECT_NEAR(page.khNormal, 32785.826, 1e-3);
    EXPECT_NEAR(r.beta1, 0.409550, 1e-6);
    // Bh and β depend on each other: Bh = √(0.6 / 0.40955) = 1.21038, and kH from that Bh, 93333.3
    // × (1.21038 / 0.3)^(-3/4) = 32785.8, must lead back to the same β.
    EXPECT_NEAR(page.Bh, 1.210381, 1e-6);
    EXPECT_EQ(r.BH, page.Bh);
    EXPECT_EQ(page.khSeismic, 2 * page.khNormal);
    // β follows the fourth root of kH, so the doubled kH gives 0.40955 × 2^(1/4) = 0.48704.
    EXPECT_NEAR(r.beta2, 0.487040, 1e-6);
    EXPECT_NEAR(page.invBeta, 1 / 0.40955007, 1e-6);
    EXPECT_NEAR(r.c, 1.2466667, 1e-7);
    EXPECT_NEAR(r.kv, 252889.6, 0.1);
    EXPECT_NEAR(page.betaH1, 8.191, 1e-3);
    EXPECT_TRUE(page.longPile);
    EXPECT_TRUE(StabilityConstantsValid(r));
}

TEST_F(SteelPipePile, RecordAfterTheScreenSequence) {
    ComputeStabilityConstants(r);
    // The last call is the seismic spring constants.
    EXPECT_EQ(r.jj, 2);
    // beta, kh and K0 are working fields that hold the latest case; beta1 and beta2 are what
    // survives of both.
    EXPECT_EQ(r.beta, r.beta2);
    EXPECT_NEAR(r.kh, 65571.65, 1e-2);
    EXPECT_NEAR(r.K0, 2 * 93333.333, 1e-3);
    EXPECT_NEAR(r.BH, 1.210381, 1e-6) << "the seismic case keeps the normal Bh";
    EXPECT_EQ(r.W, 0);
    // Pu is lf1 × U = 1508. With W = 0 the allowable values are plain fractions of it, a sixth for
    // Pp1 and a third for Pp2.
    EXPECT_NEAR(r.Pu, 800 * 1.8849556, 1e-4);
    EXPECT_DOUBLE_EQ(r.Pp1, r.Pu / 6);
    EXPECT_DOUBLE_EQ(r.Pp2, r.Pu / 3);
}

struct SpringCase {
    double h;
    double K1, K2, K4;
};

class HeadSpringTest : public ::testing::TestWithParam<SpringCase> {};

TEST_P(HeadSpringTest, NormalCase) {
    const SpringCase& c = GetParam();
    DesignRecord r;
    r.KUI = 1;
    r.Kei = 600;
    r.t5 = 12;
    r.H1 = 20;
    r.H2 = c.h;
    // Keisan1 is called without the full run here, so Eo and alpha have to be given by hand.
    r.E0 = 28000;
    r.alpha = 1;
    Keisan4(r);
    r.jj = 1;
    Keisan1(r);
    StoreNormalSprings(r);
    // The expected springs are rounded to whole numbers, hence the tolerance of half a unit.
    EXPECT_NEAR(r.k1, c.K1, 0.5);
    EXPECT_NEAR(r.k2, c.K2, 0.5);
    EXPECT_EQ(r.k3, r.k2);
    EXPECT_NEAR(r.k4, c.K4, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Projections, HeadSpringTest,
                         ::testing::Values(SpringCase{0, 48032, 58640, 143181},
                                           SpringCase{1.0, 30017, 51654, 139679}),
    [](const ::testing::TestParamInfo<SpringCase>& info) {
                             // A test name may hold only letters, digits and underscores, so 1.0 m
                             // is written as 100 cm rather than with a decimal point.
                             return "Projection" + std::to_string(static_cast<int>(info.param.h * 100)) + "cm";
                         });

TEST_F(SteelPipePile, HeadSpringsWithoutProjectionFollowTheClosedForms) {
    ComputeStabilityConstants(r);
    const double EI = r.EE * r.II;
    struct Case {
        double beta, K1, K2, K3, K4;
    };
    // The same closed forms must hold for both cases, each with its own β. Tolerances are relative
    // because the springs are large numbers.
    for (const Case& c : {Case{r.beta1, r.k1, r.k2, r.k3, r.k4}, Case{r.beta2, r.k11, r.k12, r.k13, r.k14}}) {
        const double b = c.beta;
        EXPECT_NEAR(c.K1, 4 * EI * b * b * b, 1e-9 * c.K1);
        EXPECT_NEAR(c.K2, c.K1 / (2 * b), 1e-9 * c.K2);
        EXPECT_EQ(c.K3, c.K2);
        EXPECT_NEAR(c.K4, 2 * EI * b, 1e-9 * c.K4);
    }
}

TEST_F(SteelPipePile, SeismicCaseUsesTheBhOfTheLastNormalCall) {
    Keisan4(r);
    r.E0 = 28000;
    r.alpha = 1;
    r.jj = 1;
    Keisan1(r);
    // Saved now because the seismic call overwrites kh.
    const double khNormal = r.kh;
    r.BH = 2 * r.BH;  // as if a normal call for another pile had come last
    r.jj = 2;
    Keisan1(r);
    EXPECT_NEAR(r.BH, 2 * 1.210381064671642, 1e-12);
    // kH = 2 kH0 (Bh/0.3)^(-3/4) with the doubled Bh
    EXPECT_NEAR(r.kh, 2 * khNormal * std::pow(2.0, -0.75), 1e-6);
}

TEST_F(SteelPipePile, OwnWeightAndEnteredModulus) {
    r.W1 = 1;
    r.Z6 = 1;
    r.E0 = 28000;
    r.alpha = 4;
    const StabilityConstantsResult page = ComputeStabilityConstants(r);
    // W = π D² / 4 × H1 × (24 − 9) = 0.2827433 × 20 × 15
    EXPECT_NEAR(r.W, 84.823, 1e-3);
    // W is added after the division, so the safety factor does not reduce it: 1508 / 6 + 84.8 =
    // 336.2.
    EXPECT_NEAR(r.Pp1, 800 * 1.8849556 / 6 + 84.823, 1e-3);
    EXPECT_NEAR(r.Pp2, 800 * 1.8849556 / 3 + 84.823, 1e-3);
    EXPECT_EQ(r.E0, 28000) << "an entered Eo is not replaced";
    EXPECT_EQ(r.alpha, 4);
    EXPECT_NEAR(page.kH0, 4 * 93333.333, 1e-2);
}

TEST_F(SteelPipePile, ShortPileIsReported) {
    // β stays near 0.40955 when only the length changes, so βH1 is about 2.05, under the limit of
    // 3. A short pile is reported but its constants remain valid.
    r.H1 = 5;
    const StabilityConstantsResult page = ComputeStabilityConstants(r);
    EXPECT_LT(page.betaH1, 3.0);
    EXPECT_FALSE(page.longPile);
    EXPECT_TRUE(page.valid);
}

TEST_F(SteelPipePile, RepeatedDrawingsGiveTheSameNumbers) {
    r.W1 = 1;
    ComputeStabilityConstants(r);
    DesignRecord first = r;
    // The record is reused as it stands, so a W or Pp1 that was added to instead of assigned would
    // grow with each pass.
    for (int k = 0; k < 4; ++k) ComputeStabilityConstants(r);
    EXPECT_EQ(r.W, first.W);
    EXPECT_EQ(r.Pp1, first.Pp1);
    EXPECT_EQ(r.beta1, first.beta1);
    EXPECT_EQ(r.beta2, first.beta2);
    EXPECT_EQ(r.kv, first.kv);
    EXPECT_EQ(r.k1, first.k1);
    EXPECT_EQ(r.k14, first.k14);
}

TEST(AxialSpring, FactorByMethod) {
    // L/D = 20 / 500 × 1000 = 40
    struct Case {
        int KUI;
        double a;
    };
    for (const Case& c : {Case{1, 1.34}, Case{2, 1.13}, Case{3, 1.09}, Case{4, 0.75}, Case{5, 0.80}}) {
        DesignRecord r;
        r.KUI = c.KUI;
        r.H1 = 20;
        r.Kei = 500;
        r.A5 = 0.1;
        r.EE = 1000;
        Keisan2(r);
        EXPECT_NEAR(r.c, c.a, 1e-9) << c.KUI;
        // For KUI 1 this is 0.1 × 1.34 × 1000 / 20 = 6.7.
        EXPECT_NEAR(r.kv, 0.1 * c.a * 1000 / 20, 1e-9) << c.KUI;
    }
}

// A top layer with N = 0.0 gives Eo = 0; a PHC diameter without a table row
// gives no section. Neither may leave infinities or NaN in the record.
TEST(StabilityConstants, NoSubgradeReactionLeavesZerosNotInfinities) {
    struct Case {
        const char* what;
        int KUI;
        double Kei;
        double topN;
        bool section;
    };
    for (const Case& c : {Case{"zero Eo", 1, 600, 0.0, true}, Case{"no PHC row", 2, 1500, 10.0, false}}) {
        SCOPED_TRACE(c.what);
        DesignRecord r;
        r.KUI = c.KUI;
        r.Kei = c.Kei;
        r.Kui = 1;
        r.t5 = 12;
        r.H1 = 20;
        r.H2 = 1.0;
        r.N3[1] = c.topN;
        r.lf1 = 500;
        r.U = 1.5;
        // Stale values are planted so that the zeros below prove the fields were cleared, not
        // merely never written.
        r.beta1 = r.beta2 = 0.4;  // from an earlier pass
        r.k12 = 1000;
        const StabilityConstantsResult page = ComputeStabilityConstants(r);
        EXPECT_FALSE(page.valid);
        EXPECT_EQ(page.sectionAvailable, c.section);
        EXPECT_FALSE(StabilityConstantsValid(r));
        EXPECT_EQ(r.beta1, 0);
        EXPECT_EQ(r.beta2, 0);
        for (double v : {r.kh, r.beta, r.BH, r.S6, r.S8, r.k1, r.k2, r.k3, r.k4, r.k11, r.k12, r.k13, r.k14,
                         page.khNormal, page.khSeismic, page.Bh, page.invBeta, page.betaH1}) {
            EXPECT_EQ(v, 0);
        }
        EXPECT_FALSE(page.longPile);
        // kv does not use Eo, so it need not be zero here, only finite.
        EXPECT_TRUE(std::isfinite(r.kv));
        EXPECT_NEAR(r.Pu, 750, 1e-12) << "the pull-out force does not depend on Eo";
        EXPECT_FALSE(page.valid);
        EXPECT_EQ(page.invBeta, 0);
    }
}

}  // namespace
}  // namespace pilestab
