#include "calc/page_steps.h"

#include <algorithm>
#include <cmath>

#include "core/circle_point.h"

namespace pilestab {
namespace {

// The deepest the rows of piles may reach below the first row, so that the
// outline, the column numbers under it and the instruction lines at 650
// stay apart on the screen and the plan stays on the sheet. A plan this deep
// has few columns, wide apart, whose numbers share one line.
constexpr double kMostPileRows = 330;

// Z, D, Z1, Z2 and Z3 of the plan; the fit of the whole plan.
double ScalePlan(DesignRecord& r) {
    const int xn = ColumnsInArrays(r);
    const double span = xn >= 1 ? r.X2[1] - r.X2[xn] : 0;
    if (span != 0) {
        r.Z = 200 / span;
    } else {
        // One column, or the end columns at one coordinate: no span to fill,
        // so the farthest column goes 100 pixels off the centre line, where
        // the end columns of a symmetric group sit.
        double farthest = 0;
        for (int i = 1; i <= xn; ++i) farthest = std::max(farthest, std::abs(r.X2[i]));
        r.Z = farthest > 0 ? 100 / farthest : 100;
    }
    r.D = r.Kei / 2000 * r.Z;

    // Every column draws its first circle, so the outline holds at least one
    // row even when no column has a pile; a single column gets 200 pixels
    // for its piles, as the columns of a group get 200 pixels across.
    const double rows = std::max(r.HonMax, 1.0);
    double h = 0;
    if (xn > 1) {
        h = (rows - 1) / (xn - 1) * 200;
    } else if (rows > 1) {
        h = 200;
    }
    // Many piles in few columns: the whole plan shrinks to fit, so that it
    // stays a true picture of the group (the same pitch both ways).
    const double fit = h > kMostPileRows ? kMostPileRows / h : 1.0;
    r.Z *= fit;
    r.D *= fit;
    h *= fit;
    r.Z1 = 100 + h;
    r.Z2 = rows > 1 ? (r.Z1 - 100) / (rows - 1) : 0;
    r.Z3 = h + 250;
    return fit;
}

void StoreCircle(DesignRecord& r, Point centre, double radius) {
    for (int k = 0; k < kCirclePoints; ++k) {
        const Point p = TenDegreePoint(centre, radius, k);
        r.X10[k] = p.x;
        r.Y10[k] = p.y;
    }
}

void ResultsStep(DesignRecord& r, PageResults& out) {
    out.footing.normal = SolveResultsCase(r, LoadCase::Normal, &out.systems[0]);
    // The top of the last normal row, where the seismic block hangs.
    r.a = 185 + 15 * ColumnsInArrays(r);
    out.footing.seismic = SolveResultsCase(r, LoadCase::Seismic, &out.systems[1]);
    out.footingSolved = true;
}

AllowableVerdicts JudgedChecks(const DesignRecord& r, const PageResults& res) {
    if (!res.footingSolved) return JudgeAllowableValues(r);
    const bool solved[2] = {res.footing.normal.status == SolveStatus::Solved,
                            res.footing.seismic.status == SolveStatus::Solved};
    return JudgeAllowableValues(r, solved);
}

PileHeads HeadsOf(const DesignRecord& r, const PageResults& res) {
    if (!res.footingSolved) return PileHeadsOf(r);
    return {HeadMaxima(res.footing.normal), HeadMaxima(res.footing.seismic)};
}

int CaseIndex(LoadCase c) { return c == LoadCase::Normal ? 0 : 1; }

// Whether the results page solved the case, when it ran on these results.
std::optional<bool> SolvedByResultsPage(const PageResults& res, LoadCase c) {
    if (!res.footingSolved) return std::nullopt;
    const CaseResults& k = c == LoadCase::Normal ? res.footing.normal : res.footing.seismic;
    return k.status == SolveStatus::Solved;
}

void SectionForcesStep(DesignRecord& r, LoadCase c, PageResults& out, bool rows) {
    CopySectionForceInputs(r, c);
    const int k = CaseIndex(c);
    out.sections[k] = SolveSectionForces(r, c, SolvedByResultsPage(out, c), rows,
                                         out.footingSolved ? &out.systems[k] : nullptr);
}

}  // namespace

int ColumnsInArrays(const DesignRecord& r) { return std::clamp(r.XN, 0, kColumns - 1); }

void PileLayoutStep(DesignRecord& r, PileLayoutResult& out) {
    r.HonMax = 0;
    for (int i = 1; i <= ColumnsInArrays(r); ++i) r.HonMax = std::max(r.HonMax, r.Hon[i]);
    r.pag = 4;
    out.fit = ScalePlan(r);
    // The plan draws the circles of every column, row by row; the record
    // keeps the points of the last one.
    const int xn = ColumnsInArrays(r);
    if (xn < 1) return;
    const double x = std::trunc(r.X2[xn] * r.Z + 300);
    const double piles = std::min(r.Hon[xn], 9.0);
    double y = 200;
    for (int row = 1; row <= piles - 1; ++row) y = std::trunc(row * r.Z2 + 200);
    StoreCircle(r, {x, y}, r.D);
}

void ArrangementPlanStep(DesignRecord& r) {
    // The last of the reference plan's pile circles, at (350, 450), its
    // points cut to whole pixels.
    for (int k = 0; k < kCirclePoints; ++k) {
        const Point p = TenDegreePoint({350.0, 450.0}, 10, k);
        r.X10[k] = std::trunc(p.x);
        r.Y10[k] = std::trunc(p.y);
    }
}

void CalculatePage(WindowId id, DesignRecord& r, PageResults& out, CycleDetail detail) {
    const bool drawn = detail == CycleDetail::Pages;
    switch (id) {
        case WindowId::VrinForm8:
            // Pages (2) and (3) set W again only when the own weight is considered.
            r.W = 0;
            break;
        case WindowId::VrinForm9: out.bearing = ComputeBearingCapacity(r); break;
        case WindowId::VrinForm10: out.stability = ComputeStabilityConstants(r); break;
        case WindowId::VrinForm11: ArrangementPlanStep(r); break;
        case WindowId::VrinForm14: PileLayoutStep(r, out.layout); break;
        case WindowId::VrinForm15: ResultsStep(r, out); break;
        case WindowId::VrinForm16: SectionForcesStep(r, LoadCase::Normal, out, drawn); break;
        case WindowId::VrinForm18: SectionForcesStep(r, LoadCase::Seismic, out, drawn); break;
        case WindowId::VrinForm17:
            out.curves[0] = ComputeMomentCurves(r, LoadCase::Normal, SolvedByResultsPage(out, LoadCase::Normal), drawn,
                                                &out.sections[0]);
            break;
        case WindowId::VrinForm19:
            out.curves[1] = ComputeMomentCurves(r, LoadCase::Seismic, SolvedByResultsPage(out, LoadCase::Seismic), drawn,
                                                &out.sections[1]);
            break;
        case WindowId::VrinForm21:
            StoreAllowableValues(r);
            out.checks = JudgedChecks(r, out);
            break;
        case WindowId::VrinForm22:
            out.heads = HeadsOf(r, out);
            SteelPipeStresses(r, out.heads);
            out.steel = JudgeSteelPipe(r, out.heads);
            break;
        case WindowId::VrinForm23:
            out.heads = HeadsOf(r, out);
            PhcStresses(r, out.heads);
            out.phc = JudgePhc(r, out.heads);
            break;
        default: break;
    }
}

}  // namespace pilestab
