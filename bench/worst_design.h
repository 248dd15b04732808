// The heaviest design the windows accept: a driven PHC pile 50 m long in ten
// layers, twenty battered columns, own weight considered. Benchmarks time it
// and the drawing-identity test draws it.
#pragma once

#include "core/design_record.h"

namespace pilestab {

inline DesignRecord WorstDesign() {
    DesignRecord r;
    r.E5 = 2.718281828459045;
    r.KUI = 2;
    r.Kei = 600;
    r.Kui = 1;
    r.H1 = 50;
    r.H2 = 0.5;
    r.H3 = 2.5;
    r.N1 = 45;
    r.W1 = 1;
    r.Z6 = 0;
    r.SKK = 1;
    r.V1 = 12345.6;
    r.Ho1 = 1876.5;
    r.M1 = 9876.5;
    r.V2 = 11234.5;
    r.Ho2 = 4567.8;
    r.M2 = 23456.7;
    r.Ti = 10;
    for (int i = 1; i <= 10; ++i) {
        r.B1[i] = 5 * (i - 1);
        r.B2[i] = 5 * i;
        r.so[i] = 5;
        r.SI[i] = 1 + (i - 1) % 4;
        r.N3[i] = 1.5 + 4.3 * i;
        r.WA[i] = 8 + i % 3;
    }
    r.B1[11] = 50;
    r.XN = 20;
    for (int i = 1; i <= 20; ++i) {
        r.X2[i] = 9.5 - (i - 1);
        r.Hon[i] = 1 + (i % 9);
        r.Ang1[i] = i <= 5 ? 9 : i > 15 ? -9 : (i % 3) - 1;
    }
    r.pag = 4;
    return r;
}

}  // namespace pilestab
