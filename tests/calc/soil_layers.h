// The ground of a design as the calculation and page tests lay it down.
#pragma once

#include "core/design_record.h"

namespace pilestab::testing {

// Layer i from depth `top` to `bottom` (m) with its soil code, mean N and unit weight.
inline void SetLayer(DesignRecord& r, int i, int top, int bottom, int soil, double n, int unitWeight = 0) {
    r.B1[i] = top;
    r.B2[i] = bottom;
    r.so[i] = bottom - top;
    r.SI[i] = soil;
    r.N3[i] = n;
    r.WA[i] = unitWeight;
}

}  // namespace pilestab::testing
