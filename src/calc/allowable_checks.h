// The checks of the footing displacement and the pile forces against their
// allowable values, for the normal and the seismic case.
#pragma once

#include "core/design_record.h"

namespace pilestab {

// Sa1 (15 mm in both cases), Pp1 = Pu / 6 + W and Pp2 = Pu / 3 + W.
void StoreAllowableValues(DesignRecord& r);

enum class Verdict {
    Ok,
    No,
    NoPullOut,  // the pile is not pulled: no values, one sentence
    NotSolved,  // the case has no solution: no verdict can be drawn from its zeros
};

// Per load case, [0] normal and [1] seismic.
struct AllowableVerdicts {
    Verdict displacement[2];
    Verdict pushIn[2];
    Verdict pullOut[2];
};

// Verdicts from the stored Va, PN, Ra, Sa1, Pp. The displacement is judged by
// its size, whichever way the footing moves. A pull-out force that reaches the
// allowable force is not allowed: equality fails like every other limit here,
// and so does any pull-out force when the allowable one is zero.
AllowableVerdicts JudgeAllowableValues(const DesignRecord& r, const bool solved[2]);

// Both cases through CaseSolvable, as the page judges them.
AllowableVerdicts JudgeAllowableValues(const DesignRecord& r);

}  // namespace pilestab
