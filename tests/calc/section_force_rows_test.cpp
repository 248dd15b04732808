// The section-force table and the moment curves compute each row's decay
// terms once for both head conditions and keep them for the next pass, and the
// footing solutions keep the sines and cosines of the column angles and their
// last results. None of it may change a bit of what keisan13 row by row, and
// keisan11 with std::sin and std::cos afresh, would store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/bearing_capacity.h"
#include "calc/displacement_method.h"
#include "calc/section_forces.h"
#include "calc/subgrade_reaction.h"
#include "worst_design.h"

namespace pilestab {
namespace {

struct Design {
    const char* name;
    void (*adjust)(DesignRecord&);
};

const Design kDesigns[] = {
    {"Worst", [](DesignRecord&) {}},
    {"NoProjection", [](DesignRecord& r) { r.H2 = 0; }},
    {"ShortPile", [](DesignRecord& r) { r.H1 = 7; }},
    // Vertical piles without horizontal load: no head force.
    {"NoHeadForce",
     [](DesignRecord& r) {
         r.Ho1 = r.Ho2 = 0;
         r.M1 = r.M2 = 0;
         for (int i = 1; i <= r.XN; ++i) r.Ang1[i] = 0;
     }},
};

// The record as the results page leaves it, ready for a section-force page.
DesignRecord Solved(const Design& d, LoadCase c) {
    DesignRecord r = WorstDesign();
    d.adjust(r);
    ComputeBearingCapacity(r);
    ComputeStabilityConstants(r);
    SolveResultsPage(r);
    CopySectionForceInputs(r, c);
    return r;
}

bool SameBits(const DesignRecord& a, const DesignRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// keisan13 for the rows count = 1 .. last, head fixed and then hinged.
void RowByRow(DesignRecord& r, double last, std::vector<double>& fixedM, std::vector<double>& hingedM,
              std::vector<SectionForceRow>* rows = nullptr) {
    SetFixedHead(r);
    for (r.count = 1; r.count <= last; ++r.count) {
        keisan13(r);
        fixedM.push_back(r.M5);
        if (rows) rows->push_back({r.Y5, r.M5, r.S5, 0});
    }
    SetHingedHead(r);
    for (r.count = 1; r.count <= last; ++r.count) {
        keisan13(r);
        hingedM.push_back(r.M5);
        if (rows) (*rows)[r.N].M5hinged = r.M5;
    }
}

// The table of case c on `fast` against keisan13 row by row on a copy of it.
void ExpectPrintedTableOfKeisan13(DesignRecord& fast, LoadCase c) {
    DesignRecord plain;
    std::memcpy(&plain, &fast, sizeof fast);

    const SectionForceTable table = SolveSectionForces(fast, c);
    ASSERT_EQ(table.status, SectionForceStatus::Solved);
    keisan11(plain);
    plain.beta3 = c == LoadCase::Normal ? plain.beta1 : plain.beta2;
    plain.ZZ = 0;
    std::vector<double> fixedM, hingedM;
    std::vector<SectionForceRow> rows;
    RowByRow(plain, plain.H1 + 1, fixedM, hingedM, &rows);

    ASSERT_EQ(table.rows.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_TRUE(SameBits(table.rows[k].Y5, rows[k].Y5)) << k;
        EXPECT_TRUE(SameBits(table.rows[k].M5, rows[k].M5)) << k;
        EXPECT_TRUE(SameBits(table.rows[k].S5, rows[k].S5)) << k;
        EXPECT_TRUE(SameBits(table.rows[k].M5hinged, rows[k].M5hinged)) << k;
    }
}

class SectionForceRows : public ::testing::TestWithParam<Design> {};

TEST_P(SectionForceRows, PrintedTableIsThatOfKeisan13RowByRow) {
    for (LoadCase c : {LoadCase::Normal, LoadCase::Seismic}) {
        SCOPED_TRACE(c == LoadCase::Normal ? "normal" : "seismic");
        DesignRecord fast = Solved(GetParam(), c);
        ASSERT_EQ(SolveSectionForces(fast, c).status, SectionForceStatus::Solved);
        ExpectPrintedTableOfKeisan13(fast, c);
    }
}

// With or without a section table to take row terms from: the case's own
// table, or the other case's, whose terms are of another beta.
TEST_P(SectionForceRows, MomentCurvesAreThoseOfKeisan13RowByRow) {
    DesignRecord other = Solved(GetParam(), LoadCase::Seismic);
    const SectionForceTable otherTable = SolveSectionForces(other, LoadCase::Seismic);
    enum class Shared { None, Own, Other };
    for (LoadCase c : {LoadCase::Normal, LoadCase::Seismic}) {
      for (Shared shared : {Shared::None, Shared::Own, Shared::Other}) {
        SCOPED_TRACE(std::string(c == LoadCase::Normal ? "normal" : "seismic") + ", table " +
                     (shared == Shared::None ? "none" : shared == Shared::Own ? "own" : "other"));
        DesignRecord fast = Solved(GetParam(), c);
        const SectionForceTable own = SolveSectionForces(fast, c);
        DesignRecord plain;
        std::memcpy(&plain, &fast, sizeof fast);

        const SectionForceTable* table = shared == Shared::None ? nullptr : shared == Shared::Own ? &own : &otherTable;
        const MomentCurves curves = ComputeMomentCurves(fast, c, std::nullopt, true, table);
        ASSERT_EQ(curves.status, SectionForceStatus::Solved);
        SetMomentScale(plain);
        plain.H13 = 3 * plain.H1;
        plain.ZZ = 1;
        std::vector<double> fixedM, hingedM;
        RowByRow(plain, plain.H13 + 1, fixedM, hingedM);

        EXPECT_TRUE(SameBits(fast, plain));
        ASSERT_EQ(curves.fixed.size(), fixedM.size());
        ASSERT_EQ(curves.hinged.size(), hingedM.size());
        for (std::size_t k = 0; k < fixedM.size(); ++k) {
            EXPECT_TRUE(SameBits(curves.fixed[k], fixedM[k])) << k;
            EXPECT_TRUE(SameBits(curves.hinged[k], hingedM[k])) << k;
        }
      }
    }
}

// keisan11 and keisan12 with std::sin and std::cos taken afresh every time.
void PlainKeisan11(DesignRecord& r) {
    const double Kv = r.kv, K1 = r.k31, K2 = r.k32, K3 = r.k33, K4 = r.k34;
    r.Ang = r.AXX = r.AXY = r.AYY = r.AXA = r.AYA = r.AAA = 0;
    for (r.count = 1; r.count <= r.XN; ++r.count) {
        const int i = r.count;
        r.Ang = r.Ang1[i] * r.La;
        const double s = std::sin(r.Ang), c = std::cos(r.Ang), n = r.Hon[i], x = r.X2[i];
        const double Q = c * Kv * c + s * K1 * s;
        r.AXX += (c * K1 * c + s * Kv * s) * n;
        r.AXY += (Kv - K1) * s * c * n;
        r.AYY += Q * n;
        r.AAA += (Q * x * x + (K3 + K2) * x * s + K4) * n;
        r.AYA += (Q * x + s * K2) * n;
        r.AXA += ((Kv - K1) * x * s * c - c * K2) * n;
    }
    const double C11 = r.AAA * r.AYY - r.AYA * r.AYA, C12 = r.AXA * r.AYA - r.AAA * r.AXY;
    const double C13 = r.AYA * r.AXY - r.AYY * r.AXA, C22 = r.AAA * r.AXX - r.AXA * r.AXA;
    const double C23 = r.AXA * r.AXY - r.AYA * r.AXX, C33 = r.AYY * r.AXX - r.AXY * r.AXY;
    r.M9 = C11 * r.AXX + C12 * r.AXY + C13 * r.AXA;
    r.DX = (C11 * r.Pph3 + C12 * r.Ppn3 + C13 * r.Ppm3) / r.M9;
    r.DY = (C22 * r.Ppn3 + C12 * r.Pph3 + C23 * r.Ppm3) / r.M9;
    r.DM = (C23 * r.Ppn3 + C13 * r.Pph3 + C33 * r.Ppm3) / r.M9;
}

void PlainKeisan12(DesignRecord& r) {
    const int i = r.count;
    r.Ang = r.Ang1[i] * r.La;
    const double c = std::cos(r.Ang), s = std::sin(r.Ang);
    const double v = r.X2[i] * r.DM + r.DY;
    r.DX2 = c * r.DX - v * s;
    r.DY2 = v * c + s * r.DX;
    r.PNI = r.kv * r.DY2;
    r.PHI = r.k31 * r.DX2 - r.k32 * r.DM;
    r.MTI = r.k34 * r.DM - r.k33 * r.DX2;
}

// The kept sines and cosines belong to their angles: designs solved one
// after another, each with its own whole-degree angles, store what the
// angles' sines and cosines taken afresh give.
TEST(ColumnAngles, SolutionsUseTheSinesAndCosinesOfTheirOwnAngles) {
    for (int design = 0; design < 40; ++design) {
        DesignRecord fast = Solved(kDesigns[0], LoadCase::Normal);
        for (int i = 1; i <= fast.XN; ++i) fast.Ang1[i] = (i * 7 + design * 5) % 19 - 9;
        DesignRecord plain;
        std::memcpy(&plain, &fast, sizeof fast);
        keisan11(fast);
        PlainKeisan11(plain);
        for (fast.count = plain.count = 1; fast.count <= fast.XN; ++fast.count, ++plain.count) {
            keisan12(fast);
            PlainKeisan12(plain);
            ASSERT_TRUE(SameBits(fast, plain)) << "design " << design << ", column " << fast.count;
        }
    }
}

// A kept footing solution belongs to its inputs: after the solutions of both
// cases are kept, a record that differs in any one thing keisan11 reads is
// solved afresh, and the record it leaves is that of the plain solution.
TEST(KeptFootingSolution, AnyChangedInputIsSolvedAfresh) {
    const struct {
        const char* what;
        void (*change)(DesignRecord&);
    } changes[] = {
        {"nothing", [](DesignRecord&) {}},
        {"axial spring", [](DesignRecord& d) { d.kv = std::nextafter(d.kv, 0.0); }},
        {"K1", [](DesignRecord& d) { d.k31 *= 1.5; }},
        {"K2", [](DesignRecord& d) { d.k32 *= 1.5; }},
        {"K3", [](DesignRecord& d) { d.k33 *= 1.5; }},
        {"K4", [](DesignRecord& d) { d.k34 *= 1.5; }},
        {"horizontal load", [](DesignRecord& d) { d.Pph3 += 1; }},
        {"vertical load", [](DesignRecord& d) { d.Ppn3 += 1; }},
        {"moment", [](DesignRecord& d) { d.Ppm3 += 1; }},
        {"one column fewer", [](DesignRecord& d) { d.XN -= 1; }},
        {"last column's angle", [](DesignRecord& d) { d.Ang1[d.XN] += 1; }},
        {"last column's piles", [](DesignRecord& d) { d.Hon[d.XN] += 1; }},
        {"first column's place", [](DesignRecord& d) { d.X2[1] += 0.5; }},
        {"no columns", [](DesignRecord& d) { d.XN = 0; }},
    };
    const DesignRecord normal = Solved(kDesigns[0], LoadCase::Normal);
    const DesignRecord seismic = Solved(kDesigns[0], LoadCase::Seismic);
    for (const auto& c : changes) {
        for (const DesignRecord* base : {&normal, &seismic}) {
            SCOPED_TRACE(std::string(c.what) + (base == &normal ? ", normal" : ", seismic"));
            DesignRecord kept = normal, keptToo = seismic;
            keisan11(kept);
            keisan11(keptToo);
            DesignRecord fast;
            std::memcpy(&fast, base, sizeof fast);
            c.change(fast);
            DesignRecord plain;
            std::memcpy(&plain, &fast, sizeof fast);
            keisan11(fast);
            PlainKeisan11(plain);
            EXPECT_TRUE(SameBits(fast, plain));

            // The results page's solution handed on to a section-force page.
            FootingSystem system;
            DesignRecord solvedOnce;
            std::memcpy(&solvedOnce, base, sizeof solvedOnce);
            system.solve(solvedOnce);
            DesignRecord again;
            std::memcpy(&again, base, sizeof again);
            c.change(again);
            system.solveAgain(again);
            EXPECT_TRUE(SameBits(again, plain));
        }
    }
}

// Angles that no list offers (a -0, a fraction, beyond the whole degrees
// worked out once) are worked out afresh, exactly as std::sin and std::cos.
TEST(ColumnAngles, AnglesOffTheListsAreWorkedOutAfresh) {
    for (const double angle : {-0.0, 0.5, -2.5, 9.000000000000002, 90.0, -90.0, 91.0, -91.0, 360.0, 1e-300}) {
        SCOPED_TRACE(angle);
        DesignRecord fast = Solved(kDesigns[0], LoadCase::Normal);
        for (int i = 1; i <= fast.XN; ++i) fast.Ang1[i] = i % 2 ? angle : 3;
        DesignRecord plain;
        std::memcpy(&plain, &fast, sizeof fast);
        keisan11(fast);
        PlainKeisan11(plain);
        ASSERT_TRUE(SameBits(fast, plain));
        for (fast.count = plain.count = 1; fast.count <= fast.XN; ++fast.count, ++plain.count) {
            keisan12(fast);
            PlainKeisan12(plain);
            ASSERT_TRUE(SameBits(fast, plain)) << "column " << fast.count;
        }
    }
}

// The answer kept from the last solution belongs to its inputs: a change of
// any of them after the solution is seen without a new solution.
TEST(KeptSolution, SolvabilityFollowsTheInputsNotTheLastSolution) {
    DesignRecord r = Solved(kDesigns[0], LoadCase::Normal);
    ASSERT_TRUE(CaseSolvable(r, LoadCase::Normal));
    const struct {
        const char* what;
        void (*change)(DesignRecord&);
    } changes[] = {
        {"no piles", [](DesignRecord& d) { for (int i = 1; i <= d.XN; ++i) d.Hon[i] = 0; }},
        {"no columns", [](DesignRecord& d) { d.XN = 0; }},
        {"no lateral spring", [](DesignRecord& d) { d.k3 = 0; }},
        {"no axial spring", [](DesignRecord& d) { d.kv = 0; }},
    };
    for (const auto& c : changes) {
        DesignRecord changed = r;
        c.change(changed);
        EXPECT_FALSE(CaseSolvable(changed, LoadCase::Normal)) << c.what;
        EXPECT_TRUE(CaseSolvable(r, LoadCase::Normal)) << "after " << c.what;
        EXPECT_TRUE(CaseSolvable(r, LoadCase::Seismic)) << "after " << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, SectionForceRows, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilestab
