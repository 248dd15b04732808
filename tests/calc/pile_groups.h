// Pile groups the calculation tests and the page tests both start from,
// each worked by hand.
#pragma once

#include <cmath>
#include <vector>

#include "calc/displacement_method.h"
#include "core/design_record.h"

namespace pilestab::testing {

// A pile group solved as the results page solves it, so PN1..PN4 are stored
// and the head maxima can be found again from the record.
struct GroupColumn {
    double x, piles, angle;
};
struct GroupSprings {
    double kv, K1, K2, K3, K4;
};
struct GroupLoads {
    double H, V, M;
};

inline DesignRecord SolvedGroup(const std::vector<GroupColumn>& columns, GroupSprings normal,
                                GroupSprings seismic, GroupLoads n, GroupLoads s) {
    DesignRecord r;
    r.XN = static_cast<int>(columns.size());
    for (int i = 1; i <= r.XN; ++i) {
        r.X2[i] = columns[i - 1].x;
        r.Hon[i] = columns[i - 1].piles;
        r.Ang1[i] = columns[i - 1].angle;
    }
    r.kv = normal.kv;
    r.k1 = normal.K1, r.k2 = normal.K2, r.k3 = normal.K3, r.k4 = normal.K4;
    r.k11 = seismic.K1, r.k12 = seismic.K2, r.k13 = seismic.K3, r.k14 = seismic.K4;
    r.Ho1 = n.H, r.V1 = n.V, r.M1 = n.M;
    r.Ho2 = s.H, r.V2 = s.V, r.M2 = s.M;
    SolveResultsPage(r);
    return r;
}

// Four columns of six piles, the outer ones battered 5 degrees inwards: the
// first column carries the largest head moment and shear, the last one the
// smallest, and in the normal case its head moment even turns the other way.
// Hand figures (the group solved by elimination, the pile-head forces per
// column, then the stresses):
//   normal:  PN 523.1277668681524 .. 504.45399494637945 kN,
//            max |MTI| 17.04097243196168 (column 1; column 4: +3.81) kN m,
//            max |PHI| 15.300075028291303 (column 1; column 4: -1.78) kN;
//   seismic: PN 701.1092769747013 .. 326.28724760670667 kN,
//            max |MTI| 167.76728336691085 (column 1; column 4: -142.89) kN m,
//            max |PHI| 125.96171552369385 kN.
inline DesignRecord BatteredGroup() {
    return SolvedGroup({{2.25, 6, -5}, {0.75, 6, 0}, {-0.75, 6, 0}, {-2.25, 6, 5}},
                       {252890, 48032, 58640, 58640, 143181}, {252890, 60000, 70000, 70000, 160000},
                       {150, 12340, 150}, {3000, 12340, -9000});
}

// The footing of the section-force tests and pages: two vertical columns at
// +-1 m with two piles each, kv = 1000, worked by hand: normal PHI = 25 kN,
// MTI = 50/94 kN m, beta 0.4; seismic (springs doubled, H = 200) PHI = 50 kN,
// MTI = 100/108 kN m, beta 0.25. EI = 2e5, no projection.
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
