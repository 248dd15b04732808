#include "calc/allowable_checks.h"

#include <cmath>

#include "calc/displacement_method.h"

namespace pilestab {

void StoreAllowableValues(DesignRecord& r) {
    r.Sa1 = 15.0;
    r.Pp1 = r.Pu / 6 + r.W;
    r.Pp2 = r.Pu / 3 + r.W;
}

namespace {

Verdict Below(double value, double limit) { return value < limit ? Verdict::Ok : Verdict::No; }

// A pulled pile with nothing to resist it (no skin friction, own weight not
// counted) fails: saying that no pull-out force arises would hide it.
Verdict PullOut(double pn, double pa) {
    if (pn >= 0) return Verdict::NoPullOut;
    return pn > -pa ? Verdict::Ok : Verdict::No;
}

}  // namespace

AllowableVerdicts JudgeAllowableValues(const DesignRecord& r, const bool solved[2]) {
    AllowableVerdicts v;
    const double va[2] = {r.Va1, r.Va2};
    const double pnMax[2] = {r.PN1, r.PN2};
    const double pnMin[2] = {r.PN3, r.PN4};
    const double ra[2] = {r.Ra1, r.Ra2};
    const double pa[2] = {r.Pp1, r.Pp2};
    for (int k = 0; k < 2; ++k) {
        if (!solved[k]) {
            v.displacement[k] = v.pushIn[k] = v.pullOut[k] = Verdict::NotSolved;
            continue;
        }
        v.displacement[k] = Below(std::fabs(va[k]), r.Sa1);
        v.pushIn[k] = Below(pnMax[k], ra[k]);
        v.pullOut[k] = PullOut(pnMin[k], pa[k]);
    }
    return v;
}

AllowableVerdicts JudgeAllowableValues(const DesignRecord& r) {
    const bool solved[2] = {CaseSolvable(r, LoadCase::Normal), CaseSolvable(r, LoadCase::Seismic)};
    return JudgeAllowableValues(r, solved);
}

}  // namespace pilestab
