// The footing the section-force page and moment diagram tests share: two
// vertical columns at +-1 m with two piles each, kv = 1000, worked by hand:
// normal PHI = 25 kN, MTI = 50/94 kN m, beta 0.4; seismic (springs doubled,
// H = 200) PHI = 50 kN, MTI = 100/108 kN m, beta 0.25. EI = 2e5, no
// projection.
#pragma once

#include <cmath>

#include "core/design_record.h"

namespace pilestab::testing {

inline void SectionForceGroup(DesignRecord& r) {
    r.E5 = std::exp(1.0);
    r.EE = 2.0e8;
    r.II = 1.0e-3;
    r.H1 = 10;
    r.XN = 2;
    r.X2[1] = 1;
    r.X2[2] = -1;
    r.Hon[1] = r.Hon[2] = 2;
    r.kv = 1000;
    r.k1 = 100, r.k2 = 50, r.k3 = 50, r.k4 = 200;
    r.k11 = 200, r.k12 = 100, r.k13 = 100, r.k14 = 400;
    r.Ho1 = 100, r.V1 = 2000, r.M1 = 300;
    r.Ho2 = 200, r.V2 = 2000, r.M2 = 300;
    r.beta1 = 0.4;
    r.beta2 = 0.25;
}

}  // namespace pilestab::testing
