// Section forces along the embedded pile: a semi-infinite beam on an elastic
// foundation (characteristic value beta3) loaded at its head by the force PHI
// and the moment MTI that the displacement method gives, with the pile head
// fixed or hinged.
#pragma once

#include <optional>
#include <vector>

#include "calc/displacement_method.h"
#include "core/design_record.h"

namespace pilestab {

// Displacement Y5, moment M5 and shear S5 at the point in count (depth
// count - 1 metres, or thirds of a metre when ZZ is 1). Sets N and B13.
// The head force enters through p = beta3 * h0 with the lever arm B14 (B12
// without projection). Without a head force (PHI = 0) there is no lever arm:
// the head term PHI * p is then formed from MTI (fixed head, hg != 2) or is
// PHI * H2 * beta3 (hinged head, hg = 2), so the curve is that of the head
// moment alone instead of a division by zero.
void keisan13(DesignRecord& r);

// Depth Lm and value Mm of the largest moment in the embedded part, for the
// head condition in hg (0 fixed, 2 hinged). When the head moment acts
// against the head force strongly enough (lambda < 0) the first stationary
// point below the ground is taken, never a negative depth. Without a head
// force the fixed head has its largest moment at the head (Lm = 0,
// Mm = -MTI) and the hinged head has none (Lm = Mm = 0).
void keisan14(DesignRecord& r);

// The lever arm of the fixed head: hg = 0, B14 = MTI / PHI, B12 = B14 *
// beta3 (both 0 without a head force).
void SetFixedHead(DesignRecord& r);
// The hinged head keeps PHI and drops the head moment: hg = 2, and B12 = 0
// without projection, B14 = 0 with it.
void SetHingedHead(DesignRecord& r);

enum class SectionForceStatus { Solved, NoStabilityConstants, FootingNotSolved, CurveNotFinite };

struct SectionForceRow {
    double Y5 = 0;        // m
    double M5 = 0;        // kN m, head fixed
    double S5 = 0;        // kN, head fixed
    double M5hinged = 0;  // kN m
};

// The terms of keisan13 that do not depend on the head condition: for the
// point N, B13 = beta3 N (or beta3 N / 3) and its cosine, sine and E5^-B13.
struct RowTerms {
    int N = 0;
    double B13 = 0, c = 0, s = 0, e = 0;
};

// What a section-force page draws. Row N is depth N metres, N = 0 .. H1.
struct SectionForceTable {
    SectionForceStatus status = SectionForceStatus::NoStabilityConstants;
    std::vector<SectionForceRow> rows;
    // The terms of the rows, with the E5 they were formed with: the moment
    // curve of the case passes the same depths every third point.
    std::vector<RowTerms> terms;
    double termsE5 = 0;
    double LmFixed = 0, MmFixed = 0;
    double LmHinged = 0, MmHinged = 0;
};

// The window's own solver inputs, copied once when it is created.
void CopySectionForceInputs(DesignRecord& r, LoadCase c);

// One screen drawing: solves the footing from the copied inputs, takes the
// head forces of a vertical pile at the reference point into PHI and MTI,
// sets beta3 and tabulates both head conditions. Stores Lm1, Mm1, Lm2, Mm2
// (seismic Lm3 .. Mm4), M6, M7 and M8. A case that cannot be solved stores
// 0 in all of them and in PHI, MTI, beta3, B12, B14, Lm and Mm.
// `solvable`, when given, is whether the results page solved the case from
// the record's inputs; otherwise the case is solved again to find out.
// Without `rows` the table has no rows, and the record is left as the rows
// would leave it.
// `system`, when given, is the results page's solution of the case, taken
// when it was solved from the inputs the record holds.
SectionForceTable SolveSectionForces(DesignRecord& r, LoadCase c, std::optional<bool> solvable = {},
                                     bool rows = true, const FootingSystem* system = nullptr);


// The moment diagram's curves, from what the section-force page of the case
// left: moments at every third of a metre, N = 0 .. 3 H1 (H13 = 3 H1, ZZ =
// 1), for the fixed head and then the hinged head. Sets MM first; when the
// case has no section forces there are no curves and MM is 0.
struct MomentCurves {
    SectionForceStatus status = SectionForceStatus::NoStabilityConstants;
    std::vector<double> fixed, hinged;
    // The moment at the head of the pile whose curves these are, in the sign
    // of the section-force table (-MTI: the table's first fixed-head row
    // without projection).
    double headMoment = 0;
};
// Without `points` the curves have no points, and the record is left as
// the points would leave it.
// `sections`, when given, is a section-force table whose row terms the
// points take where their B13 is the row's to the bit.
MomentCurves ComputeMomentCurves(DesignRecord& r, LoadCase c, std::optional<bool> solvable = {},
                                 bool points = true, const SectionForceTable* sections = nullptr);

// MM, pixels per kN m: the largest of |MTI|, |M6|, |M7|, |M8| is drawn
// 180 / 2.3 from its axis. 0 when all four are 0, so the curves lie on their
// axes.
void SetMomentScale(DesignRecord& r);

}  // namespace pilestab
