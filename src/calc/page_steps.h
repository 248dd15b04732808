// What each report page computes and stores when it is shown, apart from its
// drawing: the page's step stores into the record what the page stores, in
// the page's order, and returns what the page draws. Drawing, on screen and
// on paper, reads only the record and these results, so a repaint or a
// print computes and stores nothing, and a cycle can be calculated without
// any window.
#pragma once

#include "calc/allowable_checks.h"
#include "calc/bearing_capacity.h"
#include "calc/displacement_method.h"
#include "calc/pile_body_stress.h"
#include "calc/section_forces.h"
#include "calc/subgrade_reaction.h"
#include "core/design_record.h"
#include "core/window_id.h"

namespace pilestab {

// The columns that exist in the arrays, whatever XN holds.
int ColumnsInArrays(const DesignRecord& r);

// Page (4): the plan's scale against 200 pixels between the end columns;
// below 1 when many piles in few columns shrink the whole plan.
struct PileLayoutResult {
    double fit = 1;
};

// Everything the pages of one cycle draw besides the record. Each page
// fills its own part; a part keeps what the last page of its kind left.
struct PageResults {
    BearingCapacityResult bearing;       // page (2)
    StabilityConstantsResult stability;  // page (3)
    PileLayoutResult layout;             // page (4)
    FootingSolution footing;             // the results page
    bool footingSolved = false;          // the results page's step ran on these results
    FootingSystem systems[2];            // its solutions, normal and seismic
    SectionForceTable sections[2];       // section forces, normal and seismic
    MomentCurves curves[2];              // moment diagrams, normal and seismic
    AllowableVerdicts checks{};          // the checks page
    PileHeads heads;                     // the body page of the pile's material
    SteelPipeVerdicts steel;
    PhcVerdicts phc;
};

// How much of what the pages draw a calculation keeps. Verdicts leaves out
// the rows of the section-force tables and the points of the moment curves,
// which only the drawing needs; the record comes out bit for bit the same.
enum class CycleDetail { Pages, Verdicts };

// The step of the page `id` when it is shown: stores what its showing
// stores and fills its part of `out`. Windows without a step store nothing.
// Given the results of the pages shown before it in the cycle, the checks
// and body pages take the footing's solution from the results page, which
// solved it from the same inputs; without them they solve it again.
void CalculatePage(WindowId id, DesignRecord& r, PageResults& out, CycleDetail detail = CycleDetail::Pages);

// The steps of pages whose stores the drawing needs on its own.
void PileLayoutStep(DesignRecord& r, PileLayoutResult& out);
// The reference plan of the arrangement window stores the points of the
// last pile circle it draws, as every drawing of circles does.
void ArrangementPlanStep(DesignRecord& r);

}  // namespace pilestab
