// The stresses of the pile body at the pile head, for a steel pipe pile and
// for a PHC pile, each against the allowable stresses of its material.
#pragma once

#include "calc/displacement_method.h"
#include "core/design_record.h"

namespace pilestab {

// The head moment and shear each case is designed for (largest magnitudes
// over all columns).
struct PileHeads {
    CaseHeadMaxima normal, seismic;
};
PileHeads PileHeadsOf(const DesignRecord& r);

// Steel pipe: Ae1 = (D1² − D2²) × π / 4, the area of the ring (mm²).
void danmenseki(DesignRecord& r);
// Steel pipe: Ze1 = (D1⁴ − D2⁴) × π / 32 / D1, its section modulus (mm³).
void danmenkeisu(DesignRecord& r);

// The corroded ring D1, t1, D2 (mm), the allowable stresses sk1..sk4 of the
// grade, Ae1, Ze1, the combined stresses DCA1..DCA4 and the shear stresses
// S1, S2. The larger axial force takes the bending stress of the head moment
// added, the smaller one takes it off, whichever way the moment turns. A ring
// without a wall (t1 or D2 not positive) gets Ae1 = Ze1 = 0 and no stresses.
void SteelPipeStresses(DesignRecord& r, const PileHeads& heads);

// Verdicts of the stored stresses, [0] normal and [1] seismic; equality passes.
struct SteelPipeVerdicts {
    bool section = false;              // the ring has an area and a modulus
    bool checked[2] = {false, false};  // section, and the case solved
    bool largestOk[2] = {false, false};
    bool smallestOk[2] = {false, false};
    bool shearOk[2] = {false, false};
};
SteelPipeVerdicts JudgeSteelPipe(const DesignRecord& r, const PileHeads& heads);

// Allowable stresses of the prestressed concrete, N/mm², the same for every type.
inline constexpr double kPhcCompressionNormal = 27.0;
inline constexpr double kPhcCompressionSeismic = 40.0;
inline constexpr double kPhcTensionSeismic = -5.0;
inline constexpr double kPhcShearSeismic = 1.28;

// PHC: the section row (through Keisan4), Ae1, Ze1, the design moment M10
// (the largest size of the head moments of both cases and of the embedded
// maxima Mm1..Mm4), the edge stresses DCA1..DCA3 with M10, and S1 from the
// seismic head shear. A diameter or type without a table row gets
// Ae1 = Ze1 = 0 and no stresses.
void PhcStresses(DesignRecord& r, const PileHeads& heads);

struct PhcVerdicts {
    bool section = false;
    bool normalChecked = false;
    // M10 takes the moments of both cases, so the seismic rows need both.
    bool seismicChecked = false;
    bool normalOk = false;       // DCA1 <= 27.0
    bool compressionOk = false;  // DCA2 <= 40.0
    bool tensionOk = false;      // DCA3 >= -5.0
    bool shearOk = false;        // S1 <= 1.28
};
PhcVerdicts JudgePhc(const DesignRecord& r, const PileHeads& heads);

}  // namespace pilestab
