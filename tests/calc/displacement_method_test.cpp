#include "calc/displacement_method.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pilestab {
namespace {

struct Column {
    double x;    // m, from the reference point, positive to the right
    double n;    // piles in the column
    double ang;  // degrees from the vertical
};

struct Springs {
    double K1, K2, K3, K4;
};

struct Loads {
    double H, V, M;
};

// A small group for hand calculation: K2 = K3 as the pile-head springs always are.
constexpr double kKv = 1000;
constexpr Springs kSmall{100, 50, 50, 200};
// A driven steel pipe 600 x 12, no projection, and the same pile with 1 m projection.
constexpr double kKvPipe = 252890;
constexpr Springs kPipe{48032, 58640, 58640, 143181};
constexpr Springs kPipeProjecting{30017, 51654, 51654, 139679};

DesignRecord Group(const std::vector<Column>& cols, double kv, Springs s, Loads normal) {
    DesignRecord r;
    r.XN = static_cast<int>(cols.size());
    for (int i = 1; i <= r.XN; ++i) {
        r.X2[i] = cols[i - 1].x;
        r.Hon[i] = cols[i - 1].n;
        r.Ang1[i] = cols[i - 1].ang;
    }
    r.kv = kv;
    r.k1 = r.k11 = s.K1;
    r.k2 = r.k12 = s.K2;
    r.k3 = r.k13 = s.K3;
    r.k4 = r.k14 = s.K4;
    r.Ho1 = r.Ho2 = normal.H;
    r.V1 = r.V2 = normal.V;
    r.M1 = r.M2 = normal.M;
    return r;
}

double PileCount(const DesignRecord& r) {
    double sum = 0;
    for (int i = 1; i <= r.XN; ++i) sum += r.Hon[i];
    return sum;
}

// What the piles carry, summed over the group. The footing pushes each pile
// along its axis (toe towards +x for a positive inclination, y downwards:
// direction (sin, cos)) with PNI and across it (direction (cos, -sin)) with
// PHI, and turns its head in the sense of the rotation with MTI. The heads
// lie on the level of the reference point, so a vertical force at x has the
// moment x times it, in the sense that presses the columns at larger x.
Loads PileResultant(const DesignRecord& r, const CaseResults& res) {
    Loads sum{0, 0, 0};
    for (int i = 1; i <= res.columns; ++i) {
        const double th = r.Ang1[i] * 3.141592654 / 180;
        const ColumnHeadForces& f = res.column[i];
        const double horizontal = f.PNI * std::sin(th) + f.PHI * std::cos(th);
        const double vertical = f.PNI * std::cos(th) - f.PHI * std::sin(th);
        sum.H += r.Hon[i] * horizontal;
        sum.V += r.Hon[i] * vertical;
        sum.M += r.Hon[i] * (r.X2[i] * vertical + f.MTI);
    }
    return sum;
}

// Two vertical columns at +-1 m, two piles each, worked by hand:
// AXX = 400, AYY = 4000, AXA = -200, AYA = 0, AAA = 4800, so
// dy = V / 4000 and [400 -200; -200 4800] (dx, a) = (H, M).
TEST(Keisan11, WorkedVerticalPair) {
    DesignRecord r = Group({{1, 2, 0}, {-1, 2, 0}}, kKv, kSmall, {100, 2000, 300});
    r.Pph3 = 100;
    r.Ppn3 = 2000;
    r.Ppm3 = 300;
    r.k31 = 100;
    r.k32 = 50;
    r.k33 = 50;
    r.k34 = 200;
    keisan11(r);
    EXPECT_DOUBLE_EQ(r.AXX, 400);
    EXPECT_DOUBLE_EQ(r.AXY, 0);
    EXPECT_DOUBLE_EQ(r.AYY, 4000);
    EXPECT_DOUBLE_EQ(r.AXA, -200);
    EXPECT_DOUBLE_EQ(r.AYA, 0);
    EXPECT_DOUBLE_EQ(r.AAA, 4800);
    EXPECT_DOUBLE_EQ(r.M9, 7.52e9);
    EXPECT_DOUBLE_EQ(r.DX, 27.0 / 94);
    EXPECT_DOUBLE_EQ(r.DY, 0.5);
    EXPECT_DOUBLE_EQ(r.DM, 7.0 / 94);
    EXPECT_EQ(r.count, 3);

    r.count = 2;
    keisan12(r);
    EXPECT_NEAR(r.PNI, 40000.0 / 94, 1e-9);
    EXPECT_NEAR(r.PHI, 25, 1e-12);
    EXPECT_NEAR(r.MTI, 50.0 / 94, 1e-12);
    EXPECT_EQ(r.count, 2);
}

// Normal and seismic case on the pair above, each with its own springs and
// loads; the seismic springs are twice the normal ones (kv is shared).
TEST(ResultsPage, StoresBothCasesFromTheirOwnInputs) {
    DesignRecord r = Group({{1, 2, 0}, {-1, 2, 0}}, kKv, kSmall, {100, 2000, 300});
    r.k11 = 200;
    r.k12 = 100;
    r.k13 = 100;
    r.k14 = 400;
    r.Ho2 = 200;
    const FootingSolution s = SolveResultsPage(r);
    ASSERT_EQ(s.normal.status, SolveStatus::Solved);
    ASSERT_EQ(s.seismic.status, SolveStatus::Solved);

    EXPECT_DOUBLE_EQ(s.normal.DX, 27.0 / 94);
    EXPECT_DOUBLE_EQ(s.normal.DM, 7.0 / 94);
    EXPECT_NEAR(r.Va1, 27000.0 / 94, 1e-9);
    EXPECT_NEAR(r.PN1, 54000.0 / 94, 1e-9);
    EXPECT_NEAR(r.PN3, 40000.0 / 94, 1e-9);
    EXPECT_NEAR(r.PH1, 25, 1e-12);
    EXPECT_NEAR(r.MT5, 50.0 / 94, 1e-12);

    // det = 800 * 5600 - 400^2; dx = 31/108, a = 2/27, dy = 1/2.
    EXPECT_DOUBLE_EQ(s.seismic.DX, 31.0 / 108);
    EXPECT_DOUBLE_EQ(s.seismic.DY, 0.5);
    EXPECT_DOUBLE_EQ(s.seismic.DM, 2.0 / 27);
    EXPECT_NEAR(r.Va2, 31000.0 / 108, 1e-9);
    EXPECT_NEAR(r.PN2, 31000.0 / 54, 1e-9);
    EXPECT_NEAR(r.PN4, 23000.0 / 54, 1e-9);
    EXPECT_NEAR(r.PH2, 50, 1e-12);
    EXPECT_NEAR(r.MT6, 100.0 / 108, 1e-12);

    // The record is left with the seismic inputs and the last column.
    EXPECT_EQ(r.Pph3, 200);
    EXPECT_EQ(r.k31, 200);
    EXPECT_EQ(r.k34, 400);
    EXPECT_EQ(r.count, 3);
    EXPECT_DOUBLE_EQ(r.DX, 31.0 / 108);
    EXPECT_NEAR(r.MTI, 100.0 / 108, 1e-12);
}

TEST(ResultsPage, NegativeAxialForceKeepsItsSign) {
    // M = 3000 on the worked pair: dx = 27/47, a = 61/94, the left column pulls.
    DesignRecord r = Group({{1, 2, 0}, {-1, 2, 0}}, kKv, kSmall, {100, 2000, 3000});
    const CaseResults res = SolveResultsCase(r, LoadCase::Normal);
    ASSERT_EQ(res.status, SolveStatus::Solved);
    EXPECT_NEAR(res.column[2].PNI, -14000.0 / 94, 1e-9);
    EXPECT_NEAR(r.PN3, -14000.0 / 94, 1e-9);
    EXPECT_NEAR(r.PN1, 108000.0 / 94, 1e-9);
    EXPECT_NEAR(r.Va1, 27000.0 / 47, 1e-9);
}

struct GroupCase {
    std::string name;
    std::vector<Column> cols;
    double kv;
    Springs springs;
    Loads loads;
};

class VerticalPiles : public testing::TestWithParam<GroupCase> {};

TEST_P(VerticalPiles, ShareTheHorizontalLoadAndCarryTheRestAxially) {
    const GroupCase& g = GetParam();
    DesignRecord r = Group(g.cols, g.kv, g.springs, g.loads);
    const CaseResults res = SolveResultsCase(r, LoadCase::Normal);
    ASSERT_EQ(res.status, SolveStatus::Solved);
    const double piles = PileCount(r);
    EXPECT_EQ(r.AXY, 0);
    EXPECT_NEAR(r.AXA, -g.springs.K2 * piles, 1e-9 * g.springs.K2 * piles);

    const ColumnHeadForces& first = res.column[1];
    EXPECT_NEAR(first.PHI * piles, g.loads.H, 1e-9 * std::abs(g.loads.H));
    for (int i = 2; i <= res.columns; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(res.column[i].PHI, first.PHI, 1e-9 * std::abs(first.PHI));
        EXPECT_NEAR(res.column[i].MTI, first.MTI, 1e-9 * std::abs(first.MTI) + 1e-12);
    }
    // PNI on one straight line over X2: the slope from column 1 to every
    // other column is the same.
    const double slope = (res.column[2].PNI - first.PNI) / (r.X2[2] - r.X2[1]);
    for (int i = 3; i <= res.columns; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR((res.column[i].PNI - first.PNI) / (r.X2[i] - r.X2[1]), slope,
                    1e-9 * std::abs(slope));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, VerticalPiles,
    testing::Values(
        GroupCase{"WorkedPair", {{1, 2, 0}, {-1, 2, 0}}, kKv, kSmall, {100, 2000, 300}},
        GroupCase{"FourUnequal", {{2.0, 3, 0}, {0.5, 2, 0}, {-1.0, 2, 0}, {-2.5, 4, 0}},
                  kKvPipe, kPipe, {850, 6200, 1450}},
        GroupCase{"UnsortedNegativeMoment", {{0.5, 5, 0}, {2.0, 1, 0}, {-1.5, 3, 0}},
                  kKvPipe, kPipeProjecting, {-400, 3000, -900}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

class MirroredLayout : public testing::TestWithParam<GroupCase> {};

TEST_P(MirroredLayout, DecouplesVerticalFromHorizontalAndRotation) {
    const GroupCase& g = GetParam();
    DesignRecord r = Group(g.cols, g.kv, g.springs, g.loads);
    keisan11(r);
    EXPECT_NEAR(r.AXY, 0, 1e-12 * r.AXX);
    EXPECT_NEAR(r.AYA, 0, 1e-12 * r.AYY);

    // Vertical load alone: the footing sinks without turning or sliding,
    // and mirrored columns carry the same axial force.
    DesignRecord vOnly = Group(g.cols, g.kv, g.springs, {0, g.loads.V, 0});
    const CaseResults v = SolveResultsCase(vOnly, LoadCase::Normal);
    ASSERT_EQ(v.status, SolveStatus::Solved);
    EXPECT_GT(v.DY, 0);
    EXPECT_NEAR(v.DM, 0, 1e-12 * v.DY);
    EXPECT_NEAR(v.DX, 0, 1e-12 * v.DY);
    EXPECT_NEAR(v.column[1].PNI, v.column[v.columns].PNI, 1e-9 * v.column[1].PNI);

    // Horizontal force and moment: no vertical displacement.
    DesignRecord hm = Group(g.cols, g.kv, g.springs, {g.loads.H, 0, g.loads.M});
    const CaseResults b = SolveResultsCase(hm, LoadCase::Normal);
    ASSERT_EQ(b.status, SolveStatus::Solved);
    EXPECT_NEAR(b.DY, 0, 1e-12 * (std::abs(b.DX) + std::abs(b.DM)));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MirroredLayout,
    testing::Values(
        GroupCase{"TwoColumns", {{1.5, 4, 9}, {-1.5, 4, -9}}, kKvPipe, kPipe, {900, 5000, 1200}},
        GroupCase{"ThreeWithVerticalCentre", {{2.0, 3, 6}, {0.0, 2, 0}, {-2.0, 3, -6}},
                  kKvPipe, kPipeProjecting, {-600, 7000, 2500}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

class Equilibrium : public testing::TestWithParam<GroupCase> {};

TEST_P(Equilibrium, PileHeadForcesBalanceTheLoads) {
    const GroupCase& g = GetParam();
    DesignRecord r = Group(g.cols, g.kv, g.springs, g.loads);
    const CaseResults res = SolveResultsCase(r, LoadCase::Normal);
    ASSERT_EQ(res.status, SolveStatus::Solved);
    const Loads sum = PileResultant(r, res);
    const double scale = std::abs(g.loads.H) + std::abs(g.loads.V) + std::abs(g.loads.M);
    EXPECT_NEAR(sum.H, g.loads.H, 1e-9 * scale);
    EXPECT_NEAR(sum.V, g.loads.V, 1e-9 * scale);
    EXPECT_NEAR(sum.M, g.loads.M, 1e-9 * scale);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Equilibrium,
    testing::Values(
        GroupCase{"FourBattered", {{2.5, 3, 5}, {1.0, 2, 0}, {-0.5, 4, -3}, {-2.0, 1, -8}},
                  kKvPipe, kPipe, {850, 6200, 1450}},
        GroupCase{"AllLeaningOneWayNegativeMoment",
                  {{1.8, 2, 7}, {0.3, 5, 2}, {-1.1, 3, 9}}, kKvPipe, kPipeProjecting,
                  {-300, 4100, -2200}},
        GroupCase{"WithAnEmptyColumn", {{3.0, 2, 4}, {1.2, 0, 9}, {-0.7, 3, -2}, {-2.4, 2, -6}},
                  kKvPipe, kPipe, {500, 3900, 800}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST(ResultsPage, PnMaxAndMinDoNotDependOnTheNumbering) {
    const std::vector<Column> fromRight = {{2.5, 3, 6}, {1.0, 2, 0}, {-0.5, 3, -4}, {-2.0, 3, -8}};
    const std::vector<Column> fromLeft(fromRight.rbegin(), fromRight.rend());
    DesignRecord right = Group(fromRight, kKvPipe, kPipe, {850, 6200, 1450});
    DesignRecord left = Group(fromLeft, kKvPipe, kPipe, {850, 6200, 1450});
    const FootingSolution r = SolveResultsPage(right);
    const FootingSolution l = SolveResultsPage(left);
    ASSERT_EQ(r.normal.status, SolveStatus::Solved);
    ASSERT_EQ(l.normal.status, SolveStatus::Solved);

    // Numbered from the right, column 1 is the most pushed and column XN the least.
    EXPECT_EQ(right.PN1, r.normal.column[1].PNI);
    EXPECT_EQ(right.PN3, r.normal.column[4].PNI);
    EXPECT_EQ(right.PN2, r.seismic.column[1].PNI);
    EXPECT_EQ(right.PN4, r.seismic.column[4].PNI);
    // Numbered from the left, the same piles carry the same forces.
    EXPECT_NEAR(left.PN1, right.PN1, 1e-9 * right.PN1);
    EXPECT_NEAR(left.PN3, right.PN3, 1e-9 * right.PN1);
    EXPECT_NEAR(left.PN2, right.PN2, 1e-9 * right.PN2);
    EXPECT_NEAR(left.PN4, right.PN4, 1e-9 * right.PN2);
    EXPECT_NEAR(left.PN1, l.normal.column[4].PNI, 1e-9 * right.PN1);
    EXPECT_NEAR(left.PN3, l.normal.column[1].PNI, 1e-9 * right.PN1);

    // MT5, MT6, PH1, PH2 stay those of column XN, whichever pile that is.
    EXPECT_EQ(right.MT5, r.normal.column[4].MTI);
    EXPECT_EQ(right.PH1, r.normal.column[4].PHI);
    EXPECT_EQ(left.MT5, l.normal.column[4].MTI);
    EXPECT_EQ(left.PH1, l.normal.column[4].PHI);
    EXPECT_EQ(left.MT6, l.seismic.column[4].MTI);
    EXPECT_EQ(left.PH2, l.seismic.column[4].PHI);
    EXPECT_NE(left.MT5, right.MT5);
}

TEST(ResultsPage, PnMaxCanLieInAMiddleColumn) {
    // Vertical piles: PNI grows with X2 under a positive rotation, so the
    // largest coordinate (column 2) carries most and the smallest (column 3) least.
    DesignRecord r = Group({{0.5, 5, 0}, {2.0, 1, 0}, {-1.5, 3, 0}}, kKvPipe, kPipe, {400, 3000, 900});
    const CaseResults res = SolveResultsCase(r, LoadCase::Normal);
    ASSERT_EQ(res.status, SolveStatus::Solved);
    ASSERT_GT(res.DM, 0);
    EXPECT_EQ(r.PN1, res.column[2].PNI);
    EXPECT_EQ(r.PN3, res.column[3].PNI);
    EXPECT_EQ(r.MT5, res.column[3].MTI);
}

TEST(ResultsPage, PnMaxFollowsTheForcesNotColumnOne) {
    // A large horizontal force turns the footing against the moment: numbered
    // from the right, the last column is still the most pushed.
    DesignRecord r = Group({{2.5, 3, 5}, {1.0, 2, 0}, {-0.5, 4, -3}, {-2.0, 1, -8}}, kKvPipe, kPipe,
                           {850, 6200, 1450});
    const CaseResults res = SolveResultsCase(r, LoadCase::Normal);
    ASSERT_EQ(res.status, SolveStatus::Solved);
    ASSERT_LT(res.DM, 0);
    EXPECT_GT(res.column[4].PNI, res.column[1].PNI);
    EXPECT_EQ(r.PN1, res.column[4].PNI);
    EXPECT_EQ(r.PN3, res.column[1].PNI);
}

TEST(ResultsPage, SingleColumnStoresOneValueAsMaxAndMin) {
    // Three vertical piles at the reference point share V equally.
    DesignRecord r = Group({{0, 3, 0}}, kKvPipe, kPipe, {120, 1500, 60});
    r.V2 = 2400;
    SolveResultsPage(r);
    EXPECT_NEAR(r.PN1, 500, 1e-9);
    EXPECT_EQ(r.PN3, r.PN1);
    EXPECT_NEAR(r.PN2, 800, 1e-9);
    EXPECT_EQ(r.PN4, r.PN2);
    EXPECT_EQ(r.count, 2);
}

TEST(ResultsPage, EmptyColumnAddsNothingButGetsItsRow) {
    const std::vector<Column> piles = {{1.5, 3, 0}, {-0.5, 2, 0}, {-2.0, 3, 0}};
    std::vector<Column> withEmpty = piles;
    withEmpty.insert(withEmpty.begin() + 1, Column{0.6, 0, 0});
    DesignRecord a = Group(piles, kKvPipe, kPipe, {700, 5200, 1300});
    DesignRecord b = Group(withEmpty, kKvPipe, kPipe, {700, 5200, 1300});
    const CaseResults ra = SolveResultsCase(a, LoadCase::Normal);
    const CaseResults rb = SolveResultsCase(b, LoadCase::Normal);
    ASSERT_EQ(rb.status, SolveStatus::Solved);
    EXPECT_EQ(b.AXX, a.AXX);
    EXPECT_EQ(b.AYY, a.AYY);
    EXPECT_EQ(b.AXA, a.AXA);
    EXPECT_EQ(b.AYA, a.AYA);
    EXPECT_EQ(b.AAA, a.AAA);
    EXPECT_EQ(rb.DX, ra.DX);
    EXPECT_EQ(rb.DM, ra.DM);
    ASSERT_EQ(rb.columns, 4);

    // One vertical pile at 0.6 m would carry what its vertical neighbours do
    // across the axis, and an axial force on their straight line.
    const ColumnHeadForces& empty = rb.column[2];
    EXPECT_NEAR(empty.PHI, ra.column[1].PHI, 1e-9 * std::abs(ra.column[1].PHI));
    EXPECT_NEAR(empty.MTI, ra.column[1].MTI, 1e-9 * std::abs(ra.column[1].MTI));
    const double slope = (ra.column[1].PNI - ra.column[2].PNI) / (1.5 - -0.5);
    EXPECT_NEAR(empty.PNI, ra.column[2].PNI + slope * (0.6 - -0.5), 1e-9 * ra.column[1].PNI);
    EXPECT_GT(empty.PNI, 0);
}

struct Unsolvable {
    std::string name;
    DesignRecord record;
};

DesignRecord WithSentinels(DesignRecord r) {
    r.Va1 = r.PN1 = r.PN3 = r.PH1 = r.MT5 = 77;
    r.Va2 = r.PN2 = r.PN4 = r.PH2 = r.MT6 = 77;
    return r;
}

DesignRecord NoPiles() {
    return Group({{1, 0, 0}, {-1, 0, 5}}, kKvPipe, kPipe, {100, 2000, 300});
}

DesignRecord NoSprings() {
    return Group({{1, 2, 3}, {-1, 2, -3}}, 0, Springs{0, 0, 0, 0}, {100, 2000, 300});
}

// Zero Eo leaves kv but no subgrade reaction: a battered group would still
// give a determinant from kv alone.
DesignRecord SpringsZeroButAxialStiffness() {
    return Group({{1, 2, 5}, {0, 2, 0}, {-1, 2, 5}}, kKvPipe, Springs{0, 0, 0, 0}, {100, 2000, 300});
}

DesignRecord TooManyColumns() {
    DesignRecord r = Group({{1, 2, 0}, {-1, 2, 0}}, kKvPipe, kPipe, {100, 2000, 300});
    r.XN = kColumns;  // one past the arrays
    return r;
}

class NotSolvable : public testing::TestWithParam<Unsolvable> {};

TEST_P(NotSolvable, ReportsItAndStoresZerosForBothCases) {
    DesignRecord r = WithSentinels(GetParam().record);
    EXPECT_FALSE(CaseSolvable(r, LoadCase::Normal));
    const FootingSolution s = SolveResultsPage(r);
    EXPECT_EQ(s.normal.status, SolveStatus::NotSolvable);
    EXPECT_EQ(s.seismic.status, SolveStatus::NotSolvable);
    for (double stored : {r.Va1, r.PN1, r.PN3, r.PH1, r.MT5, r.Va2, r.PN2, r.PN4, r.PH2, r.MT6}) {
        EXPECT_EQ(stored, 0);
    }
    for (double working : {r.DX, r.DY, r.DM, r.DX2, r.DY2, r.PNI, r.PHI, r.MTI}) {
        EXPECT_EQ(working, 0);
    }
    EXPECT_EQ(s.normal.DX, 0);
    EXPECT_EQ(s.normal.columns, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Records, NotSolvable,
    testing::Values(Unsolvable{"NoColumns", Group({}, kKvPipe, kPipe, {100, 2000, 300})},
                    Unsolvable{"NoPiles", NoPiles()}, Unsolvable{"NoSprings", NoSprings()},
                    Unsolvable{"SpringsZeroButAxialStiffness", SpringsZeroButAxialStiffness()},
                    Unsolvable{"TooManyColumns", TooManyColumns()}),
    [](const testing::TestParamInfo<Unsolvable>& info) { return info.param.name; });

TEST(ResultsPage, OneUnsolvableCaseLeavesTheOtherIntact) {
    // Vertical piles without seismic springs: nothing holds the footing sideways.
    DesignRecord r = WithSentinels(
        Group({{1, 2, 0}, {-1, 2, 0}}, kKv, kSmall, {100, 2000, 300}));
    r.k11 = r.k12 = r.k13 = r.k14 = 0;
    EXPECT_TRUE(CaseSolvable(r, LoadCase::Normal));
    EXPECT_FALSE(CaseSolvable(r, LoadCase::Seismic));
    const FootingSolution s = SolveResultsPage(r);
    EXPECT_EQ(s.normal.status, SolveStatus::Solved);
    EXPECT_EQ(s.seismic.status, SolveStatus::NotSolvable);
    EXPECT_NEAR(r.PN1, 54000.0 / 94, 1e-9);
    EXPECT_EQ(r.PN2, 0);
    EXPECT_EQ(r.PN4, 0);
    EXPECT_EQ(r.Va2, 0);
    EXPECT_EQ(r.DX, 0);
}

}  // namespace
}  // namespace pilestab
