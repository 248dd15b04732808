#include "calc/pile_body_stress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "pile_groups.h"

namespace pilestab {
namespace {

using testing::BatteredGroup;
using testing::SolvedGroup;

TEST(SteelPipeRingTest, CorrodedRingAndItsProperties) {
    struct Case {
        double Kei, t5, D1, t1, D2, Ae1, Ze1;
    };
    // Ae1 = (D1² − D2²) π / 4, Ze1 = (D1⁴ − D2⁴) π / 32 / D1, by hand.
    for (const Case& c : std::vector<Case>{
             {609.6, 9.0, 607.6, 8.0, 591.6, 15069.591642707164, 2229586.2625024226},
             {600.0, 12.0, 598.0, 11.0, 576.0, 20285.263766878, 2923130.2540991544},
         }) {
        DesignRecord r;
        r.Kei = c.Kei;
        r.t5 = c.t5;
        SteelPipeStresses(r, {});
        EXPECT_NEAR(r.D1, c.D1, 1e-12);
        EXPECT_NEAR(r.t1, c.t1, 1e-12);
        EXPECT_NEAR(r.D2, c.D2, 1e-12);
        EXPECT_NEAR(r.Ae1, c.Ae1, c.Ae1 * 1e-12);
        EXPECT_NEAR(r.Ze1, c.Ze1, c.Ze1 * 1e-12);
    }
}

TEST(SteelPipeStressTest, AllowableStressesOfTheGrade) {
    struct Case {
        double SKK, sk1, sk2, sk3, sk4;
    };
    for (const Case& c : std::vector<Case>{{0, 140, 210, 80, 120}, {1, 185, 277, 105, 157}}) {
        DesignRecord r;
        r.Kei = 609.6;
        r.t5 = 9;
        r.SKK = c.SKK;
        SteelPipeStresses(r, {});
        EXPECT_EQ(r.sk1, c.sk1);
        EXPECT_EQ(r.sk2, c.sk2);
        EXPECT_EQ(r.sk3, c.sk3);
        EXPECT_EQ(r.sk4, c.sk4);
    }
}

// Two columns of two vertical piles at +-1 m under a large footing moment and
// no horizontal force: the head moment is positive, MTI = 375 kN m in both
// columns, PN = 1625 and 375 kN (by hand: dx = 0.0125 m, dy = 0.01 m,
// a = 0.00625 rad). In the 609.6 x 9 pipe N/A = 107.83 and M/Z = 168.19:
// the edge under the larger force carries 276.0 N/mm² against 185. Taking a
// positive moment off the larger axial stress gives -60.4 and "OK".
TEST(SteelPipeStressTest, APositiveHeadMomentAddsToTheLargerAxialStress) {
    DesignRecord r = SolvedGroup({{1, 2, 0}, {-1, 2, 0}}, {100000, 10000, 20000, 20000, 100000},
                                 {100000, 10000, 20000, 20000, 100000}, {0, 4000, 4000}, {0, 4000, 4000});
    ASSERT_NEAR(r.MT5, 375, 1e-9);
    r.Kei = 609.6;
    r.t5 = 9;
    r.SKK = 1;
    const PileHeads heads = PileHeadsOf(r);
    SteelPipeStresses(r, heads);
    EXPECT_NEAR(r.DCA1, 276.0256882500758, 1e-9);
    EXPECT_NEAR(r.DCA2, -143.3080906257309, 1e-9);
    const SteelPipeVerdicts v = JudgeSteelPipe(r, heads);
    EXPECT_FALSE(v.largestOk[0]);
    EXPECT_TRUE(v.smallestOk[0]);
}

TEST(SteelPipeStressTest, WholeBatteredDesignAgainstHandFigures) {
    DesignRecord r = BatteredGroup();
    r.Kei = 609.6;
    r.t5 = 9;
    r.SKK = 1;
    // The last column is not the one to design for.
    ASSERT_NEAR(r.MT5, 3.81, 0.01);
    ASSERT_NEAR(r.PH2, 104.64, 0.01);

    const PileHeads heads = PileHeadsOf(r);
    EXPECT_NEAR(heads.normal.M, 17.04097243196168, 1e-9);
    EXPECT_NEAR(heads.normal.S, 15.300075028291303, 1e-9);
    EXPECT_NEAR(heads.seismic.M, 167.76728336691085, 1e-9);
    EXPECT_NEAR(heads.seismic.S, 125.96171552369385, 1e-9);

    SteelPipeStresses(r, heads);
    EXPECT_NEAR(r.DCA1, 42.35723995352149, 1e-9);
    EXPECT_NEAR(r.DCA2, 25.83185144178674, 1e-9);
    EXPECT_NEAR(r.DCA3, 121.77069565706262, 1e-9);
    EXPECT_NEAR(r.DCA4, -53.59389638203979, 1e-9);
    EXPECT_NEAR(r.S1, 1.0152946006135264, 1e-12);
    EXPECT_NEAR(r.S2, 8.358668138472899, 1e-12);
    const SteelPipeVerdicts v = JudgeSteelPipe(r, heads);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(v.checked[k] && v.largestOk[k] && v.smallestOk[k] && v.shearOk[k]) << k;
    }
}

TEST(SteelPipeStressTest, NothingIsCheckedWithoutWallOrSolution) {
    DesignRecord r = BatteredGroup();
    r.Kei = 609.6;
    r.t5 = 0;  // a thickness never picked: the corroded wall is negative
    const PileHeads heads = PileHeadsOf(r);
    SteelPipeStresses(r, heads);
    EXPECT_EQ(r.Ae1, 0);
    EXPECT_EQ(r.Ze1, 0);
    for (double stress : {r.DCA1, r.DCA2, r.DCA3, r.DCA4, r.S1, r.S2}) EXPECT_EQ(stress, 0);
    SteelPipeVerdicts v = JudgeSteelPipe(r, heads);
    EXPECT_FALSE(v.section);
    EXPECT_FALSE(v.checked[0] || v.checked[1]);

    r.t5 = 9;
    PileHeads seismicOnly = heads;
    seismicOnly.normal = {};
    SteelPipeStresses(r, seismicOnly);
    v = JudgeSteelPipe(r, seismicOnly);
    EXPECT_TRUE(v.section);
    EXPECT_FALSE(v.checked[0]);
    EXPECT_TRUE(v.checked[1]);
}

// PHC 400 C: Ae = 72000 mm², Ze = 5231 x 10³ mm³, σce = 10.0. The forces are
// chosen so that each stress lands exactly on its limit or just past it.
TEST(PhcStressTest, StressesAtTheirLimits) {
    struct Case {
        std::string name;
        double PN1, PN2, PN4, shear;
        double DesignRecord::*stress;
        double expected;
        bool PhcVerdicts::*check;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"prestress only", 0, 0, 0, 0, &DesignRecord::DCA1, 10.0, &PhcVerdicts::normalOk, true},
        {"normal compression at 27.0", 1224, 0, 0, 0, &DesignRecord::DCA1, 27.0, &PhcVerdicts::normalOk, true},
        {"normal compression over", 1225, 0, 0, 0, &DesignRecord::DCA1, 27.0 + 1.0 / 72, &PhcVerdicts::normalOk, false},
        {"seismic compression at 40.0", 0, 2160, 0, 0, &DesignRecord::DCA2, 40.0, &PhcVerdicts::compressionOk, true},
        {"seismic compression over", 0, 2161, 0, 0, &DesignRecord::DCA2, 40.0 + 1.0 / 72, &PhcVerdicts::compressionOk, false},
        {"tension at -5.0", 0, 0, -1080, 0, &DesignRecord::DCA3, -5.0, &PhcVerdicts::tensionOk, true},
        {"tension past", 0, 0, -1081, 0, &DesignRecord::DCA3, -5.0 - 1.0 / 72, &PhcVerdicts::tensionOk, false},
        {"shear at 1.28", 0, 0, 0, 92.16, &DesignRecord::S1, 1.28, &PhcVerdicts::shearOk, true},
        {"shear over", 0, 0, 0, 92.17, &DesignRecord::S1, 92.17 / 72, &PhcVerdicts::shearOk, false},
    };
    for (const Case& c : cases) {
        DesignRecord r;
        r.KUI = 2;
        r.Kei = 400;
        r.Kui = 3;
        r.Pls = 10.0;
        r.PN1 = c.PN1, r.PN2 = c.PN2, r.PN4 = c.PN4;
        PileHeads heads;
        heads.normal.solved = heads.seismic.solved = true;
        heads.seismic.S = c.shear;
        PhcStresses(r, heads);
        EXPECT_EQ(r.Ae1, 72000) << c.name;
        EXPECT_EQ(r.Ze1, 5231000) << c.name;
        EXPECT_NEAR(r.*c.stress, c.expected, 1e-12) << c.name;
        const PhcVerdicts v = JudgePhc(r, heads);
        EXPECT_EQ(v.*c.check, c.passes) << c.name;
    }
}

TEST(PhcStressTest, DesignMomentIsTheLargestSizeOfSixMoments) {
    struct Case {
        double headNormal, headSeismic, Mm1, Mm2, Mm3, Mm4, M10;
    };
    for (const Case& c : std::vector<Case>{
             {9, 2, -3, -4, -5, -6, 9},
             {1, 9, -3, -4, -5, -6, 9},
             {1, 2, -9.5, -4, -5, -6, 9.5},
             {1, 2, -3, -12, -5, -6, 12},
             {1, 2, -3, -4, 11, -6, 11},
             {1, 2, -3, -4, -5, -6, 6},
         }) {
        DesignRecord r;
        r.KUI = 5;
        r.Kei = 600;
        r.Kui = 2;
        r.Pls = 8;
        r.PN2 = r.PN4 = 0;
        r.Mm1 = c.Mm1, r.Mm2 = c.Mm2, r.Mm3 = c.Mm3, r.Mm4 = c.Mm4;
        PileHeads heads;
        heads.normal = {true, c.headNormal, 0};
        heads.seismic = {true, c.headSeismic, 0};
        PhcStresses(r, heads);
        EXPECT_EQ(r.M10, c.M10);
        // Both edge stresses carry the bending of M10: 600 B, Ze = 16750 x 10³ mm³.
        EXPECT_NEAR(r.DCA2, c.M10 / 16.75 + 8, 1e-12);
        EXPECT_NEAR(r.DCA3, 8 - c.M10 / 16.75, 1e-12);
    }
}

// The battered group in PHC 600 B (Ae = 149800 mm², Ze = 16750 x 10³ mm³,
// σce = 8.0), with embedded maxima set by hand below the largest head moment:
// M10 = 167.76728336691085 (column 1, seismic), so m = 10.01595721593498;
// σc = 523.1277668681524 / 149.8 + 8, σc (seismic) = 701.1092769747013 / 149.8
// + (m + 8), σc' = 326.28724760670667 / 149.8 + (8 - m), γ = 125.96171552369385 / 149.8.
TEST(PhcStressTest, WholeBatteredDesignAgainstHandFigures) {
    DesignRecord r = BatteredGroup();
    r.KUI = 2;
    r.Kei = 600;
    r.Kui = 2;
    r.Pls = 8;
    r.Mm1 = -25.5, r.Mm2 = -30.25, r.Mm3 = -150.0, r.Mm4 = -160.5;
    const PileHeads heads = PileHeadsOf(r);
    PhcStresses(r, heads);
    EXPECT_EQ(r.N, 16);
    EXPECT_EQ(r.Ae1, 149800);
    EXPECT_EQ(r.Ze1, 16750000);
    EXPECT_NEAR(r.M10, 167.76728336691085, 1e-9);
    EXPECT_NEAR(r.DCA1, 11.492174678692606, 1e-12);
    EXPECT_NEAR(r.DCA2, 22.696259465432313, 1e-12);
    EXPECT_NEAR(r.DCA3, 0.16219530480405497, 1e-12);
    EXPECT_NEAR(r.S1, 0.840865924724258, 1e-12);
    const PhcVerdicts v = JudgePhc(r, heads);
    EXPECT_TRUE(v.normalChecked && v.seismicChecked);
    EXPECT_TRUE(v.normalOk && v.compressionOk && v.tensionOk && v.shearOk);
}

TEST(PhcStressTest, NothingIsCheckedWithoutSectionOrSolution) {
    DesignRecord r;
    r.KUI = 2;
    r.Kei = 1300;  // no table row
    r.Kui = 1;
    r.N = 5;       // left from an earlier design: must not be taken as the row
    r.PN1 = r.PN2 = 800;
    r.Mm4 = -50;
    PileHeads heads;
    heads.normal = {true, 20, 10};
    heads.seismic = {true, 40, 30};
    PhcStresses(r, heads);
    EXPECT_EQ(r.Ae1, 0);
    EXPECT_EQ(r.Ze1, 0);
    for (double stress : {r.DCA1, r.DCA2, r.DCA3, r.S1}) EXPECT_EQ(stress, 0);
    EXPECT_EQ(r.M10, 50);
    PhcVerdicts v = JudgePhc(r, heads);
    EXPECT_FALSE(v.section || v.normalChecked || v.seismicChecked);

    // M10 takes both cases: the seismic rows need the normal case as well.
    r.Kei = 600;
    struct Case {
        bool normal, seismic, normalChecked, seismicChecked;
    };
    for (const Case& c : std::vector<Case>{{true, true, true, true}, {false, true, false, false},
                                           {true, false, true, false}}) {
        heads.normal.solved = c.normal;
        heads.seismic.solved = c.seismic;
        PhcStresses(r, heads);
        v = JudgePhc(r, heads);
        EXPECT_TRUE(v.section);
        EXPECT_EQ(v.normalChecked, c.normalChecked) << c.normal << c.seismic;
        EXPECT_EQ(v.seismicChecked, c.seismicChecked) << c.normal << c.seismic;
    }
}

}  // namespace
}  // namespace pilestab
