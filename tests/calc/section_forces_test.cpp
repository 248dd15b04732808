#include "calc/section_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pile_groups.h"

namespace pilestab {
namespace {

constexpr double kPi = 3.141592654;

enum class Head { Fixed, Hinged };

// One pile under a head force and moment, EI = 2e5 kN m2.
DesignRecord Pile(double H2, double PHI, double MTI, double beta) {
    DesignRecord r;
    r.E5 = std::exp(1.0);
    r.EE = 2.0e8;
    r.II = 1.0e-3;
    r.H2 = H2;
    r.PHI = PHI;
    r.MTI = MTI;
    r.beta3 = beta;
    return r;
}

void SetHead(DesignRecord& r, Head head) {
    SetFixedHead(r);
    if (head == Head::Hinged) SetHingedHead(r);
}

// keisan13 at depth index N with steps of 1 m (ZZ = 0) or 1/3 m (ZZ = 1).
void At(DesignRecord& r, int N, int ZZ = 0) {
    r.ZZ = ZZ;
    r.count = N + 1;
    keisan13(r);
}

// The moment of the semi-infinite beam with the head force at height h0
// above the ground, written out independently of the routine.
double BeamMoment(double PHI, double h0, double beta, double z) {
    const double x = beta * z, p = beta * h0;
    return -(PHI / beta) * std::exp(-x) * (p * std::cos(x) + (1 + p) * std::sin(x));
}

struct MaximumCase {
    std::string name;
    double H2, PHI, MTI, beta;
    Head head;
    double Lm, Mm;  // by hand
};

TEST(SectionForcesTest, LargestMomentInTheGround) {
    const std::vector<MaximumCase> cases = {
        // MTI / PHI = -1 / (2 beta): lambda = 0, depth pi / (2 beta),
        // Mm = -0.5 e^(-pi/2) PHI / beta.
        {"HeadHeldAgainstRotation", 0, 100, -125, 0.4, Head::Fixed, 3.9269908169872414, -25.98494704384524},
        {"HingedWithoutProjection", 0, 100, -125, 0.4, Head::Hinged, 0.7853981635 / 0.4, 100 * -0.322396942 / 0.4},
        // h0 = 0.5 - 0.8: lambda = 0.7; hinged h0 = 0.5: lambda = 1.5.
        {"FixedWithProjection", 0.5, 100, -80, 0.5, Head::Fixed, 1.920140724811376, -46.73474459048979},
        {"HingedWithProjection", 0.5, 100, -80, 0.5, Head::Hinged, 1.176005207095135, -100.13257726838734},
        // No head force: the head moment alone, largest at the head.
        {"FixedWithoutHeadForce", 0, 0, -80, 0.5, Head::Fixed, 0, 80},
        {"FixedWithoutHeadForceWithProjection", 1.2, 0, 35, 0.5, Head::Fixed, 0, -35},
        {"HingedWithoutHeadForce", 0, 0, -80, 0.5, Head::Hinged, 0, 0},
        {"HingedWithoutHeadForceWithProjection", 1.2, 0, 35, 0.5, Head::Hinged, 0, 0},
    };
    for (const MaximumCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignRecord r = Pile(c.H2, c.PHI, c.MTI, c.beta);
        SetHead(r, c.head);
        keisan14(r);
        EXPECT_NEAR(r.Lm, c.Lm, 1e-9);
        EXPECT_NEAR(r.Mm, c.Mm, 1e-9);
        EXPECT_TRUE(std::isfinite(r.B12) && std::isfinite(r.B14));
    }
    // The closed form of the hinged head without projection, to the digit.
    DesignRecord r = Pile(0, 100, -125, 0.4);
    SetHead(r, Head::Hinged);
    keisan14(r);
    EXPECT_DOUBLE_EQ(r.Lm, 0.7853981635 / 0.4);
    EXPECT_DOUBLE_EQ(r.Mm, 100 * -0.322396942 / 0.4);
}

// A head moment against the head force and larger than PHI (H2 + 1/(2 beta))
// gives lambda < 0; the largest moment below the ground is then where the
// moment first turns, found here by walking down the pile.
TEST(SectionForcesTest, NegativeLambdaGivesTheFirstTurnBelowTheGround) {
    const double PHI = 100, MTI = -300, beta = 0.4, h0 = MTI / PHI;  // lambda = -1.4
    DesignRecord r = Pile(0, PHI, MTI, beta);
    SetHead(r, Head::Fixed);
    keisan14(r);

    const double step = 1e-5;
    double z = step, slope = BeamMoment(PHI, h0, beta, step) - BeamMoment(PHI, h0, beta, 0);
    for (;; z += step) {
        const double next = BeamMoment(PHI, h0, beta, z + step) - BeamMoment(PHI, h0, beta, z);
        if ((next > 0) != (slope > 0)) break;
        slope = next;
    }
    EXPECT_GT(r.Lm, 0);
    EXPECT_NEAR(r.Lm, z, 2 * step);  // 6.3034 m
    EXPECT_NEAR(r.Mm, BeamMoment(PHI, h0, beta, z), 1e-6);
    EXPECT_NEAR(r.Mm, -17.280266806593724, 1e-9);  // with pi = 3.141592654

    // The routine's own moments lie on the same curve.
    for (int N : {0, 7, 19, 30}) {
        At(r, N, 1);
        EXPECT_NEAR(r.M5, BeamMoment(PHI, h0, beta, N / 3.0), 1e-9) << N;
    }
}

struct GroundCase {
    std::string name;
    double H2, MTI;
    Head head;
    double M;  // at depth 0
};

TEST(SectionForcesTest, MomentAndShearAtTheGroundSurface) {
    // PHI = 100: the moment is -PHI h0 with h0 = H2 + MTI / PHI fixed and H2
    // hinged; the shear is -PHI under every head.
    const std::vector<GroundCase> cases = {
        {"FixedWithProjection", 0.5, -80, Head::Fixed, -100 * (0.5 - 0.8)},
        {"HingedWithProjection", 0.5, -80, Head::Hinged, -100 * 0.5},
        {"FixedWithoutProjection", 0, -80, Head::Fixed, 80},
        {"HingedWithoutProjection", 0, -80, Head::Hinged, 0},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignRecord r = Pile(c.H2, 100, c.MTI, 0.5);
        SetHead(r, c.head);
        At(r, 0);
        EXPECT_EQ(r.N, 0);
        EXPECT_EQ(r.B13, 0);
        EXPECT_NEAR(r.M5, c.M, 1e-12);
        EXPECT_NEAR(r.S5, -100, 1e-12);
    }
}

TEST(SectionForcesTest, HandWorkedRowAtTwoMetres) {
    // beta z = 1, PHI = 100, EI = 2e5. Fixed: h0 = -0.3 m, p = -0.15;
    // hinged: h0 = 0.5 m, p = 0.25.
    //   y = PHI e^-1 ((1 + p) cos 1 - p sin 1) / (2 EI beta^3)
    //   M = -(PHI / beta) e^-1 (p cos 1 + (1 + p) sin 1)
    //   S = -PHI e^-1 (cos 1 - (1 + 2p) sin 1)
    struct Row {
        Head head;
        double Y5, M5, S5;
    };
    for (const Row& row : {Row{Head::Fixed, 4.307703502848357e-4, -46.66219555063669, 1.7925802610765549},
                           Row{Head::Hinged, 3.421353380394763e-4, -87.3282744305987, 26.55737031332553}}) {
        for (auto [N, ZZ] : {std::pair{2, 0}, std::pair{6, 1}}) {  // 2 m either way
            DesignRecord r = Pile(0.5, 100, -80, 0.5);
            SetHead(r, row.head);
            At(r, N, ZZ);
            EXPECT_EQ(r.N, N);
            EXPECT_NEAR(r.B13, 1.0, 1e-15);
            EXPECT_NEAR(r.Y5, row.Y5, 1e-15);
            EXPECT_NEAR(r.M5, row.M5, 1e-10);
            EXPECT_NEAR(r.S5, row.S5, 1e-10);
        }
    }
}

// No head force (vertical piles under no horizontal load): the lever arm
// MTI / PHI does not exist, and the head moment alone bends the pile.
TEST(SectionForcesTest, WithoutHeadForceTheHeadMomentAloneBendsThePile) {
    const double MTI = -80, beta = 0.5;
    DesignRecord r = Pile(0.5, 0, MTI, beta);
    SetHead(r, Head::Fixed);
    EXPECT_EQ(r.B14, 0);
    EXPECT_EQ(r.B12, 0);
    At(r, 2);  // beta z = 1
    const double e = std::exp(-1.0), c = std::cos(1.0), s = std::sin(1.0);
    EXPECT_NEAR(r.Y5, beta * MTI * (c - s) * e / (2 * 2e5 * beta * beta * beta), 1e-15);
    EXPECT_NEAR(r.M5, -MTI * (c + s) * e, 1e-12);
    EXPECT_NEAR(r.S5, 2 * beta * MTI * s * e, 1e-12);

    // The limit of a vanishing head force under the lever-arm form.
    DesignRecord tiny = Pile(0.5, 1e-7, MTI, beta);
    SetHead(tiny, Head::Fixed);
    for (int N = 0; N <= 12; ++N) {
        At(r, N);
        At(tiny, N);
        EXPECT_NEAR(r.Y5, tiny.Y5, 1e-11) << N;
        EXPECT_NEAR(r.M5, tiny.M5, 1e-6) << N;
        EXPECT_NEAR(r.S5, tiny.S5, 1e-6) << N;
    }

    SetHead(r, Head::Hinged);
    for (int N = 0; N <= 12; ++N) {
        At(r, N);
        EXPECT_EQ(r.Y5, 0) << N;
        EXPECT_EQ(r.M5, 0) << N;
        EXPECT_EQ(r.S5, 0) << N;
    }
}

DesignRecord Group() {
    DesignRecord r;
    testing::SectionForceGroup(r);
    return r;
}

void Prefill(DesignRecord& r) {
    for (double* v : {&r.Lm1, &r.Mm1, &r.Lm2, &r.Mm2, &r.Lm3, &r.Mm3, &r.Lm4, &r.Mm4, &r.M6, &r.M7, &r.M8})
        *v = 77;
}

TEST(SectionForcesTest, PagesStoreTheMaximaOfTheirOwnCase) {
    DesignRecord r = Group();
    Prefill(r);
    CopySectionForceInputs(r, LoadCase::Normal);
    const SectionForceTable normal = SolveSectionForces(r, LoadCase::Normal);
    ASSERT_EQ(normal.status, SectionForceStatus::Solved);
    EXPECT_EQ(normal.rows.size(), 11u);
    EXPECT_NEAR(r.PHI, 25, 1e-12);
    EXPECT_NEAR(r.MTI, 50.0 / 94, 1e-12);
    EXPECT_EQ(r.beta3, 0.4);
    // lambda = 1 + 2 beta MTI / PHI = 1.0170213; hinged: the closed form.
    EXPECT_NEAR(r.Lm1, 1.9423988628580096, 1e-9);
    EXPECT_NEAR(r.Mm1, -20.49423554902437, 1e-9);
    EXPECT_NEAR(r.Lm2, 1.96349540875, 1e-9);
    EXPECT_NEAR(r.Mm2, -20.149808875, 1e-9);
    EXPECT_NEAR(r.M6, -50.0 / 94, 1e-12);
    EXPECT_EQ(r.M7, r.Mm1);
    EXPECT_EQ(r.M8, r.Mm2);
    EXPECT_EQ(normal.rows[0].M5, r.M6);
    EXPECT_EQ(normal.LmFixed, r.Lm1);
    EXPECT_EQ(normal.MmHinged, r.Mm2);
    EXPECT_EQ(r.Lm3, 77);  // the other case's maxima stay
    EXPECT_EQ(r.Mm4, 77);

    CopySectionForceInputs(r, LoadCase::Seismic);
    EXPECT_EQ(r.Pph3, 200);
    EXPECT_EQ(r.k34, 400);
    SolveSectionForces(r, LoadCase::Seismic);
    EXPECT_NEAR(r.PHI, 50, 1e-12);
    EXPECT_EQ(r.beta3, 0.25);
    EXPECT_NEAR(r.Lm3, 3.1231596043493113, 1e-9);
    EXPECT_NEAR(r.Mm3, -65.07779751950564, 1e-9);
    EXPECT_NEAR(r.Lm4, 3.141592654, 1e-9);
    EXPECT_NEAR(r.Mm4, -64.4793884, 1e-9);
    EXPECT_EQ(r.M7, r.Mm3);
    EXPECT_EQ(r.M8, r.Mm4);
    EXPECT_NEAR(r.Lm1, 1.9423988628580096, 1e-9);  // the normal case's stay
    EXPECT_EQ(r.M1, 300);                          // the loads are never written
    EXPECT_EQ(r.M2, 300);
}

// Vertical piles under a moment and no horizontal load: K1 DX - K2 DM is
// zero in theory but comes out as -4.4e-16 here; as a force it would make
// MTI / PHI about -1e16 m and put the fixed-head maximum at pi / beta.
TEST(SectionForcesTest, VerticalPilesWithoutHorizontalLoadHaveNoHeadForce) {
    DesignRecord r = Group();
    const double x[] = {0, 1.5, 0.3, -1.2}, n[] = {0, 3, 2, 4};
    r.XN = 3;
    for (int i = 1; i <= 3; ++i) r.X2[i] = x[i], r.Hon[i] = n[i];
    r.kv = 252890;
    r.k1 = 48032, r.k2 = 58640, r.k3 = 58640, r.k4 = 143181;
    r.Ho1 = 0, r.V1 = 2500, r.M1 = 300;
    CopySectionForceInputs(r, LoadCase::Normal);
    const SectionForceTable t = SolveSectionForces(r, LoadCase::Normal);
    ASSERT_EQ(t.status, SectionForceStatus::Solved);
    EXPECT_EQ(r.PHI, 0);
    EXPECT_NEAR(r.MTI, r.k34 * r.DM - r.k33 * r.DX, 1e-12);
    EXPECT_GT(std::abs(r.MTI), 1);
    EXPECT_EQ(r.Lm1, 0);
    EXPECT_EQ(r.Mm1, -r.MTI);
    EXPECT_EQ(r.M6, -r.MTI);
    EXPECT_EQ(r.M7, -r.MTI);
    EXPECT_EQ(r.Lm2, 0);
    EXPECT_EQ(r.Mm2, 0);
    EXPECT_EQ(r.M8, 0);
    for (const SectionForceRow& row : t.rows) {
        EXPECT_TRUE(std::isfinite(row.Y5) && std::isfinite(row.M5) && std::isfinite(row.S5));
        EXPECT_EQ(row.M5hinged, 0);
    }
}

struct Unsolvable {
    std::string name;
    void (*spoil)(DesignRecord&);
    SectionForceStatus normal, seismic;
};

// One pile far from the reference point under a large eccentric load: the
// real head force of 1 kN is some 1e-10 of the terms K1 DX and K2 DM, far
// below what a rounding residue could be mistaken for. It stays a force, and
// the shear at the ground is -PHI.
TEST(SectionForcesTest, SmallHeadForceUnderLargeMomentIsKept) {
    DesignRecord r = Group();
    r.XN = 1;
    r.X2[1] = 57.801;
    r.Hon[1] = 1;
    r.kv = 172.49299762570089;
    r.k1 = 179107.8639075612, r.k2 = r.k3 = 34279.632375978865, r.k4 = 13121.625931943805;
    r.Ho1 = 1, r.V1 = 3238990, r.M1 = 5860282;
    CopySectionForceInputs(r, LoadCase::Normal);
    const SectionForceTable t = SolveSectionForces(r, LoadCase::Normal);
    ASSERT_EQ(t.status, SectionForceStatus::Solved);
    const double terms = std::abs(r.k31 * r.DX) + std::abs(r.k32 * r.DM);
    ASSERT_LT(1 / terms, 1e-9);
    EXPECT_NEAR(r.PHI, 1, 1e-3);
    EXPECT_NEAR(t.rows[0].S5, -r.PHI, 1e-12);
    EXPECT_NE(r.Lm1, 0);
}

// Inclined piles share the horizontal load with their axial springs: without
// one the pile at the reference point still carries a head force.
TEST(SectionForcesTest, InclinedPilesWithoutHorizontalLoadKeepTheirHeadForce) {
    DesignRecord r = Group();
    r.Ang1[1] = 5;
    r.Ang1[2] = -5;
    r.Ho1 = 0;
    CopySectionForceInputs(r, LoadCase::Normal);
    SolveSectionForces(r, LoadCase::Normal);
    EXPECT_NEAR(r.PHI, r.k31 * r.DX - r.k32 * r.DM, 0);
    EXPECT_GT(std::abs(r.PHI), 1e-6);
}

TEST(SectionForcesTest, UnsolvableCaseStoresZeros) {
    using S = SectionForceStatus;
    const std::vector<Unsolvable> cases = {
        {"NoBeta", [](DesignRecord& r) { r.beta1 = r.beta2 = 0; }, S::NoStabilityConstants, S::NoStabilityConstants},
        {"NoBending", [](DesignRecord& r) { r.II = 0; }, S::NoStabilityConstants, S::NoStabilityConstants},
        {"NoColumns", [](DesignRecord& r) { r.XN = 0; }, S::FootingNotSolved, S::FootingNotSolved},
        {"NoPiles", [](DesignRecord& r) { r.Hon[1] = r.Hon[2] = 0; }, S::FootingNotSolved, S::FootingNotSolved},
        {"NoSeismicSprings", [](DesignRecord& r) { r.k11 = r.k12 = r.k13 = r.k14 = 0; }, S::Solved,
         S::FootingNotSolved},
    };
    for (const Unsolvable& u : cases) {
        for (LoadCase c : {LoadCase::Normal, LoadCase::Seismic}) {
            SCOPED_TRACE(u.name + (c == LoadCase::Normal ? " normal" : " seismic"));
            DesignRecord r = Group();
            u.spoil(r);
            Prefill(r);
            CopySectionForceInputs(r, c);
            const SectionForceTable t = SolveSectionForces(r, c);
            const S expected = c == LoadCase::Normal ? u.normal : u.seismic;
            EXPECT_EQ(t.status, expected);
            if (expected == S::Solved) continue;
            EXPECT_TRUE(t.rows.empty());
            const bool normal = c == LoadCase::Normal;
            for (double v : {normal ? r.Lm1 : r.Lm3, normal ? r.Mm1 : r.Mm3, normal ? r.Lm2 : r.Lm4,
                             normal ? r.Mm2 : r.Mm4, r.M6, r.M7, r.M8, r.PHI, r.MTI, r.beta3})
                EXPECT_EQ(v, 0);
            EXPECT_EQ(normal ? r.Lm3 : r.Lm1, 77);
            EXPECT_TRUE(std::isfinite(r.DX) && std::isfinite(r.DY) && std::isfinite(r.DM));
        }
    }
}

TEST(SectionForcesTest, DiagramScaleFromTheLargestReferenceMoment) {
    struct Scale {
        double MTI, M6, M7, M8, MM;
    };
    for (const Scale& s : {Scale{-10, 5, -40, 20, 180 / 40.0 / 2.3}, Scale{-90, 5, -40, 20, 180 / 90.0 / 2.3},
                           Scale{0, 0, 0, 0, 0}}) {
        DesignRecord r;
        r.MTI = s.MTI, r.M6 = s.M6, r.M7 = s.M7, r.M8 = s.M8;
        SetMomentScale(r);
        EXPECT_DOUBLE_EQ(r.MM, s.MM) << s.MTI;
    }
}

}  // namespace
}  // namespace pilestab

namespace pilestab {
namespace {

// Without its rows and points a page leaves the record as with them: for a
// sound group, and for one whose curves have no finite size (no e), where
// every point is computed to find that out.
TEST(SectionForcesTest, WithoutRowsOrPointsTheRecordIsTheSame) {
    struct Case {
        const char* what;
        double E5;
    };
    for (const Case& k : {Case{"sound", std::exp(1.0)}, Case{"no e", 0.0}}) {
        SCOPED_TRACE(k.what);
        for (LoadCase c : {LoadCase::Normal, LoadCase::Seismic}) {
            auto full = std::make_unique<DesignRecord>(Group());
            full->E5 = k.E5;
            auto ends = std::make_unique<DesignRecord>(*full);
            CopySectionForceInputs(*full, c);
            CopySectionForceInputs(*ends, c);
            const SectionForceTable table = SolveSectionForces(*full, c);
            const SectionForceTable bare = SolveSectionForces(*ends, c, std::nullopt, false);
            EXPECT_EQ(bare.status, table.status);
            EXPECT_TRUE(bare.rows.empty());
            EXPECT_EQ(std::memcmp(full.get(), ends.get(), sizeof(DesignRecord)), 0);
            const MomentCurves curves = ComputeMomentCurves(*full, c);
            const MomentCurves none = ComputeMomentCurves(*ends, c, std::nullopt, false);
            EXPECT_EQ(none.status, curves.status);
            EXPECT_EQ(std::memcmp(full.get(), ends.get(), sizeof(DesignRecord)), 0);
        }
    }
}

}  // namespace
}  // namespace pilestab
